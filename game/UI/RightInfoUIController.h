#pragma once

#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Element.h"
#include "engine/ui/TextElement.h"

// The diamond counter that slides in at the right edge on every diamond gain, counts up to the new
// total and slides out again showTime seconds later.
class RightInfoUIController : public engine::Component {
public:
    static constexpr std::string_view sliderShowUss = "rightInfoContainer__slider-show";

    float showTime = 2;
    engine::ui::Element* diamondSlider = nullptr;
    engine::ui::Label* diamondSliderText = nullptr;

    void ShowDiamond(int val);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountUp();
    static engine::Routine HideRoutine(RightInfoUIController* self);

    engine::WaitAwaiter showWait;
};
