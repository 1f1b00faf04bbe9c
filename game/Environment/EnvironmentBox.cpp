/*
 * Collects the layers and tiles from the two boxes' children at creation, measures each tile's
 * ground, then moves tiles from one end of the queue to the other as the camera travels. The
 * tile-edge event and the late update both go through SwitchPlatformBox to LayGroundAround, which
 * does nothing when the ground already fits.
 */
#include "Environment/EnvironmentBox.h"

#include "Core/EventSystem/Events.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Environment {

using Core::EventSystem::Events;
using engine::GameObject;

void EnvironmentBox::OnCreate() {
    parallaxes.clear();
    if (GameObject* box = parallaxBox.Get()) {
        for (int i = 0; i < box->ChildCount(); ++i) {
            GameObject* layer = box->Child(i);
            Parallax* p = layer->GetComponent<Parallax>();
            if (!p) p = layer->AddComponent<Parallax>();
            p->SetParallaxSpeed(LayerSpeed(i));
            parallaxes.emplace_back(p);
        }
    }
    platformTransforms.clear();
    platformQueue.clear();
    platformWidthDict.clear();
    if (GameObject* box = platformBox.Get()) {
        for (int i = 0; i < box->ChildCount(); ++i) {
            GameObject* tile = box->Child(i);
            platformTransforms.emplace_back(tile);
            // The queue takes the child order, so the tiles must be placed from left to right.
            platformQueue.push_back(tile);
            // The tile's first ground picture gives its width and where it starts.
            float width = 0, left = 0;
            for (auto* sr : tile->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                width = sr->Size().x;
                if (width <= 0) continue;
                const engine::Vec3 p = sr->Owner().Position();
                // Relative to the tile, so it stays valid when the tile moves: a centred pivot and
                // width 10.8 at the tile's own position give -5.4.
                left = p.x - sr->sprite.pivotX * width - tile->Position().x;
                break;
            }
            platformWidthDict[tile] = width;
            platformLeft_[tile] = left;
        }
    }
}

void EnvironmentBox::OnEnable() {
    Events::OnEnterTileMapBound.Add(this, &EnvironmentBox::SwitchPlatformBox);
}

void EnvironmentBox::OnDisable() {
    Events::OnEnterTileMapBound.Remove(this, &EnvironmentBox::SwitchPlatformBox);
}

float EnvironmentBox::Width(const GameObject* tile) const {
    auto it = platformWidthDict.find(tile);
    return it == platformWidthDict.end() ? 0 : it->second;
}

float EnvironmentBox::Left(const GameObject* tile) const {
    auto it = platformLeft_.find(tile);
    // Uses the tile's present position, so it is right straight after a move; an unmeasured tile
    // counts from its origin.
    return tile->Position().x + (it == platformLeft_.end() ? 0 : it->second);
}

void EnvironmentBox::SwitchPlatformBox() {
    if (engine::Camera* cam = engine::Camera::Main()) LayGroundAround(cam->Owner().Position().x);
}

void EnvironmentBox::LayGroundAround(float x) {
    auto& q = platformQueue;
    if (q.size() < 2) return;
    // Three tiles give 1. Two give 0, so there the tile under the view is kept rearmost.
    const size_t middle = (q.size() - 1) / 2;
    // One tile per step toward the middle; bounded, so a view far off (a jump of the camera) never spins.
    for (size_t guard = 0; guard < 64 * q.size(); ++guard) {
        size_t under = 0;
        while (under + 1 < q.size() && x >= Left(q[under + 1])) ++under;
        if (x < Left(q.front())) under = 0;
        GameObject* first = q.front();
        GameObject* last = q.back();
        if (under > middle) {
            // The rearmost tile goes on in front, its ground starting where the last one's ends.
            const engine::Vec3 at = last->Position();
            // Taken off the target so that the ground's edge, not the tile's origin, meets the
            // last tile. With tiles at -10.8, 0 and 10.8, offset 0 and x = 11, the first goes to
            // 21.6, and the next pass finds x over the middle tile.
            const float offset = Left(first) - first->Position().x;
            q.pop_front();
            first->SetPosition({Left(last) + Width(last) - offset, at.y, at.z});
            q.push_back(first);
        } else if (under < middle || x < Left(first)) {
            // The mirror case. The test against the first tile's left edge matters with two tiles,
            // where under can't be less than middle.
            const engine::Vec3 at = first->Position();
            const float offset = Left(last) - last->Position().x;
            q.pop_back();
            last->SetPosition({Left(first) - Width(last) - offset, at.y, at.z});
            q.push_front(last);
        } else {
            return;
        }
    }
}

}  // namespace Environment
