/*
 * Turns phrase keys into display text for both the fixed phrases and the key groups. Each lookup
 * goes through one helper that asks the engine's localisation and reports a blank text as missing,
 * so callers have a single "no text" case to handle. A group adds its cache in front of that
 * helper; a fixed phrase has only its optional override.
 */
#include "Misc/LocalizePhrase.h"

#include <string_view>

#include "Misc/LocalizePhraseGroup.h"
#include "engine/localize/Localization.h"

namespace Misc {

namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Unicode white space, not only ASCII: Chinese texts pad with the ideographic space U+3000.
bool IsBlank(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // A sequence cut off at the end of the text counts as visible, and the check keeps the
        // loop below inside the buffer.
        if (i + length > text.size()) return false;
        // Keeps only the payload bits of the lead byte: for E3 80 80 the length is 3, the mask
        // 0x0F leaves 3, and two continuation bytes make U+3000.
        char32_t c = length == 1 ? b : b & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (!IsWhiteSpace(c)) return false;
        i += length;
    }
    // An empty text gets here too, so it counts as blank.
    return true;
}

std::optional<std::string> Lookup(std::string_view key) {
    auto text = engine::Localization::Translate(key);
    if (!text || IsBlank(*text)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> LocalizePhrase::Translate() const {
    // The override is returned as it is, without the blank check, so even an empty one replaces
    // the lookup.
    if (_translateText) return _translateText;
    return Lookup(_name);
}

std::optional<std::string> LocalizePhraseGroup::Translate(std::string_view name) {
    std::string key = _groupName + "/" + std::string(name);
    if (const auto it = _phraseDict.find(key); it != _phraseDict.end()) return it->second;
    auto text = Lookup(key);
    // Only a found text is stored; caching a miss would hide a phrase that becomes available
    // later.
    if (text) _phraseDict.emplace(std::move(key), *text);
    return text;
}

}  // namespace Misc
