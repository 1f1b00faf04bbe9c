/*
 * Turns the JSON text of one config table into the byte form written by CfgByteWriter, checking it
 * strictly against a TableSchema. CompileTable parses the text, writes a row count, then has each
 * row encoded by WriteRecord, which passes field after field to WriteField and the To...
 * converters. A Where travels along with the values so that a fault found deep in a converter can
 * still name the file, row and field. The first fault throws, so a partly filled writer is dropped
 * and the caller gets either a full table or none.
 */
#include "TableCompiler.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "Cfg/CfgByteWriter.h"
#include "Cfg/SerializationException.h"

namespace cfgtool {

namespace {

using Json = nlohmann::ordered_json;

struct Where {
    std::string_view file;
    int row = 0;  // 1-based; 0 for the one-row table
    std::string_view field;

    [[noreturn]] void Fail(const std::string& problem) const {
        std::string msg(file);
        if (row > 0) msg += ": row " + std::to_string(row);
        if (!field.empty()) msg += ": field " + std::string(field);
        throw SourceError(msg + ": " + problem);
    }
};

std::int32_t ToInt(const Json& v, const Where& at) {
    if (!v.is_number_integer()) at.Fail("expected an integer, got " + v.dump());
    const auto n = v.get<std::int64_t>();
    // Values above the signed 64-bit range wrap when read into n: 18446744073709551615 becomes -1
    // and would pass the range test below. The unsigned reading has to be tested first.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
        at.Fail("integer out of 32-bit range: " + v.dump());
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        at.Fail("integer out of 32-bit range: " + v.dump());
    return static_cast<std::int32_t>(n);
}

double ToNumber(const Json& v, const Where& at) {
    if (!v.is_number()) at.Fail("expected a number, got " + v.dump());
    const double d = v.get<double>();
    if (!std::isfinite(d)) at.Fail("number is not finite");
    return d;
}

float ToFloat(const Json& v, const Where& at) {
    const double d = ToNumber(v, at);
    // The comparison is made in double because converting an out-of-range double to float is
    // undefined. 1e39 is rejected here, while 0.1 passes and is merely rounded.
    if (std::fabs(d) > std::numeric_limits<float>::max()) at.Fail("number out of float range: " + v.dump());
    return static_cast<float>(d);
}

std::int32_t ToEnum(const Json& v, const EnumSchema& e, const Where& at) {
    if (!v.is_string()) at.Fail("expected a " + std::string(e.typeName) + " name, got " + v.dump());
    const auto name = v.get<std::string>();
    const auto value = e.fromName(name);
    if (!value) at.Fail("unknown " + std::string(e.typeName) + " name \"" + name + "\"");
    return *value;
}

// A big number is written {"c": coefficient, "e": exponent} or as a plain number (exponent 0).
void WriteBigNumber(const Json& v, Cfg::CfgByteWriter& out, const Where& at) {
    if (v.is_number()) {
        out.WriteDouble(ToNumber(v, at));
        out.WriteLong(0);
        return;
    }
    // Exactly two members, both of them known, so a stray third one is an error and not silently
    // dropped.
    if (!v.is_object() || v.size() != 2 || !v.contains("c") || !v.contains("e"))
        at.Fail("expected a number or {\"c\": coefficient, \"e\": exponent}, got " + v.dump());
    // The pair is written as given, without normalising: {"c": 1.5, "e": 20} gives the double 1.5
    // and then the long 20, just as a plain 2500 gives 2500.0 and 0.
    out.WriteDouble(ToNumber(v["c"], at));
    if (!v["e"].is_number_integer()) at.Fail("exponent must be an integer, got " + v["e"].dump());
    out.WriteLong(v["e"].get<std::int64_t>());
}

// The bytes carry no tag for kind or name, so a reader has to know the schema and its field order.
// Changing what a case writes changes the format.
void WriteField(const FieldSchema& f, const Json& v, Cfg::CfgByteWriter& out, const Where& at) {
    switch (f.kind) {
        case FieldKind::Int:
            out.WriteInt(ToInt(v, at));
            break;
        case FieldKind::Float:
            out.WriteFloat(ToFloat(v, at));
            break;
        case FieldKind::Double:
            out.WriteDouble(ToNumber(v, at));
            break;
        case FieldKind::Bool:
            if (!v.is_boolean()) at.Fail("expected true or false, got " + v.dump());
            out.WriteBool(v.get<bool>());
            break;
        case FieldKind::String:
            if (!v.is_string()) at.Fail("expected a string, got " + v.dump());
            out.WriteString(v.get<std::string>());
            break;
        case FieldKind::Enum:
            out.WriteInt(ToEnum(v, *f.enumType, at));
            break;
        case FieldKind::EnumList:
            if (!v.is_array()) at.Fail("expected a list of " + std::string(f.enumType->typeName) + " names");
            out.WriteSize(static_cast<std::int32_t>(v.size()));
            for (const Json& e : v)
                out.WriteInt(ToEnum(e, *f.enumType, at));
            break;
        case FieldKind::EnumFloatMap: {
            if (!v.is_object())
                at.Fail("expected an object from " + std::string(f.enumType->typeName) + " names to numbers");
            // Count first, then name and number pairs in source order, which ordered_json
            // preserves. An empty object writes only the count 0.
            out.WriteSize(static_cast<std::int32_t>(v.size()));
            for (const auto& [key, value] : v.items()) {
                // The member name is wrapped as a JSON string so that ToEnum can check it like any
                // other enum value.
                out.WriteInt(ToEnum(Json(key), *f.enumType, at));
                out.WriteFloat(ToFloat(value, at));
            }
            break;
        }
        case FieldKind::BigNumber:
            WriteBigNumber(v, out, at);
            break;
    }
}

// Returns the key's encoded value, for the duplicate check.
std::int32_t WriteRecord(const TableSchema& table, const Json& row, Cfg::CfgByteWriter& out, Where at) {
    if (!row.is_object()) at.Fail("expected an object with the fields of the record");
    // Unknown members are looked for before anything is written, so a misspelt optional-looking
    // field is reported under its own name and not as another field missing.
    for (const auto& [name, value] : row.items()) {
        bool known = false;
        for (const auto& f : table.fields)
            known = known || f.name == name;
        if (!known) {
            at.field = name;
            at.Fail("no such field in " + table.file);
        }
    }
    // Stays 0 when no field matches keyField.
    std::int32_t key = 0;
    // Schema order decides the byte order, whatever order the source row uses. Every schema field
    // must be present; there are no defaults.
    for (const auto& f : table.fields) {
        at.field = f.name;
        const auto it = row.find(f.name);
        if (it == row.end()) at.Fail("missing field");
        if (f.name == table.keyField)
            key = f.kind == FieldKind::Enum ? ToEnum(*it, *f.enumType, at) : ToInt(*it, at);
        WriteField(f, *it, out, at);
    }
    return key;
}

// nlohmann keeps the last of two equal members silently; a table source must not.
Json Parse(std::string_view sourceName, std::string_view text) {
    // One set of names per object still open, innermost last, so the same name may recur in
    // different rows or nested objects but not twice in one.
    std::vector<std::set<std::string>> open;
    std::string repeated;
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            open.pop_back();
        } else if (event == Json::parse_event_t::key && !open.empty()) {
            const auto key = parsed.get<std::string>();
            if (!open.back().insert(key).second && repeated.empty()) repeated = key;
        }
        return true;
    };
    try {
        // The last two arguments make syntax errors throw and let the source contain comments.
        Json doc = Json::parse(text.begin(), text.end(), callback, true, true);
        if (!repeated.empty())
            throw SourceError(std::string(sourceName) + ": member \"" + repeated +
                              "\" appears twice in one object");
        return doc;
    } catch (const Json::parse_error& e) {
        throw SourceError(std::string(sourceName) + ": " + e.what());
    }
}

}  // namespace

std::vector<std::uint8_t> CompileTable(const TableSchema& table, std::string_view sourceName,
                                       std::string_view text) {
    const Json doc = Parse(sourceName, text);
    Cfg::CfgByteWriter out;
    Where at{sourceName, 0, {}};
    if (table.OneRow()) {
        // A one-row table also starts with a count, so both table shapes share the same opening.
        out.WriteSize(1);
        WriteRecord(table, doc, out, at);
        auto bytes = std::move(out).TakeBytes();
        if (table.readBack) {
            try {
                table.readBack(bytes);
            } catch (const Cfg::SerializationException& e) {
                // WriteRecord took its own copy of at, so no field is set here and the message
                // names only the source.
                at.Fail(e.what());
            }
        }
        return bytes;
    }
    if (!doc.is_array()) at.Fail("expected a list of rows");
    out.WriteSize(static_cast<std::int32_t>(doc.size()));
    std::set<std::int32_t> keys;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        at.row = static_cast<int>(i) + 1;
        const std::int32_t key = WriteRecord(table, doc[i], out, at);
        // Encoded values are compared, not source text, so two enum names that map to the same
        // number also clash.
        if (!keys.insert(key).second) {
            at.field = table.keyField;
            at.Fail("duplicate key " + doc[i][table.keyField].dump());
        }
    }
    return std::move(out).TakeBytes();
}

}  // namespace cfgtool
