/*
 * Blinks a label with one reusable fade tween whose complete and rewind callbacks restart each
 * other while the label is active.
 */
#include "Player/TipText.h"

#include "engine/render/CanvasWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Player {

void TipText::OnStart() {
    if (!textUI) return;
    // The label's own object blinks; this manager stays on to drive it.
    textUI->Owner().SetActive(false);
    fade = engine::Tweens::Fade(*textUI, 0, 0.5f);
    // Completion must not destroy the tween, because it is replayed backwards and forwards.
    fade->SetAutoKill(false);
    engine::Ref<TipText> self(this);
    fade->OnComplete([self] {
        if (self && self->textUI && self->textUI->Owner().ActiveSelf()) self->fade->PlayBackwards();
    });
    fade->OnRewind([self] {
        if (self && self->textUI && self->textUI->Owner().ActiveSelf()) self->fade->PlayForward();
    });
    fade->Pause();
}

void TipText::Show() {
    if (!textUI) return;
    if (fade) fade->PlayForward();
    textUI->Owner().SetActive(true);
}

void TipText::Close() {
    // Hiding the label is what stops the blinking: the next callback finds it inactive and
    // restarts nothing.
    if (textUI) textUI->Owner().SetActive(false);
}

}  // namespace Player
