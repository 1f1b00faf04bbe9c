/*
 * Uses the system clipboard while SDL video is up, and a process-wide string otherwise. SetText
 * writes that string in both cases, so GetText has something to fall back on.
 */
#include "engine/ui/Clipboard.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace engine::ui {
namespace {
std::string& Local() {
    static std::string text;
    return text;
}
}  // namespace

void Clipboard::SetText(std::string_view text) {
    Local() = std::string(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(Local().c_str()) != 0)
        spdlog::warn("ui: clipboard unavailable, keeping the text in the game: {}", SDL_GetError());
}

std::string Clipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        // SDL allocates this text, so SDL_free must release it after the copy.
        std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        if (text) return text.get();
    }
    return Local();
}

}  // namespace engine::ui
