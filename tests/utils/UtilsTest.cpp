/*
 * Runs the time, curve, colour, number and text helpers against known results, then the random
 * codes and the log functions. Most tests are tables of inputs with expected outputs and do not
 * depend on each other. The time zone test changes the TZ variable of the process and puts it
 * back, and the log test reads what was written while its LogCapture exists.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <set>
#include <thread>

#include "Misc/LogUtil.h"
#include "Misc/RandomUtil.h"
#include "Misc/Utils.h"
#include "support/LogCapture.h"

namespace {

using namespace std::chrono;

// Offers just scaling and adding, which is enough for GetBezierPath to work on it.
struct Vec3 {
    float x, y, z;
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
};

TEST(Utils, UnixTimeStampHonoursTheTimeZone) {
    // Eight in the morning in a zone eight hours ahead is the epoch itself; read as UTC it is 8 *
    // 3600 = 28800 seconds later.
    local_seconds eight = local_days{year{1970} / 1 / 1} + hours{8};
    EXPECT_EQ(Utils::GetUnixTimeStamp(eight, 8), 0);
    EXPECT_EQ(Utils::GetUnixTimeStamp(eight, 0), 28800);
    local_time<milliseconds> later = local_days{year{2026} / 12 / 26} + milliseconds{1500};
    EXPECT_DOUBLE_EQ(Utils::GetUnixTimeStamp(later, 0), 1798243200.0 + 1.5);
}

TEST(Utils, UnixTimeToLocalDateTime) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv pointed to; afterwards the old
    // pointer only tells whether the variable was set.
    std::string saved = old ? old : "";
    // The sign in the POSIX form is reversed: -8 means eight hours ahead of UTC.
    setenv("TZ", "CST-8", 1);  // POSIX form: needs no zone database
    tzset();
    EXPECT_EQ(Utils::UnixTimeToDateTimeString(0), "1970-01-01 08:00:00");
    EXPECT_EQ(Utils::UnixTimeToDateTime(86399),
              local_days{year{1970} / 1 / 2} + hours{7} + minutes{59} + seconds{59});
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library keeps the zone it last read, so it must read the restored variable for later
    // tests.
    tzset();
}

TEST(Utils, SecondToHMSFoldsDaysIntoHours) {
    struct Case {
        double total;
        int hour, minute, second;
    };
    // 90061.4 is 25 * 3600 + 60 + 1 seconds, so a whole day becomes 24 more hours. Fractions are
    // cut off, not rounded: 59.99 stays at 59.
    const Case cases[] = {{90061.4, 25, 1, 1}, {0, 0, 0, 0}, {59.99, 0, 0, 59}, {3600, 1, 0, 0}};
    for (const auto& c : cases) {
        // Starting from -1 exposes an output that is never written. The call takes seconds first
        // and hours last.
        int s = -1, m = -1, h = -1;
        Utils::SecondToHMS(c.total, s, m, h);
        EXPECT_EQ(h, c.hour) << c.total;
        EXPECT_EQ(m, c.minute) << c.total;
        EXPECT_EQ(s, c.second) << c.total;
    }
}

TEST(Utils, BezierPathLeavesOutTheStart) {
    Vec3 start{0, 0, 0}, center{1, 2, 0}, end{2, 0, 0};
    auto one = Utils::GetBezierPath(start, center, end, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].x, 2);
    EXPECT_FLOAT_EQ(one[0].y, 0);
    auto four = Utils::GetBezierPath(start, center, end, 4);
    ASSERT_EQ(four.size(), 4u);
    // Point i lies at t = (i + 1) / 4. With these control points x is 2t and y is 4t(1 - t), so t
    // = 0.25 gives 0.5 and 0.75.
    const float expectedY[] = {0.75f, 1.0f, 0.75f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(four[i].x, 0.5f * (i + 1));
        EXPECT_FLOAT_EQ(four[i].y, expectedY[i]);
    }
    EXPECT_TRUE(Utils::GetBezierPath(start, center, end, 0).empty());
}

TEST(Utils, EnemyColorsAreOpaqueAndPale) {
    for (int i = 0; i < 200; ++i) {
        SDL_Color c = Utils::RandomEnemyColor();
        EXPECT_EQ(c.a, 255);
        // The strongest channel is always full and the weakest stays between 45 and 70 percent of
        // it, which makes the colour pale; the bounds allow one step for rounding.
        int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        EXPECT_EQ(hi, 255);
        EXPECT_GE(lo, 255 * 0.45 - 1);
        EXPECT_LE(lo, 255 * 0.7 + 1);
    }
}

TEST(Utils, NumberOfDecimalPlaces) {
    struct Case {
        float v;
        int places;
    };
    // Counts the digits of the shortest decimal form, not of the exact binary value, so 0.05f has
    // 2. Exponents count too: 1.5e-5 is 0.000015, six places.
    const Case cases[] = {{0.125f, 3},  {2.0f, 0},     {0.5f, 1},  {1e-5f, 5}, {1.5e-5f, 6},
                          {-0.125f, 3}, {-1.5e-5f, 6}, {0.05f, 2}, {1e8f, 0},  {-3.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::GetNumberOfDecimalPlaces(c.v), c.places) << c.v;
}

TEST(Utils, FileSizeText) {
    struct Case {
        int64_t size;
        const char* text;
    };
    // The unit changes exactly at 1024. Plain bytes have no decimals, larger units have two: 1536
    // / 1024 is 1.50.
    const Case cases[] = {{0, "0 B"},
                          {1023, "1023 B"},
                          {1024, "1.00 Kb"},
                          {1536, "1.50 Kb"},
                          {1024 * 1024, "1.00 M"},
                          {int64_t{1} << 30, "1.00 G"},
                          {int64_t{3} << 40, "3.00 T"}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::GetFileSize(c.size), c.text);
    std::vector<uint8_t> bytes(2048);
    EXPECT_EQ(Utils::GetFileSize(bytes), "2.00 Kb");
}

TEST(Utils, BFNToFloatScalesDownHugeValues) {
    EXPECT_FLOAT_EQ(Utils::BFNToFloat(BFN(1.5, 3)), 1500.0f);
    // The second value is 2 times 2^63 and comes back as 2, so the result is not the true size for
    // huge numbers.
    EXPECT_FLOAT_EQ(Utils::BFNToFloat(BFN(2, 0) * BFN(9223372036854775808.0)), 2.0f);
}

TEST(RandomUtil, CodesUseTheAlphabetAndDiffer) {
    EXPECT_EQ(Misc::RandomUtil::CreateRandomCode(0), "");
    std::set<std::string> codes;
    for (int i = 0; i < 50; ++i) {
        std::string code = Misc::RandomUtil::CreateRandomCode(8);
        ASSERT_EQ(code.size(), 8u);
        for (char c : code)
            EXPECT_NE(Misc::RandomUtil::str.find(c), std::string_view::npos);
        codes.insert(code);
    }
    // Random codes may repeat, so a few duplicates among the 50 are tolerated.
    EXPECT_GT(codes.size(), 45u);
}

// The service draws codes on its worker threads; one shared generator there was a data race.
TEST(RandomUtil, EachThreadDrawsFromItsOwnGenerator) {
    std::mt19937_64* main = &Misc::RandomUtil::Generator();
    std::mt19937_64* other = nullptr;
    // The join makes sure the pointer is written before it is read. Only the address is compared,
    // since the other generator may be gone with its thread.
    std::thread([&] { other = &Misc::RandomUtil::Generator(); }).join();
    EXPECT_NE(main, other);
    EXPECT_EQ(main, &Misc::RandomUtil::Generator());
}

TEST(LogUtil, MessagesAreNotFormatStrings) {
    // A brace in a message is written as it stands, never substituted.
    LogCapture log;
    LogUtil::Log("value {} {0}");
    LogUtil::Warn("{");
    LogUtil::Error("}");
    EXPECT_EQ(log.Text(), "value {} {0}\n{\n}\n");
}

}  // namespace
