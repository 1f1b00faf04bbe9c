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
    if (!renderer_) renderer_ = Owner().GetComponent<SpriteRenderer>();
    if (renderer_) {
        if (const Sprite* s = CurrentSprite()) renderer_->sprite = *s;
    }
}

}  // namespace engine
