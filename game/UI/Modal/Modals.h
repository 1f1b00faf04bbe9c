#pragma once

namespace Core {
struct MainSceneParts;
}

namespace UI::Modal {

// The main scene's modals: one object each, with its own layout document, under one part. Each starts
// hidden and is reached through its instance.
void AddToMainScene(Core::MainSceneParts& parts);

}  // namespace UI::Modal
