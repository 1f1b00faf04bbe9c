#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

// The system clipboard through SDL. Without a video subsystem (headless runs) it keeps the text
// in the process, so copy and paste still pair up.
class Clipboard {
public:
    static void SetText(std::string_view text);
    static std::string GetText();
};

}  // namespace engine::ui
