#pragma once

#include "engine/core/SdlHandles.h"
#include "engine/text/TextLayout.h"

#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

class TextSystem;

// One piece of text on screen: a UI label or a world text. Layout and texture are rebuilt only when the text,
// the style or the width changes, so drawing an unchanged block is one texture copy.
// SDL frees a renderer's textures with it: whoever destroys a renderer calls ReleaseTextures(renderer) first.
// A block keeps a pointer to its TextSystem, which must outlive it.
class TextBlock {
public:
    explicit TextBlock(TextSystem* system = nullptr);  // null: TextSystem::Shared()
    ~TextBlock();
    TextBlock(TextBlock&&) noexcept;
    TextBlock& operator=(TextBlock&&) noexcept;

    void SetText(std::string_view text);
    void SetStyle(const TextStyle& style);
    // The layout width: lines wrap at it (when the style wraps) and align within it; <= 0 is unbounded.
    void SetWidth(float width);

    const std::string& Text() const { return text_; }
    const TextStyle& Style() const { return style_; }
    float Width() const { return width_; }

    // The size the text takes at `width` (the widest line and the total height), without touching the
    // block's own layout; the last few widths asked for are remembered.
    SDL_FPoint Measure(float width);
    // The layout at the block's width.
    const TextLayout& Layout();

    // Draws the layout box with its top-left corner at (x, y), grown by `scale` from that corner, with the
    // texture's alpha multiplied by `alpha`.
    void Draw(SDL_Renderer* renderer, float x, float y, float scale = 1.f, float alpha = 1.f);
    // Draws with the point `pivot` of the box (0..1 on each axis; {0.5, 0.5} is the centre) at `at`.
    void DrawAt(SDL_Renderer* renderer, SDL_FPoint at, SDL_FPoint pivot, float scale = 1.f,
                float alpha = 1.f);
    // The texture for `renderer` (rebuilt if needed; null for an empty box) and how far it reaches past the
    // layout box on each side (the outline).
    SDL_Texture* Texture(SDL_Renderer* renderer);
    int TexturePadding() const { return style_.outlineWidth > 0 ? style_.outlineWidth : 0; }
    void ReleaseTexture();
    // Drops every block's texture made on `renderer`; they are remade if drawn again.
    static void ReleaseTextures(SDL_Renderer* renderer);

    // How often the block has been laid out and rasterised: the cost an unchanged block doesn't pay.
    std::uint64_t LayoutCount() const { return layoutCount_; }
    std::uint64_t RasterCount() const { return rasterCount_; }

private:
    struct Measured {
        float width = 0;
        SDL_FPoint size{};
    };

    TextLayout Build(float width);
    void Invalidate();
    void Link();
    void Unlink();

    TextSystem* system_;
    std::string text_;
    TextStyle style_;
    float width_ = 0;
    std::optional<TextLayout> layout_;
    Measured measured_[4];
    int measuredCount_ = 0;
    int measuredNext_ = 0;
    TexturePtr texture_;
    SDL_Renderer* textureOwner_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    std::uint64_t layoutCount_ = 0;
    std::uint64_t rasterCount_ = 0;
    TextBlock* prev_ = nullptr;
    TextBlock* next_ = nullptr;
};

}  // namespace engine::text
