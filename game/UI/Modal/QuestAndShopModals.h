#pragma once

namespace Core {
struct MainSceneParts;
}

namespace UI::Modal {

// The quest and shop modals of the main scene, each on its own object with its own document.
void AddQuestAndShopModalsToMainScene(Core::MainSceneParts& parts);

}  // namespace UI::Modal
