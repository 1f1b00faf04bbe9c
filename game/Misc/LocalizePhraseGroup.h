#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Misc {

// The phrases of one key group, "<group>/<name>" with the name known only at run time. Texts
// found are cached for the process; a missing or blank one is asked for again next time.
class LocalizePhraseGroup {
public:
    LocalizePhraseGroup(std::string groupName) : _groupName(std::move(groupName)) {}
    LocalizePhraseGroup(const char* groupName) : _groupName(groupName) {}

    const std::string& GroupName() const { return _groupName; }
    std::optional<std::string> Translate(std::string_view name);

private:
    std::string _groupName;
    std::unordered_map<std::string, std::string> _phraseDict;
};

}  // namespace Misc
