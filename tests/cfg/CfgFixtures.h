#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Cfg/CfgByteReader.h"
#include "Cfg/CfgByteWriter.h"
#include "Cfg/Global.h"
#include "Cfg/Tables.h"

namespace cfgtest {

using Bytes = std::vector<std::uint8_t>;

// A valid tbglobal: count 1, then every field, ints as 1-byte values.
inline Bytes GlobalBytes(std::int32_t count = 1) {
    Cfg::CfgByteWriter w;
    w.WriteSize(count);
    int i = 0;
    auto put = [&](auto tag) {
        using T = decltype(tag);
        ++i;
        if constexpr (std::is_same_v<T, float>)
            w.WriteFloat(static_cast<float>(i));
        else if constexpr (std::is_same_v<T, double>)
            w.WriteDouble(i);
        else
            w.WriteInt(i);
    };
#define TOLVANE_FIXTURE_FIELD(type, name) put(type{});
    TOLVANE_GLOBAL_FIELDS(TOLVANE_FIXTURE_FIELD)
#undef TOLVANE_FIXTURE_FIELD
    return std::move(w).TakeBytes();
}

// The nine files of a load that succeeds: the global row and eight empty tables. A test replaces
// the file it is about.
inline std::map<std::string, Bytes> MinimalFiles() {
    std::map<std::string, Bytes> files;
    for (const char* name : Cfg::Tables::FileNames)
        files[name] = Bytes{0x00};
    files["tbglobal"] = GlobalBytes();
    return files;
}

inline Cfg::Tables::Loader LoaderOf(std::map<std::string, Bytes> files) {
    return [files = std::move(files)](const std::string& name) {
        const auto it = files.find(name);
        if (it == files.end()) throw std::runtime_error("missing resource: Cfg/" + name);
        return Cfg::CfgByteReader(it->second);
    };
}

}  // namespace cfgtest
