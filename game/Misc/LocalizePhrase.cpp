#include "Misc/LocalizePhrase.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Misc/LocalizePhraseGroup.h"
#include "engine/localize/Localization.h"

namespace Misc {

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::optional<std::string> Lookup(std::string_view key) {
    auto text = engine::Localization::Translate(key);
    if (!text || IsBlank(*text)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> LocalizePhrase::Translate() const {
    if (_translateText) return _translateText;
    return Lookup(_name);
}

std::optional<std::string> LocalizePhraseGroup::Translate(std::string_view name) {
    std::string key = _groupName + "/" + std::string(name);
    if (const auto it = _phraseDict.find(key); it != _phraseDict.end()) return it->second;
    auto text = Lookup(key);
    if (text) _phraseDict.emplace(std::move(key), *text);
    return text;
}

}  // namespace Misc
