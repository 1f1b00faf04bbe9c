/*
 * Runs the floating battle texts as tween sequences. Init or Begin sets the text and its starting
 * look, then NewSequence replaces any sequence still running and the tweens are chained on the new
 * one. The last step switches the object off; OnDisable then kills the sequence and restores alpha
 * and font size for the next use of the copy.
 */
#include "Effect/TextEffects.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Effect {

using engine::Tweens;
using engine::Vec3;

void TextEffectBase::OnCreate() {
    label_ = Owner().GetComponentInChildren<engine::WorldText>(true);
    if (engine::WorldText* t = label_.Get()) initTextSize = t->FontSize();
}

void TextEffectBase::OnDisable() {
    // The closing callback runs inside the sequence that is killed here. Moving it to a local
    // empties the member first and holds the sequence until Kill returns.
    if (sequence_) {
        auto running = std::move(sequence_);
        running->Kill();
    }
    if (engine::WorldText* t = label_.Get()) {
        t->SetAlpha(1);
        t->SetFontSize(initTextSize);
    }
}

engine::Sequence& TextEffectBase::NewSequence() {
    if (sequence_) sequence_->Kill();
    sequence_ = Tweens::NewSequence();
    sequence_->SetTarget(&Owner());
    return *sequence_;
}

void DamageText::Init(std::string_view damageText, engine::Vec2 endVal, bool isSkill, float scale) {
    engine::WorldText* text = Label();
    if (!text) return;
    text->outlineColor = isSkill ? skillColor : attackColor;
    text->SetText(damageText);
    finalFontSize = maxTextSize * scale;
    text->SetFontSize(initTextSize);
    engine::GameObject& self = Owner();
    // Jump and growth share the first 0.3 s, then come 0.2 s of rest and 0.5 s of fading: one
    // second in all.
    NewSequence()
        .Append(Tweens::Jump(self, {endVal.x, endVal.y, 0}, 0.4f, 1, 0.3f, true))
        .Join(Tweens::FontSize(*text, finalFontSize, 0.3f))
        .AppendInterval(0.2f)
        .Append(Tweens::Fade(*text, 0, 0.5f))
        .AppendCallback([&self] { self.SetActive(false); });
}

void FloatText::Init(std::string_view text, float startSize, float endSize) {
    engine::WorldText* label = Label();
    if (!label) return;
    label->SetText(text);
    engine::GameObject& self = Owner();
    // OnDisable does not restore the scale, so a reused copy needs it set here.
    self.SetLocalScale({startSize, startSize, startSize});
    NewSequence()
        .Append(Tweens::Jump(self, {0.5f, 1.2f, 0}, 0.2f, 1, 0.3f, true))
        .Join(Tweens::Scale(self, endSize, 0.3f))
        .Append(Tweens::Fade(*label, 0, 0.3f))
        .AppendCallback([&self] { self.SetActive(false); });
}

void TakeItemText::Begin(std::string_view moneyText, float scale) {
    engine::WorldText* text = Label();
    if (!text) return;
    text->SetText(moneyText);
    text->SetFontSize(initTextSize);
    engine::GameObject& self = Owner();
    // The rise ends at a point computed from here, so the object has to be in place before Begin.
    const Vec3 p = self.Position();
    // The fade starts at 0.8 s, when the rise ends, and is over at 1.3 s, when the object goes
    // off.
    NewSequence()
        .Append(Tweens::Move(self, {p.x, p.y + 2, p.z}, 0.8f))
        .Join(Tweens::FontSize(*text, maxTextSize * scale, 0.3f))
        .Insert(0.8f, Tweens::Fade(*text, 0, 0.5f))
        .InsertCallback(1.3f, [&self] { self.SetActive(false); });
}

void LvUpEffect::Begin(std::string_view text) {
    engine::WorldText* label = Label();
    if (!label) return;
    label->SetText(text);
    engine::GameObject& self = Owner();
    NewSequence()
        .Append(Tweens::ShakeScale(self, 2, {1, 1, 1}, 10, 90, true))
        .Append(Tweens::Fade(*label, 0, 0.5f))
        .AppendCallback([&self] { self.SetActive(false); });
}

}  // namespace Effect
