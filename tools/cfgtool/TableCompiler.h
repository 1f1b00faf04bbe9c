#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "TableSchema.h"

namespace cfgtool {

// A bad table source; the message names the file, and the row and field where there is one.
class SourceError : public std::runtime_error {
public:
    explicit SourceError(const std::string& what) : std::runtime_error(what) {}
};

// Parses one JSON source (comments allowed, a repeated member refused) and encodes it.
std::vector<std::uint8_t> CompileTable(const TableSchema& table, std::string_view sourceName,
                                       std::string_view json);

}  // namespace cfgtool
