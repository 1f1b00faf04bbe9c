#pragma once

#include <charconv>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "Misc/JsonNumber.h"

namespace Misc {

// Writes an enum-keyed dictionary with the enum values' numbers as keys ({"1": ...} for Weapon) where the
// ordinary writer would use the camel-cased member names. Reading needs no converter of its own: `Read` is
// the ordinary dictionary reading, which turns the decimal keys back into enum values.
struct DictionaryWithEnumKeyConverter {
    template <class T>
    struct IsEnumKeyed : std::false_type {};
    template <class K, class V, class C, class A>
    struct IsEnumKeyed<std::map<K, V, C, A>> : std::is_enum<K> {};
    template <class K, class V, class H, class E, class A>
    struct IsEnumKeyed<std::unordered_map<K, V, H, E, A>> : std::is_enum<K> {};

    template <class T>
    static constexpr bool CanConvert = IsEnumKeyed<std::remove_cvref_t<T>>::value;

    template <class Json = nlohmann::ordered_json, class Map>
    static Json Write(const Map& map) {
        static_assert(CanConvert<Map>, "Can't parse value type as a supported dictionary type.");
        using Key = typename Map::key_type;
        Json out = Json::object();
        for (const auto& [key, value] : map)
            out[std::to_string(static_cast<std::underlying_type_t<Key>>(key))] = Json(value);
        return out;
    }

    // An absent dictionary is written as null.
    template <class Json = nlohmann::ordered_json, class Map>
    static Json Write(const Map* map) {
        return map ? Write<Json>(*map) : Json(nullptr);
    }

    // The ordinary dictionary reading: null gives an empty dictionary, every key must be the decimal number
    // of an enum value, every value is read by the value type's own reader.
    template <class Map, class Json>
    static void Read(const Json& json, Map& out) {
        static_assert(CanConvert<Map>, "Can't parse value type as a supported dictionary type.");
        using Key = typename Map::key_type;
        using Number = std::underlying_type_t<Key>;
        out.clear();
        if (json.is_null()) return;
        if (!json.is_object()) throw std::invalid_argument("expected an object for an enum-keyed dictionary");
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& text = it.key();
            Number number{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (ec != std::errc() || end != text.data() + text.size())
                throw std::invalid_argument("'" + text + "' is not the number of an enum value");
            using Value = typename Map::mapped_type;
            if constexpr (JsonNumber::Checked<Value>)
                out[static_cast<Key>(number)] = JsonNumber::Get<Value>(it.value());
            else
                out[static_cast<Key>(number)] = it.value().template get<Value>();
        }
    }

    [[noreturn]] static void ReadJson() {
        throw std::logic_error("Reading isn't implemented by the DictionaryWithEnumKeyConverter converter.");
    }
};

}  // namespace Misc
