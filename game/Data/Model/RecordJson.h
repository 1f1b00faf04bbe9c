#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Cfg/EnumInfo.h"
#include "Misc/JsonNaming.h"
#include "Misc/JsonNumber.h"

namespace Data::Model {

// Shared pieces of the records' save form.
struct RecordJson {
    using Json = nlohmann::ordered_json;

    // A float as the double its shortest text stands for, so the save shows 0.1 and not 0.100000001.
    static double Float(float value) {
        value = Misc::JsonNumber::Finite(value);
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        double out = value;
        if (ec == std::errc()) std::from_chars(buf, end, out);
        return out;
    }

    static double Double(double value) { return Misc::JsonNumber::Finite(value); }

    // A member or dictionary value: numbers must fit the member's type (see JsonNumber).
    template <class T, class J>
    static T Value(const J& value) {
        if constexpr (Misc::JsonNumber::Checked<T>)
            return Misc::JsonNumber::Get<T>(value);
        else
            return value.template get<T>();
    }

    // A member found without regard to case; missing or null leaves the record's own value. An enum
    // member may also be given as its name in any case, or as its number in text.
    template <class J, class T>
    static void Read(const J& object, std::string_view name, T& out) {
        const J* member = Misc::JsonNaming::Find(object, name);
        if (!member || member->is_null()) return;
        if constexpr (std::is_enum_v<T>) {
            if (member->is_string()) {
                const std::string& text = member->template get_ref<const std::string&>();
                std::optional<T> value = EnumFromKey<T>(text);
                if (!value)
                    throw std::invalid_argument("'" + text + "' names no member for \"" + std::string(name) +
                                                "\"");
                out = *value;
                return;
            }
        }
        out = Value<T>(*member);
    }

    template <class J>
    static void Read(const J& object, std::string_view name, std::optional<std::string>& out) {
        const J* member = Misc::JsonNaming::Find(object, name);
        if (!member) return;
        if (member->is_null())
            out.reset();
        else
            out = member->template get<std::string>();
    }

    // Keys of name-keyed enum maps: the member name camel-cased; a value naming no member as its number.
    template <class E>
    static std::string EnumKey(E value) {
        std::string_view name = Cfg::EnumName(value);
        if (name.empty()) return std::to_string(static_cast<std::underlying_type_t<E>>(value));
        return Misc::JsonNaming::ToCamelCase(name);
    }

    // Reads such a key in any case, or as the member's number.
    template <class E>
    static std::optional<E> EnumFromKey(std::string_view key) {
        for (const auto& m : Cfg::EnumInfo<E>::Members)
            if (Misc::JsonNaming::EqualsIgnoreCase(m.name, key)) return m.value;
        std::underlying_type_t<E> number{};
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (ec == std::errc() && end == key.data() + key.size()) return static_cast<E>(number);
        return std::nullopt;
    }

    template <class I>
    static I IntFromKey(std::string_view key) {
        I number{};
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (ec != std::errc() || end != key.data() + key.size())
            throw std::invalid_argument("'" + std::string(key) + "' is not a whole number key");
        return number;
    }
};

}  // namespace Data::Model
