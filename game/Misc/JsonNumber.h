#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Misc {

// Numbers of the save records, read and written so that every stored number fits its member: nlohmann's
// own conversion wraps a too-large integer and leaves a too-large float to undefined behaviour.
struct JsonNumber {
    template <class T>
    static constexpr bool Checked = std::is_arithmetic_v<T> || std::is_enum_v<T>;

    // A whole-number member takes an integer, or a float with a value in its range (cut toward zero, as
    // before); anything else fails like a type mismatch. A float member takes any number, beyond its range
    // (or infinite) as the largest finite value of the type.
    template <class T, class J>
    static T Get(const J& v) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(Get<std::underlying_type_t<T>>(v));
        } else if constexpr (std::is_same_v<T, bool>) {
            return v.template get<bool>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.is_number()) return v.template get<T>();  // nlohmann's type error
            const double limit = Max<T>();
            return Finite(static_cast<T>(std::clamp(v.template get<double>(), -limit, limit)));
        } else {
            if (v.is_number_unsigned()) {
                const auto n = v.template get<std::uint64_t>();
                if (n <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(n);
            } else if (v.is_number_integer()) {
                const auto n = v.template get<std::int64_t>();
                if (std::in_range<T>(n)) return static_cast<T>(n);
            } else if (v.is_number_float()) {
                const double d = v.template get<double>();
                // Both bounds are exact doubles: min is a power of two, max + 1 is one.
                const double low = static_cast<double>(std::numeric_limits<T>::min());
                const double high = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
                if (d > low - 1 && d < high) return static_cast<T>(d);
            } else {
                return v.template get<T>();  // nlohmann's type error
            }
            throw std::out_of_range("number " + v.dump() + " does not fit a " +
                                    std::to_string(sizeof(T) * 8) + "-bit " +
                                    (std::is_signed_v<T> ? "integer" : "unsigned integer"));
        }
    }

    // What a float member is written as: never infinite (written as null, which no reader takes) nor NaN.
    template <class T>
    static T Finite(T value) {
        static_assert(std::is_floating_point_v<T>);
        if (std::isnan(value)) return 0;
        return std::clamp(value, -Max<T>(), Max<T>());
    }

private:
    template <class T>
    static constexpr T Max() {
        return std::numeric_limits<T>::max();
    }
};

}  // namespace Misc
