#include "Misc/BFN.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "Misc/DefaultText.h"

namespace {

// Powers of ten exactly as std::pow gives them; beyond the table pow gives 0 or infinity anyway.
constexpr int64_t kPowMin = -400;
constexpr int64_t kPowMax = 400;

struct Pow10Table {
    std::array<double, kPowMax - kPowMin + 1> values{};
    Pow10Table() {
        for (int64_t n = kPowMin; n <= kPowMax; ++n)
            values[n - kPowMin] = std::pow(10.0, static_cast<double>(n));
    }
};

double Pow10(int64_t n) {
    static const Pow10Table table;
    if (n < kPowMin) return 0.0;
    if (n > kPowMax) return HUGE_VAL;
    return table.values[n - kPowMin];
}

// The decade of a positive finite m: the d with 10^d <= m < 10^(d+1), by the table's powers, so a
// normal coefficient always lies in [1, 1000).
int64_t FloorLog10(double m) {
    int e2 = 0;
    std::frexp(m, &e2);
    // m lies in [2^(e2-1), 2^e2): this estimate is the decade or one below it.
    auto d = static_cast<int64_t>(std::floor((e2 - 1) * 0.30102999566398119521));
    if (m >= Pow10(d + 1)) ++d;
    return d;
}

constexpr std::array<char, BFN::UnitNameCount * 2> MakeUnitNames() {
    std::array<char, BFN::UnitNameCount * 2> names{};
    const char single[] = "kmbt";
    std::size_t i = 0;
    for (; i < 4; ++i)
        names[i * 2] = single[i];
    for (char first = 'a'; first <= 'z'; ++first)
        for (char second = 'a'; second <= 'z'; ++second, ++i) {
            names[i * 2] = first;
            names[i * 2 + 1] = second;
        }
    return names;
}
constexpr auto kUnitNames = MakeUnitNames();

// Normalising rounds twice (BFN(113) holds 112.99999999999999) and every operation once more: a
// value this close to a whole number is that number, or Floor would cut it one too low.
constexpr double kWholeTolerance = 16 * DBL_EPSILON;

// x rounded to a whole number: up, or else toward zero.
double Whole(double x, bool up) {
    double nearest = std::nearbyint(x);
    if (std::fabs(x - nearest) <= std::fabs(x) * kWholeTolerance) return nearest;
    return up ? std::ceil(x) : std::trunc(x);
}

int32_t HashDouble(double value) {
    if (value == 0.0) value = 0.0;  // -0 and +0 compare equal
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

int32_t HashInt64(int64_t value) {
    auto bits = static_cast<uint64_t>(value);
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

}  // namespace

BFN::operator int() const {
    double v = static_cast<double>(*this);
    if (std::isnan(v)) return 0;
    double nearest = std::nearbyint(v);
    v = std::fabs(v - nearest) <= std::fabs(v) * kWholeTolerance ? nearest : std::floor(v);
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

BFN::operator double() const {
    if (coefficient == 0.0) return 0.0;  // (0, 400) is 0, not 0 × infinity
    return coefficient * Pow10(exponent);
}

void BFN::CompressSlow() {
    if (coefficient == 0.0) {
        *this = ZERO;
        return;
    }
    // Infinity and NaN have no decimal exponent; converting theirs to an integer is undefined.
    if (!std::isfinite(coefficient)) return;

    // Negative numbers are normalised by their magnitude so that normalising again changes nothing.
    bool negative = coefficient < 0;
    double magnitude = negative ? -coefficient : coefficient;
    int64_t exp = std::clamp(exponent, -MaxExponent, MaxExponent);
    if (magnitude < DBL_MIN) {  // subnormal: 10^d itself would underflow to 0
        magnitude *= 1e300;
        exp -= 300;
    }
    int64_t d = FloorLog10(magnitude);
    int64_t b = exp + d;
    int64_t r = b % 3;
    exponent = b - r;
    // Two roundings, as the rule has it: down to one leading digit, then up by b rem 3 decades.
    coefficient = magnitude / Pow10(d) * Pow10(r);
    // Beside an inexact power of ten the scaling can round up onto 1000 itself.
    if (coefficient >= 1000 && exponent >= 0) {
        coefficient /= 1000;
        exponent += 3;
    }
    if (exponent > MaxExponent) {
        exponent = MaxExponent;
    } else if (exponent < -MaxExponent) {
        *this = ZERO;
        return;
    }
    if (negative) coefficient = -coefficient;
}

void BFN::ToCommonExponent(BFN& a, BFN& b) {
    if (a.exponent == b.exponent) return;
    BFN& smaller = a.exponent < b.exponent ? a : b;
    const BFN& larger = a.exponent < b.exponent ? b : a;
    smaller.coefficient /= Pow10(larger.exponent - smaller.exponent);
    smaller.exponent = larger.exponent;
}

void BFN::RoundToWhole(bool up) {
    if (coefficient == 0.0 || !std::isfinite(coefficient)) {
        if (exponent < 0 && coefficient == 0.0) *this = ZERO;
        return;
    }
    if (exponent >= 0) {
        double scale = Pow10(exponent);
        double x = coefficient * scale;
        if (!(std::fabs(x) < 0x1p53)) return;  // a double this large is whole already
        double w = Whole(x, up) + 0.0;         // + 0.0: no negative zero
        // A normal number becomes the whole number exactly as made from it, equal to BFN(w) bit
        // for bit; a raw pair keeps its exponent.
        if (IsNormal())
            *this = BFN(w);
        else
            coefficient = w / scale;
        return;
    }
    double scale = Pow10(-exponent);
    double x = coefficient / scale;
    // Below the double range the value is a sliver above or below zero.
    double w = x == 0.0 ? (up && coefficient > 0 ? 1.0 : 0.0) : Whole(x, up);
    if (w == 0.0) {
        *this = ZERO;
        return;
    }
    double c = w * scale;
    *this = std::isfinite(c) ? BFN(c, exponent) : BFN(w, 0);
}

BFN BFN::Floor() {
    RoundToWhole(false);
    return *this;
}

BFN BFN::Ceil() {
    RoundToWhole(true);
    return *this;
}

namespace {

int64_t ExponentProduct(int64_t e, int64_t n) {
    int64_t product = 0;
    if (__builtin_mul_overflow(e, n, &product)) return (e < 0) != (n < 0) ? INT64_MIN : INT64_MAX;
    return product;
}

}  // namespace

BFN BFN::Pow(BFN a, int64_t b) {
    double p = std::pow(a.coefficient, static_cast<double>(b));
    if ((std::isfinite(p) && p != 0.0) || a.coefficient == 0.0 || !std::isfinite(a.coefficient))
        return BFN(p, ExponentProduct(a.exponent, b)).compressed();
    if (b < 0) return ONE / Pow(a, b == INT64_MIN ? INT64_MAX : -b);

    // The double power left the double range. Raise the normalised coefficient to the largest
    // chunk k that a double still holds (about 10^±300), then the chunk to b / k by squaring:
    // log2(b / k) products, so a level of ten million costs about what level ten does.
    BFN base = a.compressed();
    double c = std::fabs(base.coefficient);
    double decades = std::fabs(std::log10(c));
    int64_t k = b;
    if (decades * static_cast<double>(b) > 300.0)
        k = std::max<int64_t>(static_cast<int64_t>(300.0 / decades), 1);
    BFN chunk = BFN(std::pow(c, static_cast<double>(k)), ExponentProduct(base.exponent, k)).compressed();
    int64_t rest = b % k;
    BFN result =
        BFN(std::pow(c, static_cast<double>(rest)), ExponentProduct(base.exponent, rest)).compressed();
    for (int64_t q = b / k; q > 0; q >>= 1) {
        if (q & 1) result = result * chunk;
        if (q > 1) chunk = chunk * chunk;
    }
    if (base.coefficient < 0 && (b & 1)) result.coefficient = -result.coefficient;
    return result;
}

bool BFN::EqualsSlow(const BFN& a, const BFN& b) {
    const BFN x = a.compressed(), y = b.compressed();
    return x.exponent == y.exponent && Approx(x.coefficient, y.coefficient);
}

bool BFN::LessSlow(const BFN& a, const BFN& b) {
    BFN x = a.compressed(), y = b.compressed();
    if (x.IsNormal() & y.IsNormal()) {
        if (x.exponent == y.exponent) return x.coefficient < y.coefficient;
        if ((x.coefficient < 0) != (y.coefficient < 0)) return x.coefficient < 0;
        return (x.exponent < y.exponent) == (x.coefficient > 0);
    }
    ToCommonExponent(x, y);
    return x.coefficient < y.coefficient;
}

BFN BFN::NormalisedSlow(double c, int64_t e) {
    BFN r(c, e);
    r.CompressSlow();
    return r;
}

BFN BFN::AddSlow(const BFN& a, const BFN& b, double sign) {
    BFN x = a, y = b;
    ToCommonExponent(x, y);
    return BFN(x.coefficient + sign * y.coefficient, x.exponent).compressed();
}

int32_t BFN::GetHashCode() const {
    BFN n = compressed();
    uint32_t h = static_cast<uint32_t>(HashDouble(n.coefficient)) * 16777619u +
                 static_cast<uint32_t>(HashInt64(n.exponent)) + 471804371u;
    return static_cast<int32_t>(h);
}

namespace {

// The default text of hundredths / 100 for |hundredths| < 10^15, written straight from the integer:
// with at most 15 significant digits the shortest text of the double is the decimal itself.
char* WriteHundredths(char* out, double hundredths) {
    auto n = static_cast<int64_t>(hundredths);
    if (n < 0) {
        *out++ = '-';
        n = -n;
    }
    out = std::to_chars(out, out + 24, n / 100).ptr;
    int fraction = static_cast<int>(n % 100);
    if (fraction != 0) {
        *out++ = '.';
        *out++ = static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) *out++ = static_cast<char>('0' + fraction % 10);
    }
    return out;
}

}  // namespace

std::string BFN::ToString() const {
    if (exponent < 0) return Misc::DefaultText(coefficient * Pow10(exponent));
    int64_t r = exponent % 3;
    double m = r != 0 ? coefficient * Pow10(r) : coefficient;
    double hundredths = std::nearbyint(m * 100);  // the default rounding mode sends ties to even
    auto i = static_cast<uint64_t>(exponent / 3 - 1);
    bool named = exponent >= 3 && !IS_SCIENTIFIC && i < UnitNameCount;
    if (!(std::fabs(hundredths) < 1e15)) {
        std::string digits = Misc::DefaultText(hundredths / 100);
        if (exponent < 3) return digits;
        if (!named) return digits + "E" + std::to_string(exponent - r);
        return digits + std::string(UnitName(i));
    }
    char buf[64];
    char* end = WriteHundredths(buf, hundredths);
    if (exponent >= 3) {
        if (named) {
            std::string_view unit = UnitName(i);
            end = std::copy(unit.begin(), unit.end(), end);
        } else {
            *end++ = 'E';
            end = std::to_chars(end, buf + sizeof buf, exponent - r).ptr;
        }
    }
    return std::string(buf, end);
}

std::string BFN::ToStringPrecise() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17G", coefficient);
    return std::string(buf) + "e" + std::to_string(exponent);
}

std::string_view BFN::UnitName(std::size_t index) {
    if (index >= UnitNameCount) return {};
    return {kUnitNames.data() + index * 2, index < 4 ? 1u : 2u};
}

std::ostream& operator<<(std::ostream& os, const BFN& value) {
    return os << '(' << Misc::DefaultText(value.coefficient) << ", " << value.exponent << ')';
}
