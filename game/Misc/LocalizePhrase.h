#pragma once

#include <optional>
#include <string>

namespace Misc {

// One fixed phrase key. Looked up on every call; never cached.
class LocalizePhrase {
public:
    LocalizePhrase(std::string name) : _name(std::move(name)) {}
    LocalizePhrase(const char* name) : _name(name) {}

    const std::string& Name() const { return _name; }
    // A fixed text that overrides the lookup; the game never sets one.
    void SetTranslateText(std::optional<std::string> text) { _translateText = std::move(text); }

    std::optional<std::string> Translate() const;

private:
    std::string _name;
    std::optional<std::string> _translateText;
};

}  // namespace Misc
