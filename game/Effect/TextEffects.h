#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace Effect {

// The floating texts over the battle field. Each finds its text when created, runs one tween sequence
// when started and switches its object off at the end, which frees the pooled copy. Switched off by
// anyone, it stops its sequence and puts the text's alpha (and font size) back, so the copy starts clean.
class TextEffectBase : public engine::Component {
protected:
    void OnCreate() override;
    void OnDisable() override;
    // A sequence bound to the object that ends by switching it off.
    engine::Sequence& NewSequence();
    engine::WorldText* Label() const { return label_.Get(); }

    float initTextSize = 0;

private:
    engine::Ref<engine::WorldText> label_;
    std::shared_ptr<engine::Sequence> sequence_;
};

// A hit's damage number: jumps away while it grows, waits, fades. Outlined in the skill colour for a skill
// hit, else the attack colour.
class DamageText : public TextEffectBase {
public:
    float maxTextSize = 6;
    engine::Color attackColor, skillColor;
    float finalFontSize = 0;

    void Init(std::string_view damageText, engine::Vec2 endVal, bool isSkill, float scale);
};

// A tap's floating text: jumps up and right while it scales from startSize to endSize, then fades.
class FloatText : public TextEffectBase {
public:
    void Init(std::string_view text, float startSize, float endSize);
};

// A pickup's text over the hero: rises while its font grows to maxTextSize × scale, then fades.
class TakeItemText : public TextEffectBase {
public:
    float maxTextSize = 5;

    void Begin(std::string_view moneyText, float scale);
};

// The level-up text: shakes in scale for two seconds, then fades.
class LvUpEffect : public TextEffectBase {
public:
    void Begin(std::string_view text);
};

}  // namespace Effect
