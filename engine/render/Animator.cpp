#include "engine/render/Animator.h"

#include "engine/core/Time.h"
#include "engine/render/CanvasWidgets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Animator::OnCreate() {
    renderer_ = Owner().GetComponent<SpriteRenderer>();
    image_ = Owner().GetComponent<CanvasImage>();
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
    // A clip on a canvas object shows on its image; a clip without frames only keeps time and events.
    if (CanvasImage* image = image_.Get()) {
        if (const Sprite* s = CurrentSprite(); s && *s) image->sprite = *s;
    }
}

}  // namespace engine
