#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Misc {

// The naming rules of the save and of request bodies.
struct JsonNaming {
    // "IsScientificNotation" -> "isScientificNotation", "ID" -> "id", "IDCard" -> "idCard"; names that start
    // in lower case are kept.
    static std::string ToCamelCase(std::string_view name);

    // Readers match member names without regard to ASCII case; an exact match wins.
    template <class Json>
    static const Json* Find(const Json& object, std::string_view name) {
        if (!object.is_object()) return nullptr;
        if (auto it = object.find(std::string(name)); it != object.end()) return &*it;
        for (auto it = object.begin(); it != object.end(); ++it)
            if (EqualsIgnoreCase(it.key(), name)) return &it.value();
        return nullptr;
    }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace Misc
