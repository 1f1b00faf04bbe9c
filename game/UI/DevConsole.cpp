/*
 * Keeps the latest log lines in a ring buffer attached to the default spdlog logger and paints
 * them in a render hook. The buffer lives from constructor to destructor, while the hook exists
 * only between OnEnable and OnDisable, so lines are gathered even when nothing is drawn.
 */
#include "UI/DevConsole.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/app/App.h"

DevConsole::DevConsole() {
    // Listening from the scene's build on, so the console shows what happened before it was switched on.
    sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(lineCount);
    sink_->set_pattern("%H:%M:%S %l %v");
    spdlog::default_logger()->sinks().push_back(sink_);
}

DevConsole::~DevConsole() {
    // The default logger can already be gone at shutdown. Otherwise the sink is taken out, so the
    // logger does not go on feeding a buffer nobody reads.
    if (auto logger = spdlog::default_logger()) {
        auto& sinks = logger->sinks();
        std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(sink_));
    }
}

void DevConsole::OnCreate() {
    engine::text::TextStyle style;
    style.fontSize = 26;
    style.color = {220, 230, 220, 255};
    // Log lines are shown literally, so a tag inside a message does not turn into formatting.
    style.richText = false;
    block_.SetStyle(style);
}

void DevConsole::OnEnable() {
    drawHook_ = engine::FrameHooks::Add(engine::FramePhase::Render, 2001, "dev console", [this] { Draw(); });
}

void DevConsole::OnDisable() {
    if (drawHook_) engine::FrameHooks::Remove(drawHook_);
    // Zero means no hook, so a second disable removes nothing.
    drawHook_ = 0;
}

std::string DevConsole::Text() const {
    std::string text;
    for (const auto& line : sink_->last_formatted()) {
        if (!text.empty()) text += '\n';
        text += line;
        // Formatted lines end in a line break of their own. It is stripped here, so the joining
        // break above is the only one between two lines.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
    }
    return text;
}

void DevConsole::Draw() {
    auto* app = engine::App::Current();
    if (!app) return;
    const float width = static_cast<float>(app->Config().logicalWidth);
    const float height = static_cast<float>(app->Config().logicalHeight);
    block_.SetWidth(width - 32);
    block_.SetText(Text());
    if (block_.Text().empty()) return;
    const SDL_FPoint size = block_.Measure(width - 32);
    SDL_Renderer* renderer = app->Renderer();
    // Leaves 16 units around the text: with a height of 1080 and text 100 high, the panel starts
    // at 948 and the text at 964.
    const SDL_FRect back{0, height - size.y - 32, width, size.y + 32};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 170);
    SDL_RenderFillRectF(renderer, &back);
    block_.Draw(renderer, 16, height - size.y - 16);
}
