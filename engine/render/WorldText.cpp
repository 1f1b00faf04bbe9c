/*
 * Draws a string at its object's position through a text block, which gets the style and text at
 * each draw and a scale that turns raster pixels into screen pixels.
 */
#include "engine/render/WorldText.h"

#include <cmath>

#include "engine/render/CameraView.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/GameObject.h"

namespace engine {

void WorldText::OnDisable() {
    Hide();
    block_.ReleaseTexture();
}

void WorldText::Draw(SpriteBatch& batch, const CameraView& view) {
    if (text_.empty() || color.a <= 0 || fontSize_ <= 0) return;
    text::TextStyle style;
    style.fontSize = kRasterPixels;
    const SDL_Color c = color.ToSdl();
    // Glyphs stay opaque here; the alpha goes to DrawAt instead, so a fade leaves the style
    // unchanged.
    style.color = {c.r, c.g, c.b, 255};
    style.bold = bold;
    style.align = text::Align::Center;
    style.wrap = false;
    style.outlineWidth = outlineWidth;
    style.outlineColor = outlineColor.ToSdl();
    block_.SetStyle(style);
    block_.SetText(text_);

    const Vec3 p = Owner().Position();
    // Size 6 at scale 1 and 100 pixels per unit gives 6 * 0.1 * 100 / 64, about 0.94.
    const float scale =
        fontSize_ * kUnitsPerPoint * std::abs(Owner().LossyScale().y) * view.PixelsPerUnit() / kRasterPixels;
    SDL_FPoint at;
    view.WorldToScreen(p.x, p.y, at.x, at.y);
    block_.DrawAt(batch.Renderer(), at, {pivot.x, 1.0f - pivot.y}, scale, color.a);
}

}  // namespace engine
