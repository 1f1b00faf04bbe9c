/*
 * Lays out a floating-point number as decimal text: std::to_chars supplies the shortest round-trip
 * digits in scientific form, and the template places the point or exponent itself. Both overloads
 * share it and differ in the type and in the exponent where fixed form ends.
 */
#include "Misc/DefaultText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Misc {
namespace {

// Lays out the shortest scientific digits of to_chars in fixed or exponent form. Fixed is used while
// the decimal exponent is above -5 and below maxFixedExponent (15 for doubles, 7 for floats).
template <typename T>
std::string Layout(T value, int maxFixedExponent) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0 as well, so it loses its sign.
    if (value == 0) return "0";

    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    std::string_view text(buf, end - buf);

    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exp10 = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exp10 > -5 && exp10 < maxFixedExponent) {
        if (exp10 < 0) {
            out += "0.";
            // 0.00123 has digits "123" and exponent -3: two zeros follow the point.
            out.append(static_cast<std::size_t>(-exp10 - 1), '0');
            out += digits;
        } else if (static_cast<std::size_t>(exp10) + 1 >= digits.size()) {
            out += digits;
            // 1500 has digits "15" and exponent 3: 3 + 1 - 2 gives two zeros.
            out.append(exp10 + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, exp10 + 1);
            out += '.';
            out += digits.substr(exp10 + 1);
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exp10 < 0 ? "E-" : "E+";
    int magnitude = std::abs(exp10);
    // The exponent has at least two digits: 1E-05, but 1E+100.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

}  // namespace

std::string DefaultText(double value) {
    return Layout(value, 15);
}
std::string DefaultText(float value) {
    // Stays a float: 0.1f gives "0.1", while widened to double it would give
    // "0.10000000149011612".
    return Layout(value, 7);
}

}  // namespace Misc
