#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "Cfg/EnumInfo.h"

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

    std::string Done() && { return std::move(_text) + "}"; }

    static void Append(std::string& out, std::string_view s) { out += s; }
    static void Append(std::string& out, const std::string& s) { out += s; }
    static void Append(std::string& out, const char* s) { out += s; }
    static void Append(std::string& out, bool b) { out += b ? "True" : "False"; }

    template <class T>
    requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)static void Append(std::string& out, T v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }

    template <class E>
    requires std::is_enum_v<E>
    static void Append(std::string& out, E v) {
        const std::string_view name = EnumName(v);
        if (name.empty())
            Append(out, static_cast<std::underlying_type_t<E>>(v));
        else
            out += name;
    }

private:
    std::string _text = "{ ";
};

}  // namespace Cfg
