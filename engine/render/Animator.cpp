#include "engine/render/Animator.h"

#include "engine/app/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Animator::OnCreate() {
    renderer_ = Owner().GetComponent<SpriteRenderer>();
}

void Animator::OnLateUpdate() {
    Advance(Time::DeltaTime(), [this] { return IsActiveAndEnabled() && !IsDestroying(); });
    ShowFrame();
}

void Animator::OnDisable() {
    Rewind();
    ShowFrame();
}

void Animator::ShowFrame() {
    if (!renderer_) renderer_ = Owner().GetComponent<SpriteRenderer>();
    if (SpriteRenderer* r = renderer_.Get()) {
        if (const Sprite* s = CurrentSprite()) r->sprite = *s;
    }
}

}  // namespace engine
