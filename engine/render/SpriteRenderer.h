#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

// Draws a sprite at its object's world placement, tinted by color. textureOffset scrolls the picture
// inside the sprite's rectangle with wrap-around (in fractions of the sprite), for parallax layers.
class SpriteRenderer : public Component, public Drawable, public IAlphaTarget {
public:
    Sprite sprite;
    Color color;
    bool flipX = false, flipY = false;
    Vec2 textureOffset;

    float Alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    // World size of the drawn sprite, scale included.
    Vec2 Size() const;

    void Draw(SpriteBatch& batch, const CameraView& view) override;

protected:
    void OnEnable() override { Show(); }
    void OnDisable() override { Hide(); }
};

}  // namespace engine
