#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Cfg/EnumInfo.h"
#include "Misc/DictionaryWithEnumKeyConverter.h"
#include "Misc/JsonNaming.h"
#include "Misc/JsonNumber.h"

namespace Data::Model {

// The record type R, const or not: one field list serves reading and writing.
template <class Self, class R>
concept RecordOf = std::same_as<std::remove_const_t<Self>, R>;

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

    // A record's save form is written once, as its field list: a function template
    //     template <RecordOf<Record> Self, class Field> void SaveFields(Self& record, Field&& field)
    // beside the record calls field(key, member) for each saved member in save order. Maps and members
    // saved only when set go through the wrappers below. WriteFields and ReadFields serve to_json and
    // from_json from that one list.
    template <class J, class R>
    static void WriteFields(J& j, const R& record) {
        j = J::object();
        SaveFields(record, [&j](std::string_view key, const auto& member) { Write(j, key, member); });
    }

    template <class J, class R>
    static void ReadFields(const J& j, R& record) {
        SaveFields(record, [&j](std::string_view key, auto&& member) { Read(j, key, member); });
    }

    // An enum-keyed map saved with camel-cased member names as keys ({"autoAttack": ...}).
    template <class Map>
    struct NamedEnumKeys {
        Map& map;
    };
    // An enum-keyed map saved with the members' numbers as keys ({"1": ...}).
    template <class Map>
    struct NumberedEnumKeys {
        Map& map;
    };
    // An integer-keyed map ({"1001": ...}).
    template <class Map>
    struct IntKeys {
        Map& map;
    };
    // A member left out of the save while it holds its type's default.
    template <class T>
    struct UnlessDefault {
        T& value;
    };
    template <class Map>
    static NamedEnumKeys<Map> NamedKeys(Map& map) {
        return {map};
    }
    template <class Map>
    static NumberedEnumKeys<Map> NumberedKeys(Map& map) {
        return {map};
    }
    template <class Map>
    static IntKeys<Map> IntKeyed(Map& map) {
        return {map};
    }
    template <class T>
    static UnlessDefault<T> OmitDefault(T& value) {
        return {value};
    }

    // The save form of one value: floats and doubles finite, floats by their shortest text.
    template <class T>
    static decltype(auto) Out(const T& value) {
        if constexpr (std::is_same_v<T, float>)
            return Float(value);
        else if constexpr (std::is_same_v<T, double>)
            return Double(value);
        else
            return (value);
    }

    template <class J, class T>
    static void Write(J& j, std::string_view key, const T& value) {
        j[std::string(key)] = Out(value);
    }
    template <class J>
    static void Write(J& j, std::string_view key, const std::optional<std::string>& value) {
        if (value)
            j[std::string(key)] = *value;
        else
            j[std::string(key)] = nullptr;
    }
    template <class J, class Map>
    static void Write(J& j, std::string_view key, const NamedEnumKeys<Map>& m) {
        J out = J::object();
        for (const auto& [k, v] : m.map)
            out[EnumKey(k)] = Out(v);
        j[std::string(key)] = std::move(out);
    }
    template <class J, class Map>
    static void Write(J& j, std::string_view key, const NumberedEnumKeys<Map>& m) {
        j[std::string(key)] = Misc::DictionaryWithEnumKeyConverter::Write<J>(m.map);
    }
    template <class J, class Map>
    static void Write(J& j, std::string_view key, const IntKeys<Map>& m) {
        J out = J::object();
        for (const auto& [k, v] : m.map)
            out[std::to_string(k)] = Out(v);
        j[std::string(key)] = std::move(out);
    }
    template <class J, class T>
    static void Write(J& j, std::string_view key, const UnlessDefault<T>& m) {
        if (m.value != T{}) Write(j, key, m.value);
    }

    template <class J, class Map>
    static void Read(const J& j, std::string_view name, NamedEnumKeys<Map> m) {
        const J* object = Present(j, name);
        if (!object) return;
        m.map.clear();
        using E = typename Map::key_type;
        for (auto it = object->begin(); it != object->end(); ++it) {
            std::optional<E> key = EnumFromKey<E>(it.key());
            if (!key)
                throw std::invalid_argument("'" + it.key() + "' names no member for \"" + std::string(name) +
                                            "\"");
            m.map[*key] = Value<typename Map::mapped_type>(it.value());
        }
    }
    template <class J, class Map>
    static void Read(const J& j, std::string_view name, NumberedEnumKeys<Map> m) {
        if (const J* object = Present(j, name)) Misc::DictionaryWithEnumKeyConverter::Read(*object, m.map);
    }
    template <class J, class Map>
    static void Read(const J& j, std::string_view name, IntKeys<Map> m) {
        const J* object = Present(j, name);
        if (!object) return;
        m.map.clear();
        for (auto it = object->begin(); it != object->end(); ++it)
            m.map[IntFromKey<typename Map::key_type>(it.key())] =
                Value<typename Map::mapped_type>(it.value());
    }
    template <class J, class T>
    static void Read(const J& j, std::string_view name, UnlessDefault<T> m) {
        Read(j, name, m.value);
    }

    template <class I>
    static I IntFromKey(std::string_view key) {
        I number{};
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (ec != std::errc() || end != key.data() + key.size())
            throw std::invalid_argument("'" + std::string(key) + "' is not a whole number key");
        return number;
    }

private:
    // The member, unless missing or null.
    template <class J>
    static const J* Present(const J& j, std::string_view name) {
        const J* member = Misc::JsonNaming::Find(j, name);
        return member && !member->is_null() ? member : nullptr;
    }
};

}  // namespace Data::Model
