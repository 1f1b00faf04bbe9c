/*
 * Turns the owner's world placement and the component's own tint, flips and texture offset into
 * one SpriteDraw for the batch to render through the camera view.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/SpriteBatch.h"
#include "engine/scene/GameObject.h"

namespace engine {

Vec2 SpriteRenderer::Size() const {
    const Vec3 s = Owner().LossyScale();
    return {sprite.WorldWidth() * std::abs(s.x), sprite.WorldHeight() * std::abs(s.y)};
}

void SpriteRenderer::Draw(SpriteBatch& batch, const CameraView& view) {
    if (!sprite || color.a <= 0) return;
    const Vec3 p = Owner().Position();
    const Vec3 s = Owner().LossyScale();
    SpriteDraw d;
    d.sprite = &sprite;
    d.x = p.x;
    d.y = p.y;
    d.rotation = Owner().Rotation();
    // A flip negates the scale, so flipX on an object already mirrored by scale -1 gives +1.
    d.scaleX = flipX ? -s.x : s.x;
    d.scaleY = flipY ? -s.y : s.y;
    d.color = color.ToSdl();
    d.offsetU = textureOffset.x;
    d.offsetV = textureOffset.y;
    batch.Draw(view, d);
}

}  // namespace engine
