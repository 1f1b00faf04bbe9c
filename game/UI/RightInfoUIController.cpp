/*
 * Shows diamond gains by driving a style class and a number tween on one slider. A gain event puts
 * the old total in the label and adds the class; the end of the style transition starts the
 * count-up, whose completion starts the routine that removes the class. The label's text is itself
 * the state from which the next count-up begins.
 */
#include "UI/RightInfoUIController.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "UI/Const/SpriteText.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIDocument.h"

using Core::EventSystem::Events;

void RightInfoUIController::OnCreate() {
    // The wait is built once from showTime, so a later change of showTime has no effect on it.
    showWait = engine::WaitSeconds(showTime);
    auto* document = Owner().GetComponent<engine::ui::UIDocument>();
    if (!document) throw std::runtime_error("RightInfoUIController: no layout document on its object");
    engine::ui::Element* container = document->Root().Q("RightInfoContainer");
    diamondSlider = container ? container->Q("DiamondSlider") : nullptr;
    diamondSliderText = diamondSlider ? diamondSlider->Q<engine::ui::Label>("SliderText") : nullptr;
    auto* prefix = diamondSlider ? diamondSlider->Q<engine::ui::Label>("SliderTextPrefix") : nullptr;
    if (!diamondSliderText || !prefix)
        throw std::runtime_error("ui/MainSceneScreen.xml lacks the diamond slider or its labels");
    prefix->SetText(UI::Const::SpriteText::Diamond);
    // CountUp parses this text as a number, so the label must hold one from the start.
    diamondSliderText->SetText("0");
    diamondSlider->onTransitionEnd.Add([this](const engine::ui::TransitionEndEvent&) { CountUp(); });
}

void RightInfoUIController::OnEnable() { Events::OnDiamondIncrease.Add(this, &RightInfoUIController::ShowDiamond); }

void RightInfoUIController::OnDisable() {
    Events::OnDiamondIncrease.Remove(this, &RightInfoUIController::ShowDiamond);
    // A count-up must not outlive the labels it writes.
    engine::Tweens::Kill(*this);
}

// Expects the balance to include the gain already: with 150 diamonds after a gain of 50 the label
// starts at 100. If the slider is already out, adding the class would start no transition, so the
// count-up is started directly from the number on show.
void RightInfoUIController::ShowDiamond(int val) {
    if (diamondSlider->HasClass(sliderShowUss)) {
        CountUp();
        return;
    }
    diamondSliderText->SetText(std::to_string(Data::GameData::Player().Diamond - val));
    diamondSlider->AddClass(sliderShowUss);
}

void RightInfoUIController::CountUp() {
    const double from = std::stod(diamondSliderText->Text());
    const double to = Data::GameData::Player().Diamond;
    engine::ui::Label* label = diamondSliderText;
    // The tween yields fractions; rounding keeps the label whole and parseable.
    auto tween = engine::Tweens::Number(from, to, 0.3f, [label](double v) {
        label->SetText(std::to_string(static_cast<long long>(std::llround(v))));
    });
    // The target is what lets Kill in OnDisable find this tween.
    tween->SetTarget(this);
    tween->OnComplete([this] { StartRoutine(HideRoutine(this)); });
}

engine::Routine RightInfoUIController::HideRoutine(RightInfoUIController* self) {
    co_await self->showWait;
    self->diamondSlider->RemoveClass(sliderShowUss);
}
