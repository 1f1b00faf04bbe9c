#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cfgtool {

struct EnumSchema {
    std::string_view typeName;
    std::optional<std::int32_t> (*fromName)(std::string_view);
};

enum class FieldKind { Int, String, Bool, Float, Double, Enum, EnumList, EnumFloatMap, BigNumber };

struct FieldSchema {
    std::string name;
    FieldKind kind;
    const EnumSchema* enumType = nullptr;  // Enum, EnumList and the EnumFloatMap key
};

// One table file: its fields in file order, and its key field (empty for the one-row table).
struct TableSchema {
    std::string file;
    std::string keyField;
    std::vector<FieldSchema> fields;
    // Reads the compiled bytes back as the game does; throws what the game's reader would.
    void (*readBack)(const std::vector<std::uint8_t>& bytes) = nullptr;

    bool OneRow() const { return keyField.empty(); }
};

// The nine tables in load order, with the field layouts the game's readers expect.
const std::vector<TableSchema>& AllTables();

}  // namespace cfgtool
