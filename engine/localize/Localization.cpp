/*
 * Looks phrases up in the table of the current language, which is parsed from a JSON resource on
 * the first lookup and then kept. One process-wide state holds the language and its table.
 * Switching the language only drops the table, so a malformed resource shows at the next
 * Translate, not at the switch. A lookup tries the exact key first and then the wildcard of its
 * group.
 */
#include "engine/localize/Localization.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

struct State {
    std::string language{Localization::DefaultLanguage};
    std::optional<PhraseTable> table;
};

State& TheState() {
    static State state;
    return state;
}

const PhraseTable& CurrentTable() {
    State& s = TheState();
    // If Parse throws, the table stays unset and the next lookup reads the resource again.
    if (!s.table) {
        const std::string path = "i18n/" + s.language + ".json";
        s.table = PhraseTable::Parse(Resources::ReadText(path), path);
    }
    return *s.table;
}

}  // namespace

PhraseTable PhraseTable::Parse(std::string_view json, std::string_view name) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("phrase table " + std::string(name) + ": " + e.what());
    }
    if (!doc.is_object())
        throw std::runtime_error("phrase table " + std::string(name) + " is not an object of groups");
    PhraseTable table;
    for (const auto& [group, phrases] : doc.items()) {
        if (!phrases.is_object())
            throw std::runtime_error("phrase table " + std::string(name) + ": group " + group +
                                     " is not an object");
        for (const auto& [key, text] : phrases.items()) {
            if (!text.is_string())
                throw std::runtime_error("phrase table " + std::string(name) + ": " + group + "/" + key +
                                         " is not a text");
            // Wildcards are kept apart, by group name, so Size does not count them.
            if (key == "*")
                table._wildcards[group] = text.get<std::string>();
            else
                table._phrases[group + "/" + key] = text.get<std::string>();
        }
    }
    return table;
}

std::optional<std::string> PhraseTable::Find(std::string_view key) const {
    if (const auto it = _phrases.find(key); it != _phrases.end()) return it->second;
    // The group ends at the first slash: "a/b/c" falls back to group "a" with the name "b/c".
    const auto slash = key.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto wild = _wildcards.find(key.substr(0, slash));
    if (wild == _wildcards.end()) return std::nullopt;
    std::string text = wild->second;
    const std::string_view name = key.substr(slash + 1);
    // The search goes on behind the inserted name, so a name that itself holds "{0}" is not
    // expanded again and the loop ends.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size()))
        text.replace(at, 3, name);
    return text;
}

std::optional<std::string> Localization::Translate(std::string_view key) {
    return CurrentTable().Find(key);
}

const std::string& Localization::Language() {
    return TheState().language;
}

void Localization::SetLanguage(std::string_view language) {
    State& s = TheState();
    // Setting the same language again keeps its table, even one given through LoadTable.
    if (s.language == language) return;
    s.language = std::string(language);
    s.table.reset();
}

void Localization::LoadTable(std::string_view json) {
    State& s = TheState();
    // Parse finishes before the assignment, so a throw leaves the former table in place.
    s.table = PhraseTable::Parse(json, s.language + " (given)");
}

void Localization::Reset() {
    TheState() = State{};
}

}  // namespace engine
