/*
 * Measures and draws an element's text through a lazily made TextBlock. Changes to text or style
 * don't lay anything out at once: they drop the remembered sizes, and the next measure or draw
 * copies the computed style into the block and asks it for what it needs. Drawing places the
 * block's texture as a transformed quad in the content box.
 */
#include "engine/ui/TextElement.h"

#include <cmath>

#include "engine/text/TextBlock.h"
#include "engine/ui/Panel.h"

namespace engine::ui {

TextElement::TextElement() = default;
// Defined here because the header only forward-declares TextBlock, and unique_ptr needs the
// complete type to delete it.
TextElement::~TextElement() = default;

void TextElement::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    // Without a block there is nothing to update; Block() hands over text_ when it makes one.
    if (block_) block_->SetText(text_);
    ClearMeasures();
    MarkLayoutDirty();
}

void TextElement::SetRichText(bool rich) {
    if (rich == richText_) return;
    // Not sent to the block here; SyncStyle passes it on at the next measure or draw.
    richText_ = rich;
    ClearMeasures();
    MarkLayoutDirty();
}

void TextElement::ApplyAttributes(const Attributes& a) {
    if (auto t = a.Get("text")) SetText(*t);
    SetRichText(a.GetBool("enable-rich-text", richText_));
}

engine::text::TextBlock& TextElement::Block() {
    if (!block_) {
        block_ = std::make_unique<engine::text::TextBlock>();
        block_->SetText(text_);
    }
    return *block_;
}

void TextElement::SyncStyle() {
    const ComputedStyle& s = Computed();
    engine::text::TextStyle style;
    style.fontSize = s.fontSize;
    style.color = s.color.ToSdl();
    style.bold = s.bold;
    style.italic = s.italic;
    style.align = s.textAlign == TextAlign::Center  ? engine::text::Align::Center
                  : s.textAlign == TextAlign::Right ? engine::text::Align::Right
                                                    : engine::text::Align::Left;
    style.wrap = s.whiteSpace == WhiteSpace::Normal;
    style.richText = richText_;
    style.outlineWidth = static_cast<int>(std::lround(s.textOutlineWidth));
    style.outlineColor = s.textOutlineColor.ToSdl();
    auto& block = Block();
    // Colour alone does not move the text.
    const auto& old = block.Style();
    // Must run before SetStyle, which replaces the values compared here. The outline's colour is
    // left out like the text's, but its width counts because it changes the size.
    if (old.fontSize != style.fontSize || old.bold != style.bold || old.italic != style.italic ||
        old.wrap != style.wrap || old.richText != style.richText || old.outlineWidth != style.outlineWidth ||
        old.align != style.align)
        ClearMeasures();
    block.SetStyle(style);
}

bool TextElement::MeasureContent(float maxWidth, float, float& width, float& height) {
    if (text_.empty()) {
        // Returning false leaves width and height unset: an element with children but no text has
        // no text size to report.
        if (ChildCount() > 0) return false;
        width = height = 0;
        return true;
    }
    SyncStyle();
    auto& block = Block();
    const auto before = block.LayoutCount();
    // Returns by value, so natural stays valid when a second call grows or overwrites measures_.
    // Once eight widths are held, new ones replace slots in turn.
    auto measure = [&](float w) {
        for (const auto& m : measures_)
            if (m.maxWidth == w) return m;
        const SDL_FPoint size = block.Measure(w);
        Measured m{w, size.x, size.y};
        if (measures_.size() < 8)
            measures_.push_back(m);
        else
            measures_[nextMeasure_++ % 8] = m;
        return m;
    };
    const Measured natural = measure(0);
    Measured m = natural;
    // Width 0 above means unbounded. With a natural width of 120, a limit of 200 or NaN reuses
    // that size, while 80 needs a second, wrapped measure.
    if (!std::isnan(maxWidth) && maxWidth > 0 && maxWidth < natural.width) m = measure(maxWidth);
    // Counts only layouts the block really did; sizes found in measures_ add nothing.
    if (GetPanel()) GetPanel()->MutableStats().textMeasures += block.LayoutCount() - before;
    width = m.width;
    height = m.height;
    return true;
}

void TextElement::ReleaseTexture() {
    if (block_) block_->ReleaseTexture();
}

void TextElement::DrawText(SDL_Renderer* renderer, const Affine2D& t, float opacity) {
    if (text_.empty() || opacity <= 0) return;
    const ComputedStyle& s = Computed();
    // Sides are indexed top 0, right 1, bottom 2, left 3. Padding on all four resolves against the
    // width, as in CSS.
    const float left = s.border[3] + s.padding[3].Resolve(Width());
    const float top = s.border[0] + s.padding[0].Resolve(Width());
    const float right = s.border[1] + s.padding[1].Resolve(Width());
    const float bottom = s.border[2] + s.padding[2].Resolve(Width());
    const float cx = std::isnan(left) ? 0 : left, cy = std::isnan(top) ? 0 : top;
    // NaN insets count as 0. For example, width 200 with left 12 and right 8 leaves 180 for the
    // text.
    const float cw = Width() - cx - (std::isnan(right) ? 0 : right);
    const float ch = Height() - cy - (std::isnan(bottom) ? 0 : bottom);
    SyncStyle();
    auto& block = Block();
    const auto before = block.LayoutCount();
    // Style and width must be set before the layout and texture are requested, as both depend on
    // them.
    block.SetWidth(cw);
    const float textH = static_cast<float>(block.Layout().height);
    SDL_Texture* tex = block.Texture(renderer);
    if (GetPanel()) GetPanel()->MutableStats().textMeasures += block.LayoutCount() - before;
    if (!tex) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float pad = static_cast<float>(block.TexturePadding());
    float y = cy;
    // With a box 40 high and text 20 high, y moves down by 10. Text taller than the box gives a
    // negative offset and sticks out equally at both ends.
    if (s.verticalAlign == VerticalAlign::Middle) y += (ch - textH) / 2;
    if (s.verticalAlign == VerticalAlign::Bottom) y += ch - textH;
    // Shifting by the padding puts the text, not the texture's margin, at the content corner: cx
    // 12 and pad 3 start the quad at 9. Its size is the texture's, so the text isn't stretched.
    const float x0 = cx - pad, y0 = y - pad, x1 = x0 + static_cast<float>(tw),
                y1 = y0 + static_cast<float>(th);
    // White keeps the texture's own colours; only alpha carries the opacity, so 0.5 becomes 128.
    const SDL_Color color{255, 255, 255,
                          static_cast<Uint8>(std::lround(std::clamp(opacity, 0.f, 1.f) * 255.f))};
    auto at = [&](float x, float y, float u, float v) {
        const Vec2 p = t.Apply({x, y});
        return SDL_Vertex{{p.x, p.y}, color, {u, v}};
    };
    // Two triangles share the diagonal from corner 0 to corner 2. Transforming each corner lets
    // the text rotate or skew with the element.
    const SDL_Vertex verts[4] = {at(x0, y0, 0, 0), at(x1, y0, 1, 0), at(x1, y1, 1, 1), at(x0, y1, 0, 1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer, tex, verts, 4, idx, 6);
}

}  // namespace engine::ui
