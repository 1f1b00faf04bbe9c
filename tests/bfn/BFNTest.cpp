#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "Misc/BFN.h"

namespace {

struct Pair {
    double c;
    int64_t e;
};

void ExpectPair(const BFN& actual, Pair expected) {
    EXPECT_EQ(actual.exponent, expected.e) << actual;
    EXPECT_NEAR(actual.coefficient, expected.c, std::fabs(expected.c) * 1e-12) << actual;
}

TEST(BFNCompress, NormalFormOfKnownValues) {
    struct Case {
        Pair in;
        Pair out;
    };
    const Case cases[] = {
        {{0, 7}, {0, 0}},
        {{999999, 0}, {999.999, 3}},
        {{1234, 0}, {1.234, 3}},
        {{0.5, 0}, {0.5, 0}},
        {{0.02, 0}, {0.02, 0}},
        {{0.01, 0}, {0.01, 0}},
        {{0.002, 0}, {2, -3}},
        {{0.0005, 0}, {0.5, -3}},
        {{1.5e9, 0}, {1.5, 9}},
        {{1, 0}, {1, 0}},
        {{1000, 0}, {1, 3}},
        {{1.5, 4}, {15, 3}},
        {{15000, -3}, {15, 0}},
        {{-5, 0}, {-5, 0}},
        // Negatives are normalised by magnitude (the raw rule would give (-1234e3, -3)).
        {{-1234, 0}, {-1.234, 3}},
        {{-1.5e9, 0}, {-1.5, 9}},
        {{-0.002, 0}, {-2, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.c << "e" << c.in.e);
        ExpectPair(BFN(c.in.c, c.in.e).compressed(), c.out);
    }
}

TEST(BFNCompress, IsIdempotentAndKeepsTheValue) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-1000, 1000);
    std::uniform_int_distribution<int> power(-30, 30);
    for (int i = 0; i < 2000; ++i) {
        double v = mantissa(rng) * std::pow(10.0, power(rng));
        BFN once = BFN(v, 0).compressed();
        BFN twice = once.compressed();
        BFN thrice = twice.compressed();
        EXPECT_NEAR(static_cast<double>(once), v, std::fabs(v) * 1e-14);
        EXPECT_EQ(twice.exponent, thrice.exponent);
        EXPECT_NEAR(twice.coefficient, thrice.coefficient, std::fabs(twice.coefficient) * 1e-15);
        EXPECT_EQ(once.exponent % 3, 0);
    }
}

TEST(BFNCompress, CoefficientStaysInRangeNextToPowersOfTen) {
    // Right beside a power of ten the decade must still come out so that 1 <= |c| < 1000.
    for (int k = 0; k <= 300; ++k) {
        double p = std::pow(10.0, k);
        for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL), p * 3.7}) {
            if (x < 1) continue;
            for (double v : {x, -x}) {
                BFN n = BFN(v, 0).compressed();
                ASSERT_GE(std::fabs(n.coefficient), 1) << x;
                ASSERT_LT(std::fabs(n.coefficient), 1000) << x;
                ASSERT_EQ(n.exponent % 3, 0) << x;
                ASSERT_NEAR(static_cast<double>(n) / v, 1, 1e-15) << x;
            }
        }
    }
}

TEST(BFNCompress, ScalesDownToOneDigitThenUpByTheRemainder) {
    // c / 10^d, then × 10^(b rem 3): two roundings, so the last bit is the rule's, not the
    // nearest double to the decimal value.
    struct Case {
        double in;
        double coefficient;
    };
    const Case cases[] = {
        {2125, 2.125},  // exact, as the display's ties need
        {1005, 1.0049999999999999},
        {999999, 999.99900000000002},
        {123456789, 123.45678899999999},
        {110.435, 110.43499999999999},
        {7.5, 7.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BFN(c.in).coefficient, c.coefficient) << c.in;
    EXPECT_EQ((BFN(5) * BFN(425)).coefficient, 2.125);
}

TEST(BFNCompress, NonFiniteCoefficientsStayPut) {
    const double inf = std::numeric_limits<double>::infinity();
    BFN big(inf, 5);
    big.Compress();
    EXPECT_EQ(big.coefficient, inf);
    EXPECT_EQ(big.exponent, 5);
    BFN nan(std::nan(""), 2);
    nan.Compress();
    EXPECT_TRUE(std::isnan(nan.coefficient));
    EXPECT_EQ(static_cast<int>(nan), 0);
    EXPECT_EQ(static_cast<int>(big), std::numeric_limits<int>::max());
    EXPECT_EQ(static_cast<int>(BFN(-inf, 0)), std::numeric_limits<int>::min());
}

TEST(BFNCompress, SubnormalCoefficientKeepsItsValue) {
    BFN tiny = BFN(5e-320, 0).compressed();
    EXPECT_TRUE(std::isfinite(tiny.coefficient));
    EXPECT_EQ(tiny.exponent, -318);
    EXPECT_NEAR(tiny.coefficient, 0.05, 1e-4);
}

TEST(BFNArithmetic, Operators) {
    struct Case {
        const char* name;
        BFN result;
        Pair expected;
    };
    const Case cases[] = {
        {"sum", BFN(5, 3) + BFN(2, 0), {5.002, 3}},
        {"difference to zero", BFN(5, 3) - BFN(5, 3), {0, 0}},
        {"product", BFN(2, 3) * BFN(500, 0), {1, 6}},
        {"quotient", BFN(1, 6) / BFN(4, 0), {250, 3}},
        {"double operand", BFN(1, 3) * 2.5, {2.5, 3}},
        {"int operand", BFN(1, 3) + 1, {1.001, 3}},
        {"unnormalised operands", BFN(1500, 0) + BFN(0.5, 3), {2, 3}},
        {"far smaller operand is lost", BFN(1, 402) + BFN(1, 0), {1, 402}},
        {"negative result", BFN(1, 3) - BFN(3, 3), {-2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPair(c.result, c.expected);
    }
    BFN x = 10;
    x += 5;
    x *= BFN(2, 3);
    ExpectPair(x, {30, 3});
}

TEST(BFNComparison, OperatorsNormaliseFirst) {
    EXPECT_TRUE(BFN(1, 3) == BFN(1000, 0));
    EXPECT_TRUE(BFN(1000, 0) >= BFN(1, 3));
    EXPECT_FALSE(BFN(1, 3) < BFN(1000, 0));
    EXPECT_TRUE(BFN(0, 7) == BFN::ZERO);
    EXPECT_TRUE(BFN(999, 0) < BFN(1, 3));
    EXPECT_TRUE(BFN(2, 3) > BFN(1999, 0));
    EXPECT_TRUE(BFN(-5, 3) < BFN(-4, 3));
    EXPECT_TRUE(BFN(-1, 6) < BFN(1, 0));
    EXPECT_TRUE(BFN(1, 0) != BFN(1.0001, 0));
    EXPECT_TRUE(BFN(1, 0) <= BFN(1, 0));
    // More than 308 decades apart, the smaller counts as zero.
    EXPECT_TRUE(BFN(1, 402) > BFN(5, 0));
    EXPECT_FALSE(BFN(1, 402) < BFN(-5, 0));
    EXPECT_TRUE(BFN::Equals(BFN(1, 402) + BFN(5, 0), BFN(1, 402)));
}

TEST(BFNComparison, MinAndMaxReturnTheFirstOperandOnATie) {
    BFN a(1, 3), b(1000, 0);
    EXPECT_EQ(BFN::Min(a, b).coefficient, 1);
    EXPECT_EQ(BFN::Max(a, b).coefficient, 1);
    EXPECT_EQ(BFN::Min(BFN(5, 0), BFN(3, 0)).coefficient, 3);
    EXPECT_EQ(BFN::Max(BFN(5, 0), BFN(3, 0)).coefficient, 5);
}

TEST(BFNRounding, FloorAndCeil) {
    struct Case {
        Pair in;
        Pair floor;
        Pair ceil;
    };
    const Case cases[] = {
        {{1.23456, 3}, {1.234, 3}, {1.235, 3}},
        {{0.5, 0}, {0, 0}, {1, 0}},
        {{2, -3}, {0, 0}, {1000, -3}},
        {{1234, 0}, {1234, 0}, {1234, 0}},
        {{-12.34, 0}, {-12, 0}, {-12, 0}},
        {{-1.23456, 3}, {-1.234, 3}, {-1.234, 3}},
        {{-0.5, 0}, {0, 0}, {0, 0}},
        {{1.5e20, 0}, {1.5e20, 0}, {1.5e20, 0}},
        {{2, -400}, {0, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.c << "e" << c.in.e);
        BFN f(c.in.c, c.in.e), g(c.in.c, c.in.e);
        BFN floorResult = f.Floor();
        ExpectPair(f, c.floor);
        ExpectPair(floorResult, c.floor);
        ExpectPair(g.Ceil(), c.ceil);
        EXPECT_FALSE(std::signbit(f.coefficient) && f.coefficient == 0);
        EXPECT_FALSE(std::signbit(g.coefficient) && g.coefficient == 0);
    }
    // A negative number from arithmetic floors by its value, not as if it were below 1.
    BFN negative = BFN(0, 0) - BFN(1234.56, 0);
    EXPECT_EQ(static_cast<double>(negative.Floor()), -1234);
}

TEST(BFNPow, SmallAndChunkedPowers) {
    ExpectPair(BFN::Pow(BFN(2, 0), 10), {1.024, 3});
    ExpectPair(BFN::Pow(BFN(10, 0), 0), {1, 0});
    ExpectPair(BFN::Pow(BFN(1.5, 3), 2), {2.25, 6});
    BFN big = BFN::Pow(BFN(2, 0), 2000);  // 2^2000 overflows a double: 20 chunks of 2^100
    EXPECT_EQ(big.exponent, 600);
    EXPECT_NEAR(big.coefficient, 114.8130695274254, 1e-9);
    BFN huge = BFN::Pow(BFN(1.07, 0), 100000);
    EXPECT_TRUE(std::isfinite(huge.coefficient));
    EXPECT_EQ(huge.exponent, 2937);
    // An unnormalised base must not overflow its chunks.
    BFN base = BFN::Pow(BFN(5000, 0), 200);
    EXPECT_TRUE(std::isfinite(base.coefficient));
    EXPECT_EQ(base.exponent, 738);
}

TEST(BFNConversion, ToMachineNumbers) {
    EXPECT_EQ(static_cast<int>(BFN(2.5, 3)), 2500);
    EXPECT_EQ(static_cast<int>(BFN(0.9, 0)), 0);
    EXPECT_EQ(static_cast<int>(BFN(-0.5, 0)), -1);
    EXPECT_EQ(static_cast<int>(BFN(1, 12)), std::numeric_limits<int>::max());
    EXPECT_EQ(static_cast<double>(BFN(0, 400)), 0.0);
    EXPECT_EQ(static_cast<double>(BFN(1.5, 3)), 1500.0);
    EXPECT_EQ(static_cast<float>(BFN(1, 400)), std::numeric_limits<float>::infinity());
}

TEST(BFNJson, RoundTripsThePairAsItStands) {
    BFN raw(1500, 7);
    nlohmann::json j = raw;
    EXPECT_EQ(j.dump(), R"({"c":1500.0,"e":7})");
    BFN back = j.get<BFN>();
    EXPECT_EQ(back.coefficient, 1500);
    EXPECT_EQ(back.exponent, 7);

    nlohmann::ordered_json o = BFN(-2.5, 3);
    EXPECT_EQ(o.dump(), R"({"c":-2.5,"e":3})");
    EXPECT_EQ(o.get<BFN>().coefficient, -2.5);

    EXPECT_THROW(nlohmann::json::parse(R"({"c":1})").get<BFN>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({"c":"x","e":1})").get<BFN>(), nlohmann::json::exception);
}

TEST(BFNHash, EqualPairsInDifferentFormsHashAlike) {
    EXPECT_EQ(BFN(1, 3).GetHashCode(), BFN(1000, 0).GetHashCode());
    EXPECT_EQ(std::hash<BFN>{}(BFN(0, 5)), std::hash<BFN>{}(BFN::ZERO));
    EXPECT_NE(BFN(1, 3).GetHashCode(), BFN(1, 6).GetHashCode());
}

}  // namespace
