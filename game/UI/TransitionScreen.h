#pragma once

#include <optional>
#include <string_view>

#include "Core/EventSystem/GameEvent.h"
#include "UI/Library/PendingHide.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextElement.h"

namespace engine {
class GameObject;
}

// The full-screen overlay over a scene change. The fades are the style sheet's transitions of
// "Background" between its plain and its "fade" (covered) state; this component only switches the
// class and waits for the change to finish.
//
// A scene starts covered, as the previous one ended, so the fade-out that the scene's loading
// raises always has a transition to finish and leaves no handler behind.
class TransitionScreen : public engine::Component {
public:
    static constexpr const char* kDocument = "TransitionScreen";
    static constexpr std::string_view fadeUss = "fade";

    // loadingSucceeded: the scene loader's "loading succeeded" list, on which the overlay fades out
    // while this component is enabled.
    explicit TransitionScreen(Core::EventSystem::GameEvent<>* loadingSucceeded = nullptr)
        : loadingSucceeded(loadingSucceeded) {}

    // Scene set-up: adds the "TransitionScreen" document (above every other) and this component.
    static TransitionScreen* AddTo(engine::GameObject& owner,
                                   Core::EventSystem::GameEvent<>* loadingSucceeded, int sortOrder = 1000);

    // Raised once per fade-in, after the screen is covered.
    Core::EventSystem::GameEvent<> FadeInComplete;

    void SetLoadingSucceeded(Core::EventSystem::GameEvent<>* list);

    // With a text (an empty one too) shows it instead of the loading label.
    void FadeIn(std::optional<std::string_view> showText);
    void FadeOut();

    engine::ui::Element& RootElement() const { return *rootElement; }
    engine::ui::Element& Background() const { return *background; }
    engine::ui::Label& LoadTextLabel() const { return *loadTextLabel; }
    engine::ui::Label& ShowTextLabel() const { return *showTextLabel; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CompleteFadeIn(std::uint64_t fade);

    Core::EventSystem::GameEvent<>* loadingSucceeded;
    engine::ui::Element* rootElement = nullptr;
    engine::ui::Element* background = nullptr;
    engine::ui::Label* loadTextLabel = nullptr;
    engine::ui::Label* showTextLabel = nullptr;
    Tolvane::UI::Library::PendingHide fadeOutDone_;
    std::uint64_t fade_ = 0;  // the fade-in under way; 0 when none waits
    std::uint64_t lastFade_ = 0;
    engine::ui::Signal<const engine::ui::TransitionEndEvent&>::Id endHandler_ = 0;
};
