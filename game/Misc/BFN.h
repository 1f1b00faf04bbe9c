#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

// The operators are a few dozen instructions each and run in loops over many numbers: kept inline
// even where the compiler would rather make a call.
#if defined(__GNUC__)
#define BFN_INLINE [[gnu::always_inline]] inline
#else
#define BFN_INLINE inline
#endif

// The game's big number: coefficient × 10^exponent. Results of arithmetic are kept in normal form
// (exponent a multiple of 3) so the display can name the unit straight from the exponent.
class BFN {
public:
    double coefficient = 0.0;
    int64_t exponent = 0;

    // Display switch of the settings screen: scientific form for 1000 and more.
    static inline bool IS_SCIENTIFIC = false;
    static const BFN ZERO;
    static const BFN ONE;
    static constexpr std::size_t UnitNameCount = 680;
    // Exponents stay within ±(2^62 - 1), a multiple of 3: the sum or difference of any two fits
    // in 64 bits, so no operation overflows. Beyond it a value saturates at the top and is zero
    // at the bottom.
    static constexpr int64_t MaxExponent = (int64_t{1} << 62) - 1;

    constexpr BFN() = default;
    // The pair as given (table and save values may be outside normal form), the exponent
    // saturated: at the top, or to zero below the bottom.
    constexpr BFN(double coefficient, int64_t exponent)
        : coefficient(exponent < -MaxExponent ? 0.0 : coefficient),
          exponent(exponent < -MaxExponent  ? 0
                   : exponent > MaxExponent ? MaxExponent
                                            : exponent) {}
    // Ints and 64-bit integers come in through here as well.
    BFN(double value) : coefficient(value), exponent(0) { Compress(); }

    // Saturates at the 32-bit range; NaN gives 0.
    explicit operator int() const;
    explicit operator double() const;
    explicit operator float() const { return static_cast<float>(static_cast<double>(*this)); }

    void Compress() {
        // Results of arithmetic on normal numbers take the quick way; everything else the long way.
        if (!QuickNormalise(coefficient, exponent)) CompressSlow();
    }
    BFN compressed() const {
        BFN copy = *this;
        copy.Compress();
        return copy;
    }
    static void ToCommonExponent(BFN& a, BFN& b);

    // Both round in place and return the new value, not normalised again.
    BFN Floor();
    BFN Ceil();

    static BFN Pow(BFN a, int64_t b);
    static BFN Min(const BFN& a, const BFN& b) { return a > b ? b : a; }
    static BFN Max(const BFN& a, const BFN& b) { return a < b ? b : a; }
    static bool Equals(const BFN& a, const BFN& b) {
        if (a.IsNormal() & b.IsNormal()) {
            // Normalising never moves a normal number's exponent.
            if (a.exponent != b.exponent) return false;
            double diff =
                a.coefficient > b.coefficient ? a.coefficient - b.coefficient : b.coefficient - a.coefficient;
            if (diff == 0) return true;
            if (diff > Slack(a.coefficient) + 1e-14) return false;
        }
        return EqualsSlow(a, b);
    }
    static bool Approx(double a, double b) { return (a > b ? a - b : b - a) <= 1e-14; }
    int32_t GetHashCode() const;

    std::string ToString() const;
    std::string ToStringPrecise() const;
    // "k", "m", "b", "t", "aa" ... "zz"; index i names 10^(3(i + 1)).
    static std::string_view UnitName(std::size_t index);

    BFN_INLINE friend BFN operator+(const BFN& a, const BFN& b) { return AddAligned(a, b, 1.0); }
    BFN_INLINE friend BFN operator-(const BFN& a, const BFN& b) { return AddAligned(a, b, -1.0); }
    BFN_INLINE friend BFN operator*(const BFN& a, const BFN& b) {
        return Normalised(a.coefficient * b.coefficient, a.exponent + b.exponent);
    }
    BFN_INLINE friend BFN operator/(const BFN& a, const BFN& b) {
        return Normalised(a.coefficient / b.coefficient, a.exponent - b.exponent);
    }
    // A double right operand is normalised on the way in; the result is normalised once more.
    friend BFN operator+(const BFN& a, double b) { return (a + BFN(b)).compressed(); }
    friend BFN operator-(const BFN& a, double b) { return (a - BFN(b)).compressed(); }
    friend BFN operator*(const BFN& a, double b) { return (a * BFN(b)).compressed(); }
    friend BFN operator/(const BFN& a, double b) { return (a / BFN(b)).compressed(); }
    BFN& operator+=(const BFN& b) { return *this = *this + b; }
    BFN& operator-=(const BFN& b) { return *this = *this - b; }
    BFN& operator*=(const BFN& b) { return *this = *this * b; }
    BFN& operator/=(const BFN& b) { return *this = *this / b; }

    friend bool operator==(const BFN& a, const BFN& b) { return Equals(a, b); }
    friend bool operator<(const BFN& a, const BFN& b) { return Less(a, b); }
    friend bool operator>(const BFN& a, const BFN& b) { return Less(b, a); }
    friend bool operator<=(const BFN& a, const BFN& b) { return a < b || a == b; }
    friend bool operator>=(const BFN& a, const BFN& b) { return a > b || a == b; }

private:
    // 10^0 .. 10^22, the powers a double holds exactly.
    static constexpr double kAlignScale[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    static constexpr uint64_t kOneBits = 0x3FF0000000000000;       // 1.0
    static constexpr uint64_t kThousandBits = 0x408F400000000000;  // 1000.0

    static uint64_t MagnitudeBits(double c) { return std::bit_cast<uint64_t>(c) & 0x7FFFFFFFFFFFFFFF; }
    // The quick paths raise the exponent by at most 6: beside the very largest ones they leave it
    // to the long way.
    static constexpr int64_t kFastExponentLimit = MaxExponent - 6;
    // 0 <= e <= limit and e % 3 == 0 in one test: 3's inverse maps exactly the multiples 0, 3, ...
    // of 3 onto 0, 1, ... (limit a multiple of 3).
    static bool ExponentIsNormal(int64_t e, int64_t limit = MaxExponent) {
        return static_cast<uint64_t>(e) * 0xAAAAAAAAAAAAAAABu <= static_cast<uint64_t>(limit / 3);
    }
    // Normal with a magnitude of 1 or more: ordered by exponent first.
    bool IsNormal() const {
        return ExponentIsNormal(exponent) &
               (MagnitudeBits(coefficient) - kOneBits < kThousandBits - kOneBits);
    }
    void CompressSlow();
    // Normalises the quick way when the exponent is normal and the magnitude in [1, 10^6), as the
    // results of arithmetic on normal numbers are; false, and nothing changed, otherwise.
    BFN_INLINE static bool QuickNormalise(double& c, int64_t& e) {
        if (!ExponentIsNormal(e, kFastExponentLimit)) [[unlikely]]
            return false;
        return QuickNormaliseCoefficient(c, e);
    }
    // The same for an exponent known to be normal. Two roundings, as the rule has it: down to one
    // leading digit by 10^d, then up by 10^(d rem 3). Both roundings move with the value, so the
    // largest magnitude below 10^(d+1) gives the largest result, 999.99999999999977: nothing here
    // rounds up onto 1000. Each decade is its own short path of comparisons the processor predicts
    // past; the arithmetic works on the signed coefficient (a positive scale rounds both signs
    // alike), so the sign costs nothing. Every instruction here runs for every sum and product.
    BFN_INLINE static bool QuickNormaliseCoefficient(double& c, int64_t& e) {
        const double m = std::fabs(c);
        if (m < 1e3) {
            if (m < 10.0) [[likely]]
                return m >= 1.0;
            if (m < 100.0) {
                c = c / 10.0 * 10.0;
                return true;
            }
            c = c / 100.0 * 100.0;
            return true;
        }
        if (m < 1e4) {
            c = c / 1e3;
        } else if (m < 1e5) {
            c = c / 1e4 * 10.0;
        } else {
            if (!(m < 1e6)) [[unlikely]]  // NaN too
                return false;
            c = c / 1e5 * 100.0;
        }
        e += 3;
        return true;
    }
    // A sum of normal numbers lies mostly below 1000, spread evenly over its decades: the same,
    // with the comparisons in the order that is shortest for them.
    BFN_INLINE static bool QuickNormaliseSum(double& c, int64_t& e) {
        const double m = std::fabs(c);
        if (m < 10.0) return m >= 1.0;
        if (m < 100.0) {
            c = c / 10.0 * 10.0;
            return true;
        }
        if (m < 1e3) [[likely]] {
            c = c / 100.0 * 100.0;
            return true;
        }
        return QuickNormaliseCoefficient(c, e);
    }
    // The pair normalised, exactly as BFN(c, e).compressed(): a pair the quick way takes needs
    // no saturating first.
    BFN_INLINE static BFN Normalised(double c, int64_t e) {
        double normalC = c;
        int64_t normalE = e;
        if (QuickNormalise(normalC, normalE)) [[likely]]
            return Pair(normalC, normalE);
        return NormalisedSlow(c, e);
    }
    // Out of line, so that the quick paths' results stay in registers.
    static BFN NormalisedSlow(double c, int64_t e);
    // The pair as it stands, for exponents already in range.
    BFN_INLINE static BFN Pair(double c, int64_t e) {
        BFN r;
        r.coefficient = c;
        r.exponent = e;
        return r;
    }
    // Floor (toward zero) and Ceil, keeping the exponent.
    void RoundToWhole(bool up);
    static BFN AddSlow(const BFN& a, const BFN& b, double sign);

    // Normalising a number already in normal form moves its coefficient by about an ulp (the
    // rule's two roundings) and never its exponent: coefficients further apart than this compare
    // alike before and after, so such operands are compared as they stand.
    static double Slack(double c) { return (c < 0 ? -c : c) * (8 * 0x1p-52); }
    static bool EqualsSlow(const BFN& a, const BFN& b);
    static bool Less(const BFN& a, const BFN& b) {
        if (a.IsNormal() & b.IsNormal()) {
            bool aNegative = a.coefficient < 0;
            if (aNegative != (b.coefficient < 0)) return aNegative;
            // Aligning would leave the smaller exponent's coefficient below 1 in magnitude.
            if (a.exponent != b.exponent) return (a.exponent < b.exponent) != aNegative;
            double diff = b.coefficient - a.coefficient;
            if (diff == 0) return false;
            if ((diff > 0 ? diff : -diff) > Slack(a.coefficient)) return diff > 0;
        }
        return LessSlow(a, b);
    }
    static bool LessSlow(const BFN& a, const BFN& b);

    BFN_INLINE static BFN AddAligned(const BFN& a, const BFN& b, double sign) {
        const double bc = sign * b.coefficient;
        const int64_t diff = a.exponent - b.exponent;
        // A plain choice: the compiler makes it a short jump the processor predicts, which costs
        // less than choosing by masks.
        const bool bLarger = diff < 0;
        const double larger = bLarger ? bc : a.coefficient;
        const double smaller = bLarger ? a.coefficient : bc;
        const int64_t e = bLarger ? b.exponent : a.exponent;
        const uint64_t apart = bLarger ? -static_cast<uint64_t>(diff) : static_cast<uint64_t>(diff);
        if (!ExponentIsNormal(e, kFastExponentLimit)) [[unlikely]]
            return AddSlow(a, b, sign);
        if (apart > 22) {
            // A smaller operand below 1000 is then below half an ulp of a larger one of 1 or more:
            // aligning and adding gives the larger one back bit for bit, in normal form if it was.
            const double l = std::fabs(larger), m = std::fabs(smaller);
            if (l >= 1.0 && (l < m ? m : l) < 1000.0) [[likely]]
                return Pair(larger, e);
            return AddSlow(a, b, sign);
        }
        double c = larger + smaller / kAlignScale[apart];
        int64_t normalE = e;
        if (QuickNormaliseSum(c, normalE)) [[likely]]
            return Pair(c, normalE);
        return NormalisedSlow(c, e);
    }
};

inline constexpr BFN BFN::ZERO{0.0, 0};
inline constexpr BFN BFN::ONE{1.0, 0};

// A plain pair: copied by value, never allocating.
static_assert(sizeof(BFN) == sizeof(double) + sizeof(int64_t) && std::is_trivially_copyable_v<BFN>);

// Saved as {"c": coefficient, "e": exponent}, the pair as it stands. Templates so that both
// nlohmann::json and nlohmann::ordered_json documents take it.
template <typename BasicJsonType>
void to_json(BasicJsonType& j, const BFN& value) {
    j = BasicJsonType::object();
    j["c"] = value.coefficient;
    j["e"] = value.exponent;
}

// The exponent must be an integer within 64 bits (a larger one would wrap); it is then saturated.
template <typename BasicJsonType>
void from_json(const BasicJsonType& j, BFN& value) {
    auto coefficient = j.at("c").template get<double>();
    const BasicJsonType& e = j.at("e");
    int64_t exponent = 0;
    if (e.is_number_unsigned()) {
        auto u = e.template get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX))
            throw BasicJsonType::out_of_range::create(406, "big number exponent out of range", &e);
        exponent = static_cast<int64_t>(u);
    } else if (e.is_number_integer()) {
        exponent = e.template get<int64_t>();
    } else if (e.is_number_float()) {
        auto d = e.template get<double>();
        // 2^63 itself is out of range; every double below it in magnitude converts exactly.
        if (!(d >= -0x1p63 && d < 0x1p63) || d != std::trunc(d))
            throw BasicJsonType::out_of_range::create(406, "big number exponent not a 64-bit integer", &e);
        exponent = static_cast<int64_t>(d);
    } else {
        throw BasicJsonType::type_error::create(302, "big number exponent is not a number", &e);
    }
    value = BFN(coefficient, exponent);
}

// Shows the raw pair, for test failure messages and logs.
std::ostream& operator<<(std::ostream& os, const BFN& value);

template <>
struct std::hash<BFN> {
    std::size_t operator()(const BFN& value) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(value.GetHashCode()));
    }
};
