#include "Environment/Parallax.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/render/Camera.h"

namespace Environment {
namespace {

// The camera follows in the late phase; the layers go after it so they never trail by a frame.
struct Layers {
    std::vector<Parallax*> live;
    engine::FrameHooks::HookId hook = 0;
};

Layers& L() {
    static Layers l;
    return l;
}

}  // namespace

void Parallax::OnCreate() {
    if (!material) material = Owner().GetComponent<engine::SpriteRenderer>();
}

void Parallax::OnEnable() {
    Layers& l = L();
    l.live.push_back(this);
    if (!l.hook)
        l.hook = engine::FrameHooks::Add(engine::FramePhase::LateUpdate, 100, "parallax", [] {
            for (Parallax* p : std::vector<Parallax*>(L().live))
                p->Follow();
        });
}

void Parallax::OnDisable() {
    Layers& l = L();
    l.live.erase(std::remove(l.live.begin(), l.live.end(), this), l.live.end());
    if (l.live.empty() && l.hook) {
        engine::FrameHooks::Remove(l.hook);
        l.hook = 0;
    }
}

void Parallax::Follow() {
    if (!cameraTransform)
        if (engine::Camera* cam = engine::Camera::Main()) cameraTransform = &cam->Owner();
    engine::GameObject* cam = cameraTransform.Get();
    if (!cam) return;
    engine::GameObject& self = Owner();
    const engine::Vec3 at = self.Position();
    const float dx = cam->Position().x - at.x;
    if (dx == 0) return;
    if (engine::SpriteRenderer* sr = material.Get()) {
        float u = sr->textureOffset.x + dx * parallaxSpeed;
        u -= std::floor(u);  // the picture repeats: only the fraction shows
        if (u >= 1) u = 0;   // a tiny negative step rounds up to a whole picture
        sr->textureOffset.x = u;
    }
    self.SetPosition({at.x + dx, at.y, at.z});
}

}  // namespace Environment
