#pragma once

#include <memory>
#include <string>

#include "engine/core/FrameHooks.h"
#include "engine/scene/Component.h"
#include "engine/text/TextBlock.h"

namespace spdlog::sinks {
template <typename Mutex>
class ringbuffer_sink;
}

// The developer console overlay: the last lines of the game's log, drawn over the bottom of the screen
// while the developer tool is on.
class DevConsole : public engine::Component {
public:
    static constexpr std::size_t lineCount = 8;

    DevConsole();
    ~DevConsole() override;

    // The lines shown now, oldest first, one per line.
    std::string Text() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();

    std::shared_ptr<spdlog::sinks::ringbuffer_sink<std::mutex>> sink_;
    engine::FrameHooks::HookId drawHook_ = 0;
    engine::text::TextBlock block_;
};
