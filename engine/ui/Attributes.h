#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/StyleTypes.h"

namespace engine::ui {

// The attributes of one element of a layout template, in document order. Elements read their
// own layout attributes from it; typed getters fall back to the default when absent and throw
// std::runtime_error naming the attribute when a value does not parse.
class Attributes {
public:
    Attributes() = default;
    explicit Attributes(std::vector<std::pair<std::string, std::string>> list) : list_(std::move(list)) {}

    std::optional<std::string_view> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name).has_value(); }
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    float GetFloat(std::string_view name, float fallback) const;
    int GetInt(std::string_view name, int fallback) const;
    bool GetBool(std::string_view name, bool fallback) const;
    Color GetColor(std::string_view name, Color fallback) const;
    // The index of the value among names (an enum written by name or by number).
    int GetEnum(std::string_view name, std::span<const std::string_view> names, int fallback) const;
    int GetEnum(std::string_view name, std::initializer_list<std::string_view> names, int fallback) const {
        return GetEnum(name, std::span(names.begin(), names.size()), fallback);
    }

    const std::vector<std::pair<std::string, std::string>>& All() const { return list_; }
    void Set(std::string name, std::string value);

private:
    std::vector<std::pair<std::string, std::string>> list_;
};

}  // namespace engine::ui
