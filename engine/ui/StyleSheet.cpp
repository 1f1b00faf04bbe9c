/*
 * Builds a StyleSheet from CSS text and keeps loaded sheets in a cache by name. Parse strips
 * comments, then walks the text from one at-rule or rule to the next, handing selectors and
 * declarations to the css helpers and adding source and line to their errors. One VariableScope
 * lives through the whole walk, so a custom property is visible to what follows it. BuildIndex
 * runs last and files the selectors for ByName, ByClass and ByType. An @use calls Load, which
 * calls Parse again for the other sheet.
 */
#include "engine/ui/StyleSheet.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Text.h"
#include "engine/resources/Resources.h"
#include "engine/ui/StyleParsing.h"

namespace engine::ui {
namespace css {

// A comment adds only its line breaks to the result. One that is never closed drops the rest of
// the text.
std::string StripComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const auto end = text.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            // Keep line breaks so error lines stay right.
            for (std::size_t j = i; j < end; ++j)
                if (text[j] == '\n') out += '\n';
            // Stops on the closing '/', which the loop's own step then passes.
            i = end + 1;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace css

namespace {

using namespace css;

// @use "Theme" takes in the custom properties of ui/Theme.css; its rules stay where a document attaches
// that sheet, so they are never applied twice.
void UseSheet(std::string_view atRule, StyleVariables& into) {
    const auto words = Words(atRule);
    if (words.empty() || words[0] != "@use") Fail("unsupported at-rule", atRule);
    if (words.size() != 2) Fail("expected @use \"Name\"", atRule);
    const auto name = UrlOrString(words[1]);
    if (name.empty()) Fail("expected @use \"Name\"", atRule);
    // The cache also holds the loaded sheet, so this reference stays valid after the returned
    // pointer is gone. A later @use replaces values of the same name taken in by an earlier one.
    for (const auto& [key, value] : StyleSheet::Load(name)->Variables())
        into.insert_or_assign(key, value);
}

}  // namespace

StyleSheet StyleSheet::Parse(std::string_view source, std::string_view sourceName) {
    const std::string text = StripComments(source);
    StyleSheet sheet;
    std::size_t pos = 0;
    // Skips blanks first because pos sits right behind the previous '}' or ';'. Without that, an
    // error in a rule would be reported on the line where the one before it ended.
    auto lineOf = [&](std::size_t at) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        return 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    };
    VariableScope scope;
    while (true) {
        const auto start = text.find_first_not_of(" \t\r\n", pos);
        if (start != std::string::npos && text[start] == '@') {
            const auto semi = text.find(';', start);
            if (semi == std::string::npos)
                throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(start)) +
                                         ": unclosed at-rule");
            try {
                UseSheet(std::string_view(text).substr(start, semi - start), scope.own);
            } catch (const std::runtime_error& e) {
                // Errors of a used sheet already carry their own place, so the message reads outer
                // file and line first, then inner file and line.
                throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(start)) +
                                         ": " + e.what());
            }
            pos = semi + 1;
            continue;
        }
        const auto open = text.find('{', pos);
        if (open == std::string::npos) {
            if (!Trim(std::string_view(text).substr(pos)).empty())
                throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(pos)) +
                                         ": text after the last rule");
            break;
        }
        // The first '}' ends the rule, so blocks cannot be nested.
        const auto close = text.find('}', open);
        if (close == std::string::npos)
            throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(open)) +
                                     ": unclosed rule");
        try {
            StyleRule rule;
            // An empty part, as left by a trailing comma, has no compound and makes ParseSelector
            // fail.
            for (auto s : Split(std::string_view(text).substr(pos, open - pos), ','))
                rule.selectors.push_back(ParseSelector(s));
            ParseDeclarationsInto(rule.declarations,
                                  std::string_view(text).substr(open + 1, close - open - 1), scope);
            sheet.rules_.push_back(std::move(rule));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(pos)) + ": " +
                                     e.what());
        }
        pos = close + 1;
    }
    sheet.variables_ = std::move(scope.own);
    // Needs the finished rules_, since entries are positions in it.
    sheet.BuildIndex();
    return sheet;
}

// Files each selector once, by the most telling key of its rightmost compound: name, else first
// class, else type, else universal_. Button.a.b is found only under "a", so a lookup has to try
// every class of an element. An entry is just a candidate: the remaining classes, states and
// ancestors are still to be checked. parts.back() relies on ParseSelector never returning an empty
// selector.
void StyleSheet::BuildIndex() {
    for (std::uint32_t r = 0; r < rules_.size(); ++r) {
        for (std::uint32_t s = 0; s < rules_[r].selectors.size(); ++s) {
            const auto& last = rules_[r].selectors[s].parts.back();
            const Entry e{r, s};
            if (!last.name.empty())
                byName_[last.name].push_back(e);
            else if (!last.classes.empty())
                byClass_[last.classes.front()].push_back(e);
            else if (!last.type.empty())
                byType_[last.type].push_back(e);
            else
                universal_.push_back(e);
        }
    }
}

namespace {
// Null when nothing is filed under the key. The empty check spares building a string for the
// lookup.
template <typename Map>
const std::vector<StyleSheet::Entry>* Find(const Map& m, std::string_view key) {
    if (m.empty()) return nullptr;
    auto it = m.find(std::string(key));
    return it == m.end() ? nullptr : &it->second;
}

std::map<std::string, std::shared_ptr<const StyleSheet>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const StyleSheet>, std::less<>> cache;
    return cache;
}
}  // namespace

const std::vector<StyleSheet::Entry>* StyleSheet::ByName(std::string_view name) const {
    return Find(byName_, name);
}
const std::vector<StyleSheet::Entry>* StyleSheet::ByClass(std::string_view c) const {
    return Find(byClass_, c);
}
const std::vector<StyleSheet::Entry>* StyleSheet::ByType(std::string_view t) const {
    return Find(byType_, t);
}

// A sheet enters the cache only once it has parsed, so a failed load throws again or is retried on
// the next call. The key is the name as given: "Common" and "Common.css" read the same file but
// are cached apart.
std::shared_ptr<const StyleSheet> StyleSheet::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Sheets that @use each other in a circle would load forever.
    static thread_local std::vector<std::string> loading;
    if (std::find(loading.begin(), loading.end(), name) != loading.end())
        throw std::runtime_error("style sheets @use each other in a circle at '" + std::string(name) + "'");
    loading.emplace_back(name);
    // Takes the name off the list on every way out, exceptions included. Otherwise one failed load
    // would look like a circle the next time.
    struct Done {
        ~Done() { loading.pop_back(); }
    } done;
    std::string path = "ui/" + std::string(name);
    if (!path.ends_with(".css")) path += ".css";
    auto sheet = std::make_shared<const StyleSheet>(Parse(Resources::ReadText(path), path));
    cache.emplace(std::string(name), sheet);
    return sheet;
}

// Sheets still held through a shared_ptr live on; the next Load reads the file again.
void StyleSheet::ClearCache() {
    Cache().clear();
}

}  // namespace engine::ui
