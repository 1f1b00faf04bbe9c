/*
 * Small conversions for display and time: Unix seconds to and from calendar time, durations split
 * into hours, minutes and seconds, decimal places, file sizes and random enemy colours. The
 * functions work independently of each other; the only state kept between calls is the generator
 * behind the colours.
 */
#include "Misc/Utils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string_view>
#include <vector>

#include "Misc/DefaultText.h"

namespace {

std::mt19937& ColorGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// Empty pieces are dropped, so "-1.5E-05" split at "-" gives "1.5E" and "05". The pieces are views
// into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        std::size_t at = text.find(separator);
        std::string_view piece = text.substr(0, at);
        if (!piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return pieces;
}

int DigitsWithoutTrailingZeros(std::string_view digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.remove_suffix(1);
    return static_cast<int>(digits.size());
}

}  // namespace

// dateTime is wall-clock time in a zone timeZone hours ahead of UTC, so the offset is subtracted:
// unixStartTime plus 8 hours with timeZone 8 gives 0. Milliseconds survive as the fraction.
double Utils::GetUnixTimeStamp(std::chrono::local_time<std::chrono::milliseconds> dateTime, int timeZone) {
    std::chrono::duration<double> since = dateTime - unixStartTime;
    return since.count() - timeZone * 3600.0;
}

std::chrono::local_seconds Utils::UnixTimeToDateTime(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0, hence the two corrections. The fields are
    // in the system's time zone.
    auto day = local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + std::chrono::seconds{local.tm_sec};
}

std::string Utils::UnixTimeToDateTimeString(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

// Fractions are cut off and hours are not wrapped into days: 90061.9 gives 25 hours, 1 minute and
// 1 second.
void Utils::SecondToHMS(double totalTimeSecond, int& second, int& minute, int& hour) {
    auto total = static_cast<int64_t>(std::trunc(totalTimeSecond));
    second = static_cast<int>(total % 60);
    minute = static_cast<int>(total / 60 % 60);
    hour = static_cast<int>(total / 3600);
}

// Picks a random hue at full brightness with a saturation of 0.3 to 0.55, so the weakest channel
// stays between about 0.45 and 0.7 and the colours come out pale. For h = 1.5 and s = 0.4, p is
// 0.6 and q is 0.8, which gives 204, 255, 153.
SDL_Color Utils::RandomEnemyColor() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> saturation(0.3f, 0.55f);
    float h = unit(ColorGenerator()) * 6.0f;
    float s = saturation(ColorGenerator());
    // Hue to RGB at value 1.
    float f = h - std::floor(h);
    float p = 1 - s, q = 1 - s * f, t = 1 - s * (1 - f);
    float r = 1, g = 1, b = 1;
    // The remainder folds an h of exactly 6, should rounding produce one, back to the first
    // sector.
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = 1, g = t, b = p;
            break;
        case 1:
            r = q, g = 1, b = p;
            break;
        case 2:
            r = p, g = 1, b = t;
            break;
        case 3:
            r = p, g = q, b = 1;
            break;
        case 4:
            r = t, g = p, b = 1;
            break;
        default:
            r = 1, g = p, b = q;
            break;
    }
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255.0f)); };
    return SDL_Color{byte(r), byte(g), byte(b), 255};
}

float Utils::BFNToFloat(BFN value) {
    constexpr double twoTo63 = 9223372036854775808.0;
    double v = static_cast<double>(value);
    if (v > twoTo63) v /= twoTo63;
    return static_cast<float>(v);
}

// Counts decimals in the number's text, not its binary value, which would show digits nobody
// wrote. Plain "1.250" gives 2.
int Utils::GetNumberOfDecimalPlaces(float decimalV) {
    std::string text = Misc::DefaultText(decimalV);
    auto pieces = Split(text, '.');
    if (pieces.size() == 2 && pieces[1].find_first_of("Ee") == std::string_view::npos)
        return DigitsWithoutTrailingZeros(pieces[1]);

    std::size_t e = text.find_first_of("Ee");
    if (e != std::string::npos && e + 1 < text.size() && text[e + 1] == '+') {
        // A large number in exponent form has its fraction digits shifted into the integer part.
        auto mantissa = Split(std::string_view(text).substr(0, e), '.');
        int fraction = mantissa.size() == 2 ? DigitsWithoutTrailingZeros(mantissa[1]) : 0;
        int shift = std::atoi(text.c_str() + e + 2);
        // "1.234E+02" has 3 fraction digits and a shift of 2, so 1 remains, as in 123.4.
        return fraction > shift ? fraction - shift : 0;
    }
    // What is left is a whole number or a negative exponent. "1.5E-05" splits into "1.5E" and
    // "05": 5 places from the exponent plus 1 from the mantissa make 6.
    auto parts = Split(text, '-');
    int n = parts.size() == 2 ? std::atoi(std::string(parts[1]).c_str()) : 0;
    if (parts.empty()) return n;
    // Cuts the "E" off the mantissa. A whole number loses its last digit here, which is harmless
    // because it has no fraction and n is 0.
    std::string_view head = parts[0].substr(0, parts[0].size() - 1);
    auto mantissa = Split(head, '.');
    if (mantissa.size() == 2) return n + DigitsWithoutTrailingZeros(mantissa[1]);
    return n;
}

// Units step by 1024, so 1536 becomes "1.50 Kb". Anything from 1024 G up stays in T, and a
// negative size is printed in bytes.
std::string Utils::GetFileSize(int64_t size) {
    constexpr double kb = 1024.0, mb = kb * 1024, gb = mb * 1024, tb = gb * 1024;
    if (size < 1024) return std::to_string(size) + " B";
    double s = static_cast<double>(size);
    char buf[64];
    if (s < mb)
        std::snprintf(buf, sizeof buf, "%.2f Kb", s / kb);
    else if (s < gb)
        std::snprintf(buf, sizeof buf, "%.2f M", s / mb);
    else if (s < tb)
        std::snprintf(buf, sizeof buf, "%.2f G", s / gb);
    else
        std::snprintf(buf, sizeof buf, "%.2f T", s / tb);
    return buf;
}
