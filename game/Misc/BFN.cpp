#include "Misc/BFN.h"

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

// Shortest fixed-notation text; never an exponent form, whatever the magnitude.
std::string_view FixedText(double value, std::array<char, 512>& buf) {
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    if (ec != std::errc()) return {};
    return {buf.data(), static_cast<std::size_t>(end - buf.data())};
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
    double v = std::floor(static_cast<double>(*this));
    if (std::isnan(v)) return 0;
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
    int64_t exp = exponent;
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
    if (negative) coefficient = -coefficient;
}

void BFN::ToCommonExponent(BFN& a, BFN& b) {
    if (a.exponent == b.exponent) return;
    BFN& smaller = a.exponent < b.exponent ? a : b;
    const BFN& larger = a.exponent < b.exponent ? b : a;
    smaller.coefficient /= Pow10(larger.exponent - smaller.exponent);
    smaller.exponent = larger.exponent;
}

BFN BFN::Floor() {
    if (exponent < 0) {
        *this = ZERO;
        return *this;
    }
    std::array<char, 512> buf;
    std::string_view t = FixedText(coefficient, buf);
    std::size_t p = t.find('.');
    if (p != std::string_view::npos && p > 0 && t.size() - p - 1 > static_cast<uint64_t>(exponent)) {
        std::size_t keep = exponent == 0 ? p : p + 1 + static_cast<std::size_t>(exponent);
        double cut = 0.0;
        std::from_chars(t.data(), t.data() + keep, cut);
        coefficient = cut + 0.0;  // "-0" reads back as -0
    }
    return *this;
}

BFN BFN::Ceil() {
    std::array<char, 512> buf;
    std::string_view t = FixedText(coefficient, buf);
    std::size_t p = t.find('.');
    bool fraction = p != std::string_view::npos && p > 0 &&
                    t.size() - p - 1 > static_cast<uint64_t>(std::max<int64_t>(exponent, 0));
    if (exponent < 0 || fraction) {
        double scale = Pow10(exponent);
        double c = std::ceil(coefficient * scale) / scale;
        if (scale != 0.0 && std::isfinite(scale) && std::isfinite(c)) {
            coefficient = c + 0.0;
        } else if (std::isfinite(coefficient)) {
            // The scale over- or underflows a double: round the same value in normal form instead.
            BFN normal = compressed();
            if (normal.exponent < 0)
                *this = normal.coefficient > 0 ? ONE : ZERO;
            else
                *this = normal.Ceil();
        }
    }
    return *this;
}

BFN BFN::Pow(BFN a, int64_t b) {
    double p = std::pow(a.coefficient, static_cast<double>(b));
    if (!std::isinf(p)) return BFN(p, a.exponent * b).compressed();

    // Too large for one double power: multiply chunks of 100. The base is normalised first so a
    // chunk cannot overflow on its own.
    BFN base = a.compressed();
    BFN result(1.0, 0);
    int64_t chunks = (b + 99) / 100;
    for (int64_t i = 0; i < chunks; ++i) {
        int64_t k = std::min<int64_t>(b - 100 * i, 100);
        result = result * BFN(std::pow(base.coefficient, static_cast<double>(k)), base.exponent * k);
    }
    return result.compressed();
}

bool BFN::LessAligned(BFN x, BFN y) {
    ToCommonExponent(x, y);
    return x.coefficient < y.coefficient;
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

std::string BFN::ToString() const {
    if (exponent < 0) return Misc::DefaultText(coefficient * Pow10(exponent));
    int64_t r = exponent % 3;
    double m = r != 0 ? coefficient * Pow10(r) : coefficient;
    m = std::nearbyint(m * 100) / 100;  // the default rounding mode sends ties to even
    if (exponent < 3) return Misc::DefaultText(m);
    auto i = static_cast<uint64_t>(exponent / 3 - 1);
    if (IS_SCIENTIFIC || i >= UnitNameCount) return Misc::DefaultText(m) + "E" + std::to_string(exponent - r);
    return Misc::DefaultText(m) + std::string(UnitName(i));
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
