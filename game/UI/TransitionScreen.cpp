/*
 * Covers the screen for a scene change and uncovers it again by adding or removing one style class
 * and waiting for the transition. FadeIn can be completed by two signals, and a fade number makes
 * sure that only the first of them raises FadeInComplete. FadeOut runs from the loading event
 * while the component is enabled, and hides the root once the transition is over.
 */
#include "UI/TransitionScreen.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIDocument.h"

TransitionScreen* TransitionScreen::AddTo(engine::GameObject& owner,
                                          Core::EventSystem::GameEvent<>* loadingSucceeded, int sortOrder) {
    // The document goes on first because OnCreate looks for it on the same object and throws
    // without it.
    owner.AddComponent<engine::ui::UIDocument>(kDocument, sortOrder);
    return owner.AddComponent<TransitionScreen>(loadingSucceeded);
}

void TransitionScreen::SetLoadingSucceeded(Core::EventSystem::GameEvent<>* list) {
    // OnDisable unsubscribes from whatever the pointer names, so it has to run before the pointer
    // changes.
    if (IsActiveAndEnabled()) OnDisable();
    loadingSucceeded = list;
    if (IsActiveAndEnabled()) OnEnable();
}

void TransitionScreen::OnCreate() {
    auto* document = Owner().GetComponent<engine::ui::UIDocument>();
    if (!document) throw std::runtime_error("TransitionScreen: no layout document on its object");
    rootElement = &document->Root();
    background = rootElement->Q("Background");
    loadTextLabel = background ? background->Q<engine::ui::Label>("LoadTxt") : nullptr;
    showTextLabel = background ? background->Q<engine::ui::Label>("ShowTxt") : nullptr;
    if (!background || !loadTextLabel || !showTextLabel)
        throw std::runtime_error("ui/TransitionScreen.xml lacks \"Background\", \"LoadTxt\" or \"ShowTxt\"");
    rootElement->SetVisible(true);
    background->AddClass(fadeUss);
}

void TransitionScreen::OnEnable() {
    if (loadingSucceeded) loadingSucceeded->Add(this, &TransitionScreen::FadeOut);
}

void TransitionScreen::OnDisable() {
    if (loadingSucceeded) loadingSucceeded->Remove(this, &TransitionScreen::FadeOut);
}

void TransitionScreen::FadeIn(std::optional<std::string_view> showText) {
    loadTextLabel->SetVisible(!showText);
    showTextLabel->SetVisible(showText.has_value());
    if (showText) showTextLabel->SetText(*showText);
    // A hide still pending from an earlier FadeOut would otherwise make the root invisible during
    // this fade-in.
    fadeOutDone_.Cancel();
    rootElement->SetVisible(true);
    background->AddClass(fadeUss);

    // Numbers start at 1 and are not reused, so a late callback of fade 1 cannot complete fade 2.
    const std::uint64_t fade = fade_ = ++lastFade_;
    const engine::Ref<TransitionScreen> life(this);
    if (endHandler_) background->onTransitionEnd.Remove(endHandler_);
    // The first property to finish completes the fade-in; with nothing to animate it completes now.
    endHandler_ = background->onTransitionEnd.Add([life, fade](const engine::ui::TransitionEndEvent&) {
        if (auto* self = life.Get()) self->CompleteFadeIn(fade);
    });
    background->AfterTransitions([life, fade] {
        if (auto* self = life.Get()) self->CompleteFadeIn(fade);
    });
}

void TransitionScreen::CompleteFadeIn(std::uint64_t fade) {
    if (fade != fade_) return;
    // Cleared before the event is raised: the second signal finds no match, and a handler may
    // start a new FadeIn without its number being wiped.
    fade_ = 0;
    if (endHandler_) background->onTransitionEnd.Remove(endHandler_);
    endHandler_ = 0;
    FadeInComplete.Invoke();
}

void TransitionScreen::FadeOut() {
    // Uncovering only means something when covered: otherwise no transition runs and the root
    // keeps its visibility.
    if (!background->HasClass(fadeUss)) return;
    background->RemoveClass(fadeUss);
    // Drops a fade-in still under way, so its late callbacks no longer raise FadeInComplete.
    fade_ = 0;
    fadeOutDone_.After(*background, [this] { rootElement->SetVisible(false); });
}
