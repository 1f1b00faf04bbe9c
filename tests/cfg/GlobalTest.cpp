/*
 * Reads TbGlobal from bytes assembled here without CfgByteWriter, so a mistake shared by writer
 * and reader cannot cancel out. GlobalFile lays out the row count and all 41 fields; the tests
 * read that file whole, then with a wrong count, a missing last byte and a constant outside its
 * range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "Cfg/SerializationException.h"
#include "Cfg/TbGlobal.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

// Shifting the bits out from the low end gives little-endian bytes whatever the byte order of the
// host.
void PutFloat(Bytes& b, float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void PutDouble(Bytes& b, double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Count 1, then every int field holds its 1-based position, every float position + 0.5;
// InitMaxEnergy is -1 to show that a negative int takes five bytes.
Bytes GlobalFile(std::uint8_t count) {
    Bytes b{count, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF};
    // Positions of the float fields. They take four bytes instead of one, so a wrong position here
    // shifts every later field.
    const std::vector<int> floats = {8, 9, 10, 13, 14, 21, 22, 34, 37};
    // Field 1 is already written above, and field 41 is the double written after the loop.
    // Positions up to 40 fit the one-byte int form.
    for (int field = 2; field <= 40; ++field) {
        if (std::find(floats.begin(), floats.end(), field) != floats.end())
            PutFloat(b, field + 0.5f);
        else
            b.push_back(static_cast<std::uint8_t>(field));
    }
    PutDouble(b, 86400.0);
    return b;
}

}  // namespace

TEST(TbGlobal, ReadsAllFieldsInFileOrder) {
    Cfg::CfgByteReader r(GlobalFile(1));
    const Cfg::TbGlobal g(r);
    EXPECT_EQ(g.InitMaxEnergy(), -1);
    EXPECT_EQ(g.InitCurrentEnergy(), 2);
    EXPECT_EQ(g.BossAreaRecoverEnergy(), 7);
    EXPECT_EQ(g.TapAttackSpeed(), 8.5f);
    EXPECT_EQ(g.TapMoveSpeed(), 10.5f);
    EXPECT_EQ(g.AddTalentPointInterval(), 11);
    EXPECT_EQ(g.ClickableEnergyRecoverPercent(), 14.5f);
    EXPECT_EQ(g.BossTime(), 22.5f);
    EXPECT_EQ(g.SwitchEnvironmentAreaNumber(), 32);
    EXPECT_EQ(g.SoulDamageMultiplier(), 34.5f);
    EXPECT_EQ(g.RunesMultiple(), 37.5f);
    EXPECT_EQ(g.DailyRefreshHour(), 40);
    EXPECT_EQ(g.MaxOfflineTime(), 86400.0);
    // Nothing may be left over, which shows that the reader and GlobalFile agree on the width of
    // every field.
    EXPECT_EQ(r.Remaining(), 0);
}

TEST(TbGlobal, RowCountOtherThanOneFails) {
    for (std::uint8_t count : {0, 2}) {
        Cfg::CfgByteReader r(GlobalFile(count));
        try {
            Cfg::TbGlobal g(r);
            FAIL() << "count " << int(count) << " was accepted";
        } catch (const Cfg::SerializationException& e) {
            EXPECT_STREQ(e.what(), "table mode=one, but size != 1");
        }
    }
}

TEST(TbGlobal, FileEndingInsideTheLastFieldFails) {
    Bytes b = GlobalFile(1);
    b.pop_back();
    Cfg::CfgByteReader r(b);
    // The braces matter: with parentheses the statement would declare a new variable named r
    // instead of building a TbGlobal from the reader.
    EXPECT_THROW(Cfg::TbGlobal{r}, Cfg::SerializationException);
}

// A loop count of zero (or 2^31-1) would give a new game without pending pieces (or never end it).
TEST(TbGlobal, LoopConstantOutOfRangeFails) {
    Bytes b = GlobalFile(1);
    // Index 35 comes from the widths before it: 1 byte of count, 5 for field 1, 6 for fields 2 to
    // 7, 12 for three floats, 2 for fields 11 and 12, 8 for two floats and 1 for field 15. The
    // ASSERT stops the test if the layout changes and another field would be overwritten.
    ASSERT_EQ(b[35], 16);  // PendingEnhanceCount, the sixteenth field
    b[35] = 0;
    Cfg::CfgByteReader r(b);
    try {
        Cfg::TbGlobal g(r);
        FAIL() << "a pending count of 0 was accepted";
    } catch (const Cfg::SerializationException& e) {
        EXPECT_STREQ(e.what(), "tbglobal: PendingEnhanceCount is 0, outside 1..100");
    }
}
