/*
 * Draws images and text into the screen rectangles the canvas hands over, and turns pointer events
 * and values into button looks, clicks and slider fills. A button never draws: it writes the tint
 * of a graphic on its own object, which that graphic applies at its next draw. A slider likewise
 * only moves the anchors of its fill rectangle, and the next layout pass resizes it.
 */
#include "engine/render/CanvasWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteBatch.h"
#include "engine/scene/GameObject.h"

namespace engine {

// --- CanvasImage ---

void CanvasImage::DrawOnScreen(SpriteBatch& batch, const SDL_FRect& screen, float) {
    const SDL_Color c = DrawColor();
    if (c.a == 0 || screen.w <= 0 || screen.h <= 0) return;
    SDL_FRect dst = screen;
    SDL_Rect src = sprite.rect;
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            // Source and destination shrink by the same fraction, so the picture is cropped, not
            // squashed: a 200 pixel wide sprite at 0.25 keeps 50 columns in a quarter of the
            // width.
            const int keep = static_cast<int>(std::lround(src.w * f));
            if (fillOrigin == 1) {
                src.x += src.w - keep;
                dst.x += dst.w * (1 - f);
            }
            src.w = keep;
            dst.w *= f;
        } else {
            const int keep = static_cast<int>(std::lround(src.h * f));
            if (fillOrigin == 0) {  // from the bottom: the rows at the bottom of the picture stay
                src.y += src.h - keep;
                dst.y += dst.h * (1 - f);
            }
            src.h = keep;
            dst.h *= f;
        }
    }
    if (const CanvasImage* cut = unmask.Get(); cut && cut->IsActiveAndEnabled()) {
        const float from = cut->type == Type::Filled ? std::clamp(cut->fillAmount, 0.0f, 1.0f) : 1.0f;
        // Leaves out the part on the left that the other image's fill amount covers, measured on
        // this image's full rectangle. At 0.25 and a width of 200, drawing starts 50 pixels in.
        const float left = screen.x + screen.w * from;
        if (left >= dst.x + dst.w) return;
        if (left > dst.x) {
            const float part = (left - dst.x) / dst.w;
            const int skip = static_cast<int>(std::lround(src.w * part));
            src.x += skip;
            src.w -= skip;
            dst.w -= left - dst.x;
            dst.x = left;
        }
    }
    SDL_Renderer* r = batch.Renderer();
    if (!sprite) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);
        return;
    }
    // Rounding can leave no source pixels at a small fill: 10 columns at 0.04 round to 0.
    if (src.w <= 0 || src.h <= 0) return;
    SDL_Texture* tex = batch.TextureOf(*sprite.image);
    // SDL keeps these on the texture, which other sprites may share, so they are set before every
    // copy.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyF(r, tex, &src, &dst);
}

// --- CanvasText ---

void CanvasText::DrawOnScreen(SpriteBatch& batch, const SDL_FRect& screen, float scale) {
    const SDL_Color c = DrawColor();
    if (text_.empty() || c.a == 0 || fontSize_ <= 0 || scale <= 0) return;
    const Vec2 at = AlignPoint(alignment);
    text::TextStyle style;
    style.fontSize = fontSize_ * scale;
    // The style stays opaque and alpha is passed to DrawAt, so a fade doesn't alter the style.
    style.color = {c.r, c.g, c.b, 255};
    style.bold = bold;
    style.align = at.x < 0.25f ? text::Align::Left : at.x > 0.75f ? text::Align::Right : text::Align::Center;
    style.wrap = wrap;
    style.outlineWidth = outlineWidth;
    style.outlineColor = outlineColor.ToSdl();
    block_.SetStyle(style);
    block_.SetText(text_);
    block_.SetWidth(wrap ? screen.w : 0);
    // AlignPoint measures y from the bottom and the screen from the top, hence 1 - at.y for both
    // the point and the block's own pivot.
    const SDL_FPoint point{screen.x + screen.w * at.x, screen.y + screen.h * (1 - at.y)};
    block_.DrawAt(batch.Renderer(), point, {at.x, 1 - at.y}, 1.0f, c.a / 255.0f);
}

// --- CanvasButton ---

void CanvasButton::SetInteractable(bool on) {
    interactable = on;
    ApplyTint();
}

void CanvasButton::ApplyTint() {
    auto* g = Owner().GetComponent<CanvasGraphic>();
    if (!g) return;
    // Disabled wins over pressed, and the pressed look needs the pointer to be inside, so dragging
    // off a held button restores its normal look and dragging back presses it again.
    g->tint = !interactable ? disabledTint : (pressed_ && inside_) ? pressedTint : Color{};
}

void CanvasButton::OnPointerDown(Vec2) {
    pressed_ = true;
    inside_ = true;
    ApplyTint();
}

void CanvasButton::OnPointerUp(Vec2) {
    pressed_ = false;
    ApplyTint();
}

void CanvasButton::OnPointerClick(Vec2) {
    if (!interactable || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

void CanvasButton::OnPointerEnter(Vec2) {
    inside_ = true;
    ApplyTint();
}

void CanvasButton::OnPointerExit(Vec2) {
    inside_ = false;
    ApplyTint();
}

void CanvasButton::OnDisable() {
    // Canvas::Send skips disabled components, so a release or exit during that time would not
    // reach the button and it would come back looking pressed.
    pressed_ = inside_ = false;
    if (auto* g = Owner().GetComponent<CanvasGraphic>()) g->tint = {};
}

// --- CanvasSlider ---

float CanvasSlider::NormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A reversed one works too: from 10 to 0,
    // the value 7.5 gives -2.5 / -10 = 0.25.
    return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void CanvasSlider::SetValueWithoutNotify(float value) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    value_ = value;
    UpdateFill();
}

void CanvasSlider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compares the stored values, so with wholeNumbers a move from 3 to 3.2 rounds back to 3 and
    // notifies nobody.
    if (value_ != before && onValueChanged) onValueChanged(value_);
}

void CanvasSlider::UpdateFill() {
    if (RectTransform* fill = fillRect.Get()) {
        // Only the x anchors change, so the fill grows from the left edge of its parent and keeps
        // its vertical layout.
        fill->anchorMin = {0, fill->anchorMin.y};
        fill->anchorMax = {NormalizedValue(), fill->anchorMax.y};
    }
}

}  // namespace engine
