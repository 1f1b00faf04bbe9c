/*
 * Checks how BFN becomes text: a coefficient with at most two decimals followed by a unit name, or
 * by E and the exponent when scientific mode is on or the names run out. The mode is one static
 * flag shared by the whole class, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Misc/BFN.h"

namespace {

class BFNText : public testing::Test {
protected:
    // Runs even when a test has failed; otherwise later tests in the process would get 1.23E3
    // where they expect 1.23k.
    void TearDown() override { BFN::IS_SCIENTIFIC = false; }
};

TEST_F(BFNText, UnitNames) {
    struct Case {
        BFN value;
        const char* text;
    };
    // The unit is chosen before rounding, so 999999, held as 999.999 with exponent 3, shows as
    // 1000k and not 1m.
    const Case cases[] = {
        {BFN(0), "0"},
        {BFN(0.5), "0.5"},
        {BFN(12), "12"},
        {BFN(999), "999"},
        {BFN(1000), "1k"},
        {BFN(1500), "1.5k"},
        {BFN(1234), "1.23k"},
        {BFN(2125), "2.12k"},  // ties go to the even digit
        {BFN(1115), "1.12k"},
        {BFN(2375), "2.38k"},
        {BFN(2625), "2.62k"},
        {BFN(1005), "1k"},  // 1.005 is held as 1.00499999...
        {BFN(110.435), "110.43"},
        {BFN(999999), "1000k"},
        {BFN(1.5e9), "1.5b"},
        {BFN(1, 12), "1t"},
        {BFN(1, 15), "1aa"},
        {BFN(1, 18), "1ab"},
        {BFN(1, 90), "1az"},
        {BFN(1, 93), "1ba"},
        {BFN(1, 2040), "1zz"},
        {BFN(1, 2043), "1E2043"},
        {BFN(0.002), "0.002"},
        {BFN(1.5, 4), "15k"},
        {BFN(1500000, 0), "1500000"},  // raw table pairs show by their stored exponent
        {BFN(-1500), "-1.5k"},
        {BFN(0, 0) - BFN(1234), "-1.23k"},
        {BFN(0.001, 0), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text) << c.value;
}

TEST_F(BFNText, ScientificMode) {
    BFN::IS_SCIENTIFIC = true;
    EXPECT_EQ(BFN(999).ToString(), "999");
    EXPECT_EQ(BFN(1234).ToString(), "1.23E3");
    EXPECT_EQ(BFN(1.5e9).ToString(), "1.5E9");
    EXPECT_EQ(BFN(1.5, 4).ToString(), "15E3");
}

TEST_F(BFNText, UnitNameTable) {
    // The index is the exponent divided by three, less one: 15 / 3 - 1 = 4 gives aa, and 2043
    // gives 680, which has no name.
    EXPECT_EQ(BFN::UnitName(0), "k");
    EXPECT_EQ(BFN::UnitName(3), "t");
    EXPECT_EQ(BFN::UnitName(4), "aa");
    EXPECT_EQ(BFN::UnitName(29), "az");
    EXPECT_EQ(BFN::UnitName(30), "ba");
    EXPECT_EQ(BFN::UnitName(679), "zz");
    EXPECT_EQ(BFN::UnitName(680), "");
}

TEST_F(BFNText, PreciseForm) {
    EXPECT_EQ(BFN(1.5, 3).ToStringPrecise(), "1.5e3");
    EXPECT_EQ(BFN(0.1, -6).ToStringPrecise(), "0.10000000000000001e-6");
}

}  // namespace
