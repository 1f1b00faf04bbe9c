/*
 * Pins down the decimal arithmetic of BFN, a double coefficient times ten to a 64-bit exponent,
 * from normalisation through operators, rounding and powers to conversion, JSON and hashing. Known
 * values come as tables of raw pairs. Where the exact bits matter, the operators are run beside a
 * slow reference that aligns, adds or multiplies and then normalises, and large powers are run
 * beside a product of small ones. Random operands come from fixed seeds, so a failure repeats. The
 * tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <iomanip>
#include <random>
#include <string>
#include <utility>

#include "Misc/BFN.h"

namespace {

// A bare pair that is not passed through BFN, so an expected value stays as written and is neither
// saturated nor normalised.
struct Pair {
    double c;
    int64_t e;
};

// The exponent must match exactly, while the coefficient may differ by 1e-12 of the expected size.
// For an expected 0 that tolerance is 0 too, so just a true zero passes; a negative zero also
// passes, because it compares equal.
void ExpectPair(const BFN& actual, Pair expected) {
    EXPECT_EQ(actual.exponent, expected.e) << actual;
    EXPECT_NEAR(actual.coefficient, expected.c, std::fabs(expected.c) * 1e-12) << actual;
}

// Normal form puts the exponent on a multiple of three. The remainder keeps its sign, so small
// values can have a coefficient below 1: 0.0005 is 5 × 10^-4, -4 rem 3 is -1, and the result is
// 0.5 with exponent -3. In the same way 0.01 stays 0.01 with exponent 0, but 0.002 becomes 2 with
// exponent -3.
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

// Values run from about 10^-30 to 10^33 in both signs. The second pass is compared with the third,
// and within a tolerance, because a pass divides and multiplies and can therefore round the last
// bit again.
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
        // Stopping at 10^300 leaves room for the factor 3.7 and the next double above without
        // leaving the double range.
        double p = std::pow(10.0, k);
        for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL), p * 3.7}) {
            // For k = 0 the neighbour just below 1 is skipped: values under 1 may keep a
            // coefficient under 1, as 0.5 does, so the lower bound would not apply.
            if (x < 1) continue;
            for (double v : {x, -x}) {
                BFN n = BFN(v, 0).compressed();
                // The ASSERT forms end the test at the first bad value, so a wrong decade does not
                // repeat its message for the powers that follow.
                ASSERT_GE(std::fabs(n.coefficient), 1) << x;
                ASSERT_LT(std::fabs(n.coefficient), 1000) << x;
                ASSERT_EQ(n.exponent % 3, 0) << x;
                ASSERT_NEAR(static_cast<double>(n) / v, 1, 1e-15) << x;
            }
        }
    }
}

// The coefficients are compared for equality, since a tolerance would hide a change in the order
// of the two scalings. For 123456789 the value is divided by 10^8, giving 1.23456789, then
// multiplied by 10^2 because 8 rem 3 is 2.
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
    // 5 × 425 = 2125 must reach the same exact 2.125 as the constructed number, or a computed tie
    // would display differently from a typed one.
    EXPECT_EQ((BFN(5) * BFN(425)).coefficient, 2.125);
}

// Infinity and NaN have no decade to scale by, so the exponent stays even when it is not a
// multiple of three, as 5 and 2 here. Casting such a double straight to int is undefined in C++,
// so the conversion has to pick a result: 0 for NaN and the nearest int limit for an infinity.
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

// 5e-320 lies in decade -320, and -320 rem 3 is -2, so the result is 5 × 10^-2 with exponent -318.
// Scaling up by 10^320 in one step would overflow to infinity. The tolerance is wide because a
// subnormal this small carries just a few significant digits.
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
    // Results are normalised whatever form the operands had: 2 × 500 gives 1000 with exponent 3,
    // which becomes 1 with exponent 6, and 1 / 4 gives 0.25 with exponent 6, which becomes 250
    // with exponent 3.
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
    // The compound forms change x in place: 10, then 15, then 15 × 2000 = 30000, held as 30 with
    // exponent 3.
    BFN x = 10;
    x += 5;
    x *= BFN(2, 3);
    ExpectPair(x, {30, 3});
}

// The rule written out: align to the larger exponent, add, normalise; a product normalised from
// the saturated pair. The operators' quick paths must give these bits exactly.
BFN RuleSum(BFN a, BFN b) {
    // Rewrites both operands in place, which is why they are taken by value: the caller's pairs
    // must survive for the comparison that follows.
    BFN::ToCommonExponent(a, b);
    return BFN(a.coefficient + b.coefficient, a.exponent).compressed();
}
BFN RuleProduct(const BFN& a, const BFN& b) {
    return BFN(a.coefficient * b.coefficient, a.exponent + b.exponent).compressed();
}

// Comparing the raw bits is stricter than comparing doubles: it tells 0 from -0 and notices a
// difference of one unit in the last place.
void ExpectSameBits(const BFN& actual, const BFN& expected) {
    EXPECT_EQ(actual.exponent, expected.exponent) << actual << " vs " << expected;
    EXPECT_EQ(std::bit_cast<uint64_t>(actual.coefficient), std::bit_cast<uint64_t>(expected.coefficient))
        << actual << " vs " << expected;
}

TEST(BFNArithmetic, QuickPathsGiveTheRulesBits) {
    const int64_t max = BFN::MaxExponent;
    // Beyond the window the smaller operand can be dropped without changing the result: 999
    // aligned to an exponent 24 higher is about 10^-21, far below half the last bit of 4. The list
    // has both operand orders and both signs, since a shortcut may treat them separately, as well
    // as zeros, unnormalised pairs and the ends of the exponent range.
    const std::pair<BFN, BFN> edges[] = {
        {BFN(5, 3), BFN(2, 0)},          {BFN(7.5, 66), BFN(3, 0)},       // 66 decades apart
        {BFN(1.25, 0), BFN(9.75, 66)},   {BFN(4, 21), BFN(999, 0)},       // 21: still aligned
        {BFN(4, 24), BFN(999, 0)},       {BFN(999, 0), BFN(4, 24)},       // 24: past the window
        {BFN(-4, 24), BFN(999, 0)},      {BFN(4, 24), BFN(-999, 0)},      {BFN(-3, 300), BFN(-2, 3)},
        {BFN::ZERO, BFN(5, 30)},         {BFN(5, 30), BFN::ZERO},         {BFN(0, 30), BFN(5, 0)},
        {BFN(5, max), BFN(1, 0)},        {BFN(1, 0), BFN(5, max)},        {BFN(5, max), BFN(5, max)},
        {BFN(5, -max), BFN(1, 0)},       {BFN(999, max - 3), BFN(2, 0)},  {BFN(5, max), BFN(2, max - 3)},
        {BFN(1500, 0), BFN(0.5, 3)},     {BFN(2500, 1), BFN(3, 40)},      {BFN(0.5, 0), BFN(7, 30)},
        {BFN(999.9999999999999, 0), BFN(1e-13, 0)},                       {BFN(-999, 3), BFN(999, 3)},
    };
    for (const auto& [a, b] : edges) {
        SCOPED_TRACE(::testing::Message() << a << " and " << b);
        ExpectSameBits(a + b, RuleSum(a, b));
        // A difference is held to the rule for sums with the second operand's sign turned, so
        // subtraction needs no reference of its own.
        ExpectSameBits(a - b, RuleSum(a, BFN(-b.coefficient, b.exponent)));
        ExpectSameBits(a * b, RuleProduct(a, b));
    }
    // Game-sized operands of either sign, up to 70 decades apart.
    std::mt19937_64 rng(10);
    std::uniform_real_distribution<double> decades(0, 70);
    for (int i = 0; i < 20000; ++i) {
        // About a quarter of the first operands and half of the second are negative, so sums meet
        // like signs as well as opposite ones, where leading digits can cancel.
        BFN a(std::pow(10.0, decades(rng)) * (rng() % 4 == 0 ? -1 : 1));
        BFN b(std::pow(10.0, decades(rng)) * (rng() % 2 == 0 ? -1 : 1));
        ExpectSameBits(a + b, RuleSum(a, b));
        ExpectSameBits(a * b, RuleProduct(a, b));
        // Stops at a failing pair and prints its operands, instead of repeating the messages for
        // thousands more.
        if (HasFailure()) {
            ADD_FAILURE() << "operands " << a << " and " << b;
            break;
        }
    }
}

// The quick paths pick each decade by comparisons and never round up onto 1000: coefficients a few
// ulps either side of every decade, and exponents either side of the quick paths' limit, must
// still give the rule's bits.
TEST(BFNArithmetic, QuickPathsAtTheirBoundaries) {
    // Two coefficients below 1000 multiply to less than 10^6, so these boundaries span the decades
    // into which the raw product of two normalised coefficients at or above 1 can fall.
    const double boundaries[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6};
    for (double boundary : boundaries) {
        double x = boundary;
        for (int step = 0; step < 4; ++step)
            x = std::nextafter(x, 0.0);
        // After four steps down, nine values are tried: four below the boundary, the boundary
        // itself and four above. The target 2e6 lies above the largest boundary, so the steps go
        // upwards.
        for (int step = 0; step < 9; ++step, x = std::nextafter(x, 2e6)) {
            for (double c : {x, -x}) {
                SCOPED_TRACE(::testing::Message() << std::setprecision(17) << c);
                // Multiplying by one and adding zero leave the raw coefficient as it is, so the
                // value near the boundary reaches the normalising step unchanged.
                ExpectSameBits(BFN(c, 0) * BFN::ONE, RuleProduct(BFN(c, 0), BFN::ONE));
                ExpectSameBits(BFN(c, 0) + BFN::ZERO, RuleSum(BFN(c, 0), BFN::ZERO));
                ExpectSameBits(BFN(c, 0) + BFN(1, -3), RuleSum(BFN(c, 0), BFN(1, -3)));
            }
        }
    }
    // Operands in normal form, as arithmetic leaves them (999.5 itself normalises to 999.49...).
    const double high = BFN(999.5).coefficient;
    const int64_t top = BFN::MaxExponent;
    // The sum of about 999.5 and 0.75 passes 1000 and carries into the next group of three
    // decades, while adding 7 from thirty decades lower does not. The product carries as well: 250
    // × 8 = 2000 adds three to the exponent sum e + 3, so from top - 3 upwards it has to saturate.
    for (int64_t e : {top - 12, top - 9, top - 6, top - 3, top}) {
        SCOPED_TRACE(e);
        ExpectSameBits(BFN(high, e) + BFN(0.75, e), RuleSum(BFN(high, e), BFN(0.75, e)));
        ExpectSameBits(BFN(high, e) + BFN(7, e - 30), RuleSum(BFN(high, e), BFN(7, e - 30)));
        ExpectSameBits(BFN(250, e) * BFN(8, 3), RuleProduct(BFN(250, e), BFN(8, 3)));
    }
}

// Operands are judged by value and not by their stored pairs: 1 with exponent 3 equals 1000 with
// exponent 0, and a zero equals any other zero whatever its exponent.
TEST(BFNComparison, OperatorsNormaliseFirst) {
    EXPECT_TRUE(BFN(1, 3) == BFN(1000, 0));
    EXPECT_TRUE(BFN(1000, 0) >= BFN(1, 3));
    EXPECT_FALSE(BFN(1, 3) < BFN(1000, 0));
    EXPECT_TRUE(BFN(0, 7) == BFN::ZERO);
    EXPECT_TRUE(BFN(999, 0) < BFN(1, 3));
    EXPECT_TRUE(BFN(2, 3) > BFN(1999, 0));
    EXPECT_TRUE(BFN(-5, 3) < BFN(-4, 3));
    // The larger exponent does not make the larger number here: -10^6 is below 1, so the sign has
    // to count before the size.
    EXPECT_TRUE(BFN(-1, 6) < BFN(1, 0));
    EXPECT_TRUE(BFN(1, 0) != BFN(1.0001, 0));
    EXPECT_TRUE(BFN(1, 0) <= BFN(1, 0));
    // More than 308 decades apart, the smaller counts as zero.
    EXPECT_TRUE(BFN(1, 402) > BFN(5, 0));
    EXPECT_FALSE(BFN(1, 402) < BFN(-5, 0));
    EXPECT_TRUE(BFN::Equals(BFN(1, 402) + BFN(5, 0), BFN(1, 402)));
}

// The two operands are equal in value but stored differently, so the coefficient shows which one
// came back: 1 for the first, 1000 for the second as it stands.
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
    // Negative numbers go towards zero in both directions: -12.34 gives -12 from Floor and from
    // Ceil. A result may stay in the exponent it came with, so rounding 0.002 up gives 1000 with
    // exponent -3. For 2 with exponent -400 that form would need a coefficient of 10^400, beyond a
    // double, so the result is a plain 1.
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
        // Floor and Ceil change the object they are called on and also return the result, so they
        // need separate copies, and for Floor both outcomes are checked.
        BFN f(c.in.c, c.in.e), g(c.in.c, c.in.e);
        BFN floorResult = f.Floor();
        ExpectPair(f, c.floor);
        ExpectPair(floorResult, c.floor);
        ExpectPair(g.Ceil(), c.ceil);
        // -0.5 must round to plain zero. ExpectPair cannot see a negative zero, so the sign bit is
        // read directly.
        EXPECT_FALSE(std::signbit(f.coefficient) && f.coefficient == 0);
        EXPECT_FALSE(std::signbit(g.coefficient) && g.coefficient == 0);
    }
    // A negative number from arithmetic floors by its value, not as if it were below 1.
    BFN negative = BFN(0, 0) - BFN(1234.56, 0);
    EXPECT_EQ(static_cast<double>(negative.Floor()), -1234);
}

// Chunks of 100 double powers multiplied one by one: the linear way, the reference for the
// logarithmic one.
BFN ChunkedPow(BFN a, int64_t b) {
    // Normalising first keeps the coefficient below 1000 in size, so its 100th power stays below
    // 10^300 and fits a double.
    BFN base = a.compressed();
    BFN result(1.0, 0);
    for (int64_t done = 0; done < b; done += 100) {
        // The last chunk takes what is left: a power of 250 runs as 100, 100 and 50. The decimal
        // exponent is multiplied by the same chunk size, so both parts of the base are raised
        // together.
        int64_t k = std::min<int64_t>(b - done, 100);
        result = result * BFN(std::pow(base.coefficient, static_cast<double>(k)), base.exponent * k);
    }
    return result.compressed();
}

// The value's decimal significand in [1, 10) and its decimal exponent.
std::pair<double, int64_t> Scientific(const BFN& n) {
    // Brings pairs with different exponents to one form for comparison: 250 with exponent 3
    // becomes 2.5 and 5. The test for zero in the second loop is needed, as multiplying zero by
    // ten would never reach 1.
    double c = n.coefficient;
    int64_t e = n.exponent;
    while (std::fabs(c) >= 10) {
        c /= 10;
        ++e;
    }
    while (c != 0 && std::fabs(c) < 1) {
        c *= 10;
        --e;
    }
    return {c, e};
}

TEST(BFNRounding, WholeNumbersStayWhole) {
    // Normalising rounds twice, so BFN(113) holds 112.99999999999999; every step of a formula
    // rounds again. Floor, Ceil and the int conversion must still see the whole number.
    struct Way {
        const char* name;
        BFN (*make)(int n);
    };
    // Each way arrives at n along a different chain of roundings. The series splits n into three
    // whole parts: 10 becomes 3 + 3 + 4.
    const Way ways[] = {
        {"constructed", [](int n) { return BFN(n); }},
        {"sum of a series", [](int n) { return BFN(n / 3) + BFN(n / 3) + BFN(n - 2 * (n / 3)); }},
        {"product by a ratio", [](int n) { return BFN(n) * 0.9 / 0.9; }},
        {"product and quotient", [](int n) { return BFN(n) * BFN(7) / BFN(7); }},
        {"difference", [](int n) { return BFN(n) * BFN(2) - BFN(n); }},
    };
    for (const Way& way : ways) {
        int wrong = 0;
        for (int n = 1; n <= 100000; ++n) {
            BFN value = way.make(n);
            BFN f = value, c = value;
            f.Floor();
            c.Ceil();
            bool whole = static_cast<int>(f) == n && static_cast<int>(c) == n &&
                         static_cast<int>(value) == n && f == BFN(n) && c == BFN(n);
            // Counts each wrong number but describes just the first three, so a broken rule does
            // not print up to 100000 messages for one way.
            if (!whole && ++wrong <= 3) ADD_FAILURE() << way.name << ": " << n << " is " << value;
        }
        EXPECT_EQ(wrong, 0) << way.name;
    }
    // A fraction a few ulps above a whole number stays a fraction.
    EXPECT_EQ(BFN(113.00001).Floor(), BFN(113));
    EXPECT_EQ(BFN(113.00001).Ceil(), BFN(114));
    // 112.99999 is 10^-5 short of 113, far more than rounding leaves behind, so the allowance for
    // whole numbers must not lift it to 113.
    EXPECT_EQ(BFN(112.99999).Floor(), BFN(112));
    // The displays of the rule's examples are unchanged.
    EXPECT_EQ(BFN(1005).ToString(), "1k");
    EXPECT_EQ(BFN(110.435).ToString(), "110.43");
}

TEST(BFNPow, SmallPowersAreTheDoublePower) {
    ExpectPair(BFN::Pow(BFN(2, 0), 10), {1.024, 3});
    ExpectPair(BFN::Pow(BFN(10, 0), 0), {1, 0});
    ExpectPair(BFN::Pow(BFN(1.5, 3), 2), {2.25, 6});
    // Bit for bit what the double power and normalisation give, wherever the double holds it.
    for (double base : {1.085, 1.15, 1.545, 7.0, 25.0, 95.0, 0.5})
        for (int64_t b : {1, 7, 100, 500, 1000}) {
            double p = std::pow(base, static_cast<double>(b));
            // Powers such as 95^1000, near 10^1977, overflow the double and have no reference
            // here; the next test compares that range with exact powers.
            if (!std::isfinite(p) || p == 0) continue;
            BFN expected = BFN(p, 0).compressed();
            BFN actual = BFN::Pow(BFN(base, 0), b);
            EXPECT_EQ(actual.coefficient, expected.coefficient) << base << "^" << b;
            EXPECT_EQ(actual.exponent, expected.exponent) << base << "^" << b;
        }
}

TEST(BFNPow, BeyondTheDoubleRangeMatchesExactPowers) {
    struct Case {
        double base;
        int64_t power;
        double significand;  // of the exact power, from a 60-digit decimal computation
        int64_t decade;
    };
    // Expected values are in scientific form, while BFN groups by three: 2^2000 is 1.148 × 10^602
    // and is held as about 114.8 with exponent 600. The 1.085f entries name the float's own value,
    // because its small distance from 1.085 is multiplied by the power and would far exceed the
    // tolerance.
    const Case cases[] = {
        {2, 2000, 1.14813069527425452423, 602},
        {3, 1000, 1.32207081948080663689, 477},
        {7, 2000, 1.57065220561816210908, 1690},
        {25, 1000, 8.70980981621721667558, 1397},
        {95, 777, 4.91180717792575948369, 1536},
        {1.5, 5000, 2.85953409027139816053, 880},
        {static_cast<double>(1.085f), 10000, 1.98396742391822067193, 354},
        {static_cast<double>(1.085f), 1000000, 5.66831126408290894103, 35429},
        {static_cast<double>(1.085f), 10000000, 3.42402483885471948395, 354297},
        {1.545, 800000, 6.12362634416606407069, 151142},
        {0.5, 3000, 8.12854862555773544047, -904},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << "^" << c.power);
        BFN p = BFN::Pow(BFN(c.base), c.power);
        EXPECT_EQ(p.exponent % 3, 0);
        // Below one the coefficient may go down to 0.01: 0.5^3000 is 8.13 × 10^-904, and -904 rem
        // 3 is -1, so it is held as 0.813 with exponent -903.
        EXPECT_GE(std::fabs(p.coefficient), p.exponent < 0 ? 0.01 : 1);
        EXPECT_LT(std::fabs(p.coefficient), 1000);
        auto [significand, decade] = Scientific(p);
        EXPECT_EQ(decade, c.decade);
        // Far better than the display's three digits.
        EXPECT_NEAR(significand / c.significand, 1, 1e-11);
    }
}

TEST(BFNPow, AgreesWithTheChunkedProduct) {
    for (double base : {2.0, 1.085, 1.151, 1.545, 7.0, 95.0, 5000.0, 0.5})
        for (int64_t b : {400, 2000, 100000, 1000000}) {
            SCOPED_TRACE(testing::Message() << base << "^" << b);
            BFN expected = ChunkedPow(BFN(base, 0), b);
            BFN actual = BFN::Pow(BFN(base, 0), b);
            if (expected == BFN::ZERO) continue;  // the chunks underflowed
            EXPECT_EQ(actual.exponent, expected.exponent);
            // The ratio makes the tolerance relative. It is looser than for the exact powers
            // because the reference itself multiplies up to 10000 chunks and rounds at each.
            EXPECT_NEAR(actual.coefficient / expected.coefficient, 1, 1e-10);
        }
    // An unnormalised base must not overflow its chunks.
    BFN base = BFN::Pow(BFN(5000, 0), 200);
    EXPECT_TRUE(std::isfinite(base.coefficient));
    // 5000^200 is about 6.2 × 10^739, held as 62 with exponent 738.
    EXPECT_EQ(base.exponent, 738);
}

// An odd power keeps the base's minus sign and an even one drops it. The sign has to be handled
// apart from the size, since a negative number has no real logarithm.
TEST(BFNPow, SignsAndSaturatedExponents) {
    EXPECT_LT(BFN::Pow(BFN(-2, 0), 2001).coefficient, 0);
    EXPECT_GT(BFN::Pow(BFN(-2, 0), 2000).coefficient, 0);
    EXPECT_EQ(BFN::Pow(BFN(-2, 0), 2000), BFN::Pow(BFN(2, 0), 2000));
    BFN inverse = BFN::Pow(BFN(2, 0), -2000) * BFN::Pow(BFN(2, 0), 2000);
    EXPECT_NEAR(static_cast<double>(inverse), 1, 1e-12);
    EXPECT_EQ(BFN::Pow(BFN::ZERO, 5), BFN::ZERO);
    EXPECT_EQ(BFN::Pow(BFN(1, 0), INT64_MAX), BFN::ONE);

    // Powers whose exponent leaves 64 bits saturate instead of wrapping.
    const int64_t huge = std::numeric_limits<int64_t>::max();
    BFN inRange = BFN::Pow(BFN(1.5, 0), huge);  // about 10^(1.62 × 10^18)
    // The bounds are a million apart because the exponent comes from log10(1.5) times 9.2 × 10^18,
    // where the last digits of a double logarithm are magnified.
    EXPECT_GT(inRange.exponent, 1624155194708000000);
    EXPECT_LT(inRange.exponent, 1624155194709000000);
    BFN top = BFN::Pow(BFN(1.5, 3), huge);
    EXPECT_EQ(top.exponent, BFN::MaxExponent);
    EXPECT_TRUE(std::isfinite(top.coefficient));
    EXPECT_GE(top.coefficient, 1);
    // 3 × 10^18 × 9 = 2.7 × 10^19 exceeds the 9.2 × 10^18 that 64 bits hold, so the product of
    // exponents must be caught before it wraps. With a negative exponent the same overflow means a
    // vanishing number, and the result is zero.
    EXPECT_EQ(BFN::Pow(BFN(1, 3000000000000000000), 9).exponent, BFN::MaxExponent);
    EXPECT_EQ(BFN::Pow(BFN(0.5, -3), huge), BFN::ZERO);
    EXPECT_EQ(BFN::Pow(BFN(1, -3000000000000000000), 9), BFN::ZERO);
}

TEST(BFNConversion, ToMachineNumbers) {
    EXPECT_EQ(static_cast<int>(BFN(2.5, 3)), 2500);
    EXPECT_EQ(static_cast<int>(BFN(0.9, 0)), 0);
    // The int conversion rounds down, so -0.5 becomes -1, whereas Floor takes the same value to 0.
    EXPECT_EQ(static_cast<int>(BFN(-0.5, 0)), -1);
    EXPECT_EQ(static_cast<int>(BFN(1, 12)), std::numeric_limits<int>::max());
    // Multiplying out 0 × 10^400 in doubles would be zero times infinity, which is NaN, so a zero
    // coefficient must give 0 whatever the exponent.
    EXPECT_EQ(static_cast<double>(BFN(0, 400)), 0.0);
    EXPECT_EQ(static_cast<double>(BFN(1.5, 3)), 1500.0);
    EXPECT_EQ(static_cast<float>(BFN(1, 400)), std::numeric_limits<float>::infinity());
}

// The pair is written and read without normalising: 1500 with exponent 7 returns as it was, not as
// 15 with exponent 9.
TEST(BFNJson, RoundTripsThePairAsItStands) {
    BFN raw(1500, 7);
    nlohmann::json j = raw;
    EXPECT_EQ(j.dump(), R"({"c":1500.0,"e":7})");
    BFN back = j.get<BFN>();
    EXPECT_EQ(back.coefficient, 1500);
    EXPECT_EQ(back.exponent, 7);

    // ordered_json is a different type from json, so the conversion has to work for both.
    nlohmann::ordered_json o = BFN(-2.5, 3);
    EXPECT_EQ(o.dump(), R"({"c":-2.5,"e":3})");
    EXPECT_EQ(o.get<BFN>().coefficient, -2.5);

    EXPECT_THROW(nlohmann::json::parse(R"({"c":1})").get<BFN>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({"c":"x","e":1})").get<BFN>(), nlohmann::json::exception);
}

TEST(BFNJson, RefusesExponentsThatAreNotSixtyFourBitIntegers) {
    // 9223372036854775808 is one more than the largest signed 64-bit value, and a plain cast of
    // 18446744073709551615 would wrap to -1, so the range is checked before converting. Strings,
    // null and fractions are refused too, while 3.0 is accepted below because it is whole.
    const char* refused[] = {
        R"({"c":1,"e":1e19})",
        R"({"c":1,"e":9223372036854775808})",
        R"({"c":1,"e":18446744073709551615})",
        R"({"c":1,"e":2.5})",
        R"({"c":1,"e":"3"})",
        R"({"c":1,"e":null})",
    };
    for (const char* text : refused)
        EXPECT_THROW(nlohmann::json::parse(text).get<BFN>(), nlohmann::json::exception) << text;

    // In 64 bits but beyond the exponent's range: saturated, then normalised without overflow.
    BFN top = nlohmann::json::parse(R"({"c":100000,"e":9223372036854775806})").get<BFN>();
    EXPECT_EQ(top.exponent, BFN::MaxExponent);
    top.Compress();
    EXPECT_EQ(top.exponent, BFN::MaxExponent);
    EXPECT_TRUE(std::isfinite(top.coefficient));
    BFN bottom = nlohmann::json::parse(R"({"c":1e-310,"e":-4611686018427387900})").get<BFN>();
    EXPECT_EQ(bottom.exponent, -4611686018427387900);
    // Normalising would add the coefficient's decade, -310, to an exponent already near the
    // bottom, which takes it out of range, so the number vanishes to zero.
    EXPECT_EQ(bottom.compressed(), BFN::ZERO);
    EXPECT_EQ(nlohmann::json::parse(R"({"c":1e-310,"e":-9223372036854775800})").get<BFN>(), BFN::ZERO);
    EXPECT_EQ(nlohmann::json::parse(R"({"c":2,"e":3.0})").get<BFN>(), BFN(2000));
}

// The two ends behave differently: above the range the exponent is held at the maximum, below it
// the whole number becomes zero.
TEST(BFNLimits, OperationsAtTheExponentsEnds) {
    const int64_t max = BFN::MaxExponent;
    const BFN top(5, max), bottom(5, -max), one = BFN::ONE;
    // Products and quotients past the ends saturate at the top and vanish at the bottom.
    EXPECT_EQ((top * top).exponent, max);
    EXPECT_EQ((top / bottom).exponent, max);
    EXPECT_EQ(bottom * bottom, BFN::ZERO);
    EXPECT_EQ(bottom / top, BFN::ZERO);
    // Operands from the two ends: the smaller one counts as zero.
    EXPECT_EQ(top + bottom, top);
    EXPECT_EQ(bottom - top, BFN::ZERO - top);
    EXPECT_TRUE(bottom < top);
    EXPECT_TRUE(top > one);
    EXPECT_FALSE(top == bottom);
    EXPECT_EQ(top.ToString(), "5E" + std::to_string(max));
    EXPECT_EQ(static_cast<int>(top), std::numeric_limits<int>::max());
    EXPECT_EQ(static_cast<double>(bottom), 0.0);
    BFN f = bottom, c = bottom;
    EXPECT_EQ(f.Floor(), BFN::ZERO);
    // However small, a positive number still rounds up to one.
    EXPECT_EQ(c.Ceil(), BFN::ONE);
    // Raw pairs beyond the range are saturated as they are made.
    EXPECT_EQ(BFN(1, std::numeric_limits<int64_t>::max()).exponent, max);
    EXPECT_EQ(BFN(1, -max).exponent, -max);
    EXPECT_EQ(BFN(1, std::numeric_limits<int64_t>::min()), BFN::ZERO);
}

// Numbers that compare equal must hash alike, or an unordered container would miss a key stored in
// another form. The last line holds for this pair of values; hashes of unequal numbers may in
// general collide.
TEST(BFNHash, EqualPairsInDifferentFormsHashAlike) {
    EXPECT_EQ(BFN(1, 3).GetHashCode(), BFN(1000, 0).GetHashCode());
    EXPECT_EQ(std::hash<BFN>{}(BFN(0, 5)), std::hash<BFN>{}(BFN::ZERO));
    EXPECT_NE(BFN(1, 3).GetHashCode(), BFN(1, 6).GetHashCode());
}

}  // namespace
