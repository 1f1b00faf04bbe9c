#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "Environment/Parallax.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Environment {

// The backdrop of the battle field: background layers that scroll at falling speeds and an endless ground
// of a few tiles that leapfrog around the view. The tile under the camera's centre is kept the middle one:
// when the view moves onto a tile further on, the rearmost tile goes in front; when the hero walks back,
// the foremost goes behind. The ground is laid out when the hero meets a tile edge and checked again after
// every frame's camera move, so no crossing, however often repeated, opens a hole in the view.
class EnvironmentBox : public engine::Component {
public:
    engine::Ref<engine::GameObject> parallaxBox, platformBox;
    std::vector<engine::Ref<Parallax>> parallaxes;
    std::vector<engine::Ref<engine::GameObject>> platformTransforms;
    // Rearmost first.
    std::deque<engine::GameObject*> platformQueue;
    std::unordered_map<const engine::GameObject*, float> platformWidthDict;

    // The layer speed by child index: 0.008, 0.006, ... 0 for the fifth.
    static float LayerSpeed(int index) { return 0.002f * static_cast<float>(4 - index); }

    void SwitchPlatformBox();
    // Lays the ground around a view centred at x.
    void LayGroundAround(float x);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override { SwitchPlatformBox(); }

private:
    // Left edge of a tile's ground, relative to its position.
    std::unordered_map<const engine::GameObject*, float> platformLeft_;
    float Left(const engine::GameObject* tile) const;
    float Width(const engine::GameObject* tile) const;
};

}  // namespace Environment
