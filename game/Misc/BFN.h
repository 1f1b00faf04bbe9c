#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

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

    constexpr BFN() = default;
    // The pair exactly as given (table and save values may be outside normal form).
    constexpr BFN(double coefficient, int64_t exponent) : coefficient(coefficient), exponent(exponent) {}
    // Ints and 64-bit integers come in through here as well.
    BFN(double value) : coefficient(value), exponent(0) { Compress(); }

    // Saturates at the 32-bit range; NaN gives 0.
    explicit operator int() const;
    explicit operator double() const;
    explicit operator float() const { return static_cast<float>(static_cast<double>(*this)); }

    void Compress();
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
    static bool Equals(const BFN& a, const BFN& b);
    static bool Approx(double a, double b);
    int32_t GetHashCode() const;

    std::string ToString() const;
    std::string ToStringPrecise() const;
    // "k", "m", "b", "t", "aa" ... "zz"; index i names 10^(3(i + 1)).
    static std::string_view UnitName(std::size_t index);

    friend BFN operator+(const BFN& a, const BFN& b);
    friend BFN operator-(const BFN& a, const BFN& b);
    friend BFN operator*(const BFN& a, const BFN& b);
    friend BFN operator/(const BFN& a, const BFN& b);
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
    friend bool operator<(const BFN& a, const BFN& b);
    friend bool operator>(const BFN& a, const BFN& b);
    friend bool operator<=(const BFN& a, const BFN& b) { return a < b || a == b; }
    friend bool operator>=(const BFN& a, const BFN& b) { return a > b || a == b; }
};

inline constexpr BFN BFN::ZERO{0.0, 0};
inline constexpr BFN BFN::ONE{1.0, 0};

static_assert(sizeof(BFN) == 2 * sizeof(void*) && std::is_trivially_copyable_v<BFN>);

// Saved as {"c": coefficient, "e": exponent}, the pair as it stands. Templates so that both
// nlohmann::json and nlohmann::ordered_json documents take it.
template <typename BasicJsonType>
void to_json(BasicJsonType& j, const BFN& value) {
    j = BasicJsonType::object();
    j["c"] = value.coefficient;
    j["e"] = value.exponent;
}

template <typename BasicJsonType>
void from_json(const BasicJsonType& j, BFN& value) {
    value.coefficient = j.at("c").template get<double>();
    value.exponent = j.at("e").template get<int64_t>();
}

// Shows the raw pair, for test failure messages and logs.
std::ostream& operator<<(std::ostream& os, const BFN& value);

template <>
struct std::hash<BFN> {
    std::size_t operator()(const BFN& value) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(value.GetHashCode()));
    }
};
