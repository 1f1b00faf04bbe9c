#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Phrase tables per language, keys "<group>/<name>". A table is the resource
// "i18n/<language>.json": {"<group>": {"<name>": "text", ...}, ...}. A group may hold "*", the
// text of every name it lacks, with "{0}" standing for the name (for names that are numbers
// without end, such as counts).
class Localization {
public:
    static constexpr std::string_view DefaultLanguage = "Chinese";

    // The text of the key in the current language, or nothing. The table is read on first use;
    // a missing or malformed table throws.
    static std::optional<std::string> Translate(std::string_view key);

    static const std::string& Language();
    // Switches language; the new table is read on the next lookup.
    static void SetLanguage(std::string_view language);
    // Uses the given table text for the current language instead of the resource (tests, tools).
    static void LoadTable(std::string_view json);
    // Back to the default language with nothing read.
    static void Reset();
};

// One parsed phrase table.
class PhraseTable {
public:
    // Throws std::runtime_error naming the fault when the text is no phrase table.
    static PhraseTable Parse(std::string_view json, std::string_view name);

    std::optional<std::string> Find(std::string_view key) const;
    std::size_t Size() const { return _phrases.size(); }

private:
    std::map<std::string, std::string, std::less<>> _phrases;
    std::map<std::string, std::string, std::less<>> _wildcards;  // group -> text with {0}
};

}  // namespace engine
