/*
 * Keeps one text system in a function-local pointer, built by the first Shared call and rebuilt by
 * the next one after ResetShared, which leaves references handed out earlier dangling.
 */
#include "engine/text/TextSystem.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace engine::text {
namespace {

std::unique_ptr<TextSystem>& SharedStorage() {
    static std::unique_ptr<TextSystem> shared;
    return shared;
}

}  // namespace

TextSystem::TextSystem(std::string_view fontPattern) : fonts_(fontPattern) {}

const IconAtlas* TextSystem::Icons() {
    if (!icons_ && !iconsTried_) {
        // Set before loading, so a failed load is neither retried nor logged again.
        iconsTried_ = true;
        try {
            icons_ = IconAtlas::Load();
        } catch (const std::exception& e) {
            spdlog::error("text: no icons for sprite tags: {}", e.what());
        }
    }
    return icons_ ? &*icons_ : nullptr;
}

void TextSystem::SetIcons(std::optional<IconAtlas> icons) {
    icons_ = std::move(icons);
    // An empty value counts as tried too: Icons then returns null without loading.
    iconsTried_ = true;
}

TextSystem& TextSystem::Shared() {
    auto& shared = SharedStorage();
    if (!shared) shared = std::make_unique<TextSystem>();
    return *shared;
}

void TextSystem::ResetShared() {
    SharedStorage().reset();
}

}  // namespace engine::text
