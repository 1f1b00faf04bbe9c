/*
 * Keeps the enabled cameras in the order they were enabled and combines the owner's position, the
 * shake offset and the viewport into one view for drawing and point conversion. Each late update
 * moves the owner toward its target, then advances the shake, whose offset is never written into
 * the position.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
struct Cameras {
    std::vector<Camera*> enabled;
    // Lets a camera disabled after this static list is destroyed return early instead of touching
    // a dead vector.
    ~Cameras() { shutDown = true; }
    static inline bool shutDown = false;
};

std::vector<Camera*>& EnabledCameras() {
    static Cameras cameras;
    return cameras.enabled;
}
}  // namespace

Camera* Camera::Main() {
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    if (Cameras::shutDown) return;
    auto& v = EnabledCameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    shake_.Stop();
}

void Camera::SetViewport(int width, int height) {
    if (width > 0 && height > 0) {
        viewportWidth_ = width;
        viewportHeight_ = height;
    }
}

CameraView Camera::View() const {
    const Vec3 p = Owner().Position();
    CameraView v;
    v.centerX = p.x + shake_.OffsetX();
    v.centerY = p.y + shake_.OffsetY();
    v.orthographicSize = orthographicSize;
    v.viewportWidth = viewportWidth_;
    v.viewportHeight = viewportHeight_;
    return v;
}

void Camera::OnLateUpdate() {
    const float dt = Time::DeltaTime();
    if (GameObject* t = target_.Get()) {
        Vec3 p = Owner().Position();
        // With screenX 0.25 and a view 10 units wide, the camera aims 2.5 units right of the
        // target.
        const float goal = t->Position().x + (0.5f - screenX) * View().WorldWidth();
        if (followDamping <= 0) {
            p.x = goal;
        } else {
            // The exponential keeps the pace independent of frame rate; after followDamping
            // seconds about 5% of the gap remains, since exp(-3) is roughly 0.05.
            p.x += (goal - p.x) * (1.0f - std::exp(-dt * 3.0f / followDamping));
        }
        Owner().SetPosition(p);
    }
    shake_.Update(dt);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec3 w;
    View().ScreenToWorld(screen.x, screen.y, w.x, w.y);
    return w;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s;
    View().WorldToScreen(world.x, world.y, s.x, s.y);
    return s;
}

}  // namespace engine
