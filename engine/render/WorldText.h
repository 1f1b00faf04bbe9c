#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/text/TextBlock.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

// Text placed in the world (damage numbers, pickup texts): rich text with inline <sprite=N> icons, an
// outline, a size and an alpha. The text is rasterised once at a fixed pixel size and scaled when drawn,
// so size and alpha tweens cost no new rasterising.
class WorldText : public Component, public Drawable, public IAlphaTarget, public IFontSizeTarget {
public:
    // World units per font-size point: a size of 6 gives a line about 0.6 units high.
    static constexpr float kUnitsPerPoint = 0.1f;
    static constexpr float kRasterPixels = 64;

    Color color;
    Color outlineColor{0, 0, 0, 1};
    // Outline thickness in pixels of the rasterised text (kRasterPixels high).
    int outlineWidth = 0;
    bool bold = false;
    // Point of the text box placed at the object's position: (0, 0) bottom left, (1, 1) top right.
    Vec2 pivot{0.5f, 0.5f};

    void SetText(std::string_view text) { text_ = text; }
    const std::string& Text() const { return text_; }
    float FontSize() const override { return fontSize_; }
    void SetFontSize(float size) override { fontSize_ = size; }
    float Alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    void Draw(SpriteBatch& batch, const CameraView& view) override;
    void ReleaseTextures() override { block_.ReleaseTexture(); }

protected:
    void OnEnable() override { Show(); }
    void OnDisable() override;

private:
    std::string text_;
    float fontSize_ = 6;
    text::TextBlock block_;
};

}  // namespace engine
