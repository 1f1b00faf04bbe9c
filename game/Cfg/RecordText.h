/*
 * Builds the one-line log text that the records' ToString methods return. Field calls chain on one
 * temporary and pick an Append overload by value type; lists and maps call Append again for their
 * elements. Count 3 and Cost 10 give "{ Count:3,Cost:10,}".
 */
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Cfg/EnumInfo.h"
#include "Cfg/OrderedMap.h"
#include "Misc/BFN.h"

namespace Cfg {

// The log text of a record: "{ Name:value,Other:value,}".
class RecordText {
public:
    template <class T>
    RecordText& Field(std::string_view name, const T& value) {
        _text += name;
        _text += ':';
        Append(_text, value);
        _text += ',';
        return *this;
    }

    // Moves the text out, so this must be the last call on the builder.
    std::string Done() { return std::move(_text) + "}"; }

    static void Append(std::string& out, std::string_view s) { out += s; }
    static void Append(std::string& out, const std::string& s) { out += s; }
    // Without this overload a string literal would convert to bool and print as True.
    static void Append(std::string& out, const char* s) { out += s; }
    static void Append(std::string& out, bool b) { out += b ? "True" : "False"; }

    // bool is excluded here so that it prints as a word, not a digit.
    template <class T>
    requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)static void Append(std::string& out, T v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        // to_chars writes no terminator, so r.ptr marks the end.
        out.append(buf, r.ptr);
    }

    template <class E>
    requires std::is_enum_v<E>
    static void Append(std::string& out, E v) {
        // A value without a name is logged as its number.
        const std::string_view name = EnumName(v);
        if (name.empty())
            Append(out, static_cast<std::underlying_type_t<E>>(v));
        else
            out += name;
    }

    // Coefficient 1.5 with exponent 6 prints as 1.5E6.
    static void Append(std::string& out, const ::BFN& v) {
        Append(out, v.coefficient);
        out += 'E';
        Append(out, v.exponent);
    }

    template <class T>
    static void Append(std::string& out, const std::vector<T>& list) {
        out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Lists put commas between elements only, unlike maps and records, which end with one.
            if (i > 0) out += ',';
            Append(out, list[i]);
        }
        out += ']';
    }

    template <class K, class V>
    static void Append(std::string& out, const OrderedMap<K, V>& map) {
        out += '{';
        for (const auto& [key, value] : map) {
            Append(out, key);
            out += ':';
            Append(out, value);
            out += ',';
        }
        out += '}';
    }

private:
    std::string _text = "{ ";
};

}  // namespace Cfg
