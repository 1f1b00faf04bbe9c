/*
 * Looks up attribute text by name in a flat list and converts it on each call. The typed getters
 * all start with Get, so an absent attribute yields the fallback before any parsing, while text
 * that is present must parse as a whole or Bad throws. No parsed value is cached, so the next
 * getter call sees whatever Set stored.
 */
#include "engine/ui/Attributes.h"

#include <charconv>
#include <stdexcept>

#include "engine/ui/StyleSheet.h"

namespace engine::ui {
namespace {

[[noreturn]] void Bad(std::string_view name, std::string_view value) {
    throw std::runtime_error("bad value for attribute '" + std::string(name) + "': '" + std::string(value) +
                             "'");
}

}  // namespace

// The view points into the stored string, so don't hold it across a Set. If the list repeats a
// name, the first entry wins.
std::optional<std::string_view> Attributes::Get(std::string_view name) const {
    for (const auto& [k, v] : list_)
        if (k == name) return std::string_view(v);
    return std::nullopt;
}

void Attributes::Set(std::string name, std::string value) {
    for (auto& [k, v] : list_) {
        if (k == name) {
            // Overwriting in place keeps the attribute's position in document order.
            v = std::move(value);
            return;
        }
    }
    list_.emplace_back(std::move(name), std::move(value));
}

std::string Attributes::GetString(std::string_view name, std::string_view fallback) const {
    return std::string(Get(name).value_or(fallback));
}

float Attributes::GetFloat(std::string_view name, float fallback) const {
    auto v = Get(name);
    if (!v) return fallback;
    float out = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "12px", where p stops after the 12. Empty text fails through ec.
    if (ec != std::errc() || p != v->data() + v->size()) Bad(name, *v);
    return out;
}

int Attributes::GetInt(std::string_view name, int fallback) const {
    auto v = Get(name);
    if (!v) return fallback;
    int out = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || p != v->data() + v->size()) Bad(name, *v);
    return out;
}

bool Attributes::GetBool(std::string_view name, bool fallback) const {
    auto v = Get(name);
    if (!v) return fallback;
    if (*v == "true" || *v == "True" || *v == "1") return true;
    if (*v == "false" || *v == "False" || *v == "0") return false;
    Bad(name, *v);
}

Color Attributes::GetColor(std::string_view name, Color fallback) const {
    auto v = Get(name);
    if (!v) return fallback;
    auto c = ParseColor(*v);
    if (!c) Bad(name, *v);
    return *c;
}

int Attributes::GetEnum(std::string_view name, std::span<const std::string_view> names, int fallback) const {
    auto v = Get(name);
    if (!v) return fallback;
    int i = 0;
    for (auto n : names) {
        // Names are tried before numbers: with the names "row" and "column", both "column" and "1"
        // give 1.
        if (n == *v) return i;
        ++i;
    }
    int number = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), number);
    if (ec == std::errc() && p == v->data() + v->size()) return number;
    Bad(name, *v);
}

}  // namespace engine::ui
