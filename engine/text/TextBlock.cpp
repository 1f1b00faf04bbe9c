/*
 * Keeps a text with its style and width, and turns them on demand into a layout, then a texture
 * that is drawn with one copy. The setters only drop cached results; Layout() and Texture() build
 * them again when next asked. Blocks also form a doubly linked list that ReleaseTextures() walks
 * to free the textures of one renderer. The list has no lock, so blocks must not be created or
 * destroyed on two threads at once.
 */
#include "engine/text/TextBlock.h"

#include "engine/text/TextRaster.h"
#include "engine/text/TextSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine::text {

namespace {

// Every live block, so a renderer about to go can take its textures with it. A plain pointer is never
// destroyed, so blocks owned by other static objects can still unlink themselves at exit.
TextBlock* firstBlock = nullptr;

}  // namespace

void TextBlock::Link() {
    prev_ = nullptr;
    next_ = firstBlock;
    if (next_) next_->prev_ = this;
    firstBlock = this;
}

// A block with no prev_ is taken for the head of the list, so this must only run on a linked
// block: on another it would set firstBlock to null and lose the rest.
void TextBlock::Unlink() {
    if (prev_) {
        prev_->next_ = next_;
    } else {
        firstBlock = next_;
    }
    if (next_) next_->prev_ = prev_;
    prev_ = next_ = nullptr;
}

TextBlock::TextBlock(TextSystem* system) : system_(system ? system : &TextSystem::Shared()) {
    Link();
}

TextBlock::~TextBlock() {
    Unlink();
}

TextBlock::TextBlock(TextBlock&& other) noexcept
    : system_(other.system_),
      text_(std::move(other.text_)),
      style_(other.style_),
      width_(other.width_),
      layout_(std::move(other.layout_)),
      measuredCount_(other.measuredCount_),
      measuredNext_(other.measuredNext_),
      texture_(std::move(other.texture_)),
      textureOwner_(std::exchange(other.textureOwner_, nullptr)),
      textureW_(other.textureW_),
      textureH_(other.textureH_),
      layoutCount_(other.layoutCount_),
      rasterCount_(other.rasterCount_) {
    std::copy(std::begin(other.measured_), std::end(other.measured_), std::begin(measured_));
    // The new block has its own address and needs its own entry; `other` stays listed until its
    // destructor runs.
    Link();
}

// Both blocks keep their places in the list, which holds addresses; only the contents move.
TextBlock& TextBlock::operator=(TextBlock&& other) noexcept {
    if (this == &other) return *this;
    system_ = other.system_;
    text_ = std::move(other.text_);
    style_ = other.style_;
    width_ = other.width_;
    layout_ = std::move(other.layout_);
    std::copy(std::begin(other.measured_), std::end(other.measured_), std::begin(measured_));
    measuredCount_ = other.measuredCount_;
    measuredNext_ = other.measuredNext_;
    texture_ = std::move(other.texture_);
    textureOwner_ = std::exchange(other.textureOwner_, nullptr);
    textureW_ = other.textureW_;
    textureH_ = other.textureH_;
    layoutCount_ = other.layoutCount_;
    rasterCount_ = other.rasterCount_;
    return *this;
}

void TextBlock::ReleaseTextures(SDL_Renderer* renderer) {
    for (TextBlock* block = firstBlock; block; block = block->next_) {
        if (block->textureOwner_ == renderer) block->ReleaseTexture();
    }
}

void TextBlock::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    Invalidate();
}

void TextBlock::SetStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    Invalidate();
}

void TextBlock::SetWidth(float width) {
    // Written as a negation so that NaN becomes 0 too: NaN equals nothing, so it would pass the
    // check below and drop the layout on each call.
    if (!(width > 0) || !std::isfinite(width)) width = 0;
    if (width == width_) return;
    width_ = width;
    layout_.reset();
    texture_.reset();
}

void TextBlock::Invalidate() {
    layout_.reset();
    texture_.reset();
    measuredCount_ = 0;
}

// Parses again on each call and counts those from Measure() too, so LayoutCount() can grow while
// the block's own layout stays.
TextLayout TextBlock::Build(float width) {
    ++layoutCount_;
    const RichText rich = style_.richText ? ParseRichText(text_) : PlainText(text_);
    return LayoutText(rich, style_, width, system_->Fonts(), system_->Icons());
}

SDL_FPoint TextBlock::Measure(float width) {
    if (!(width > 0) || !std::isfinite(width)) width = 0;
    for (int i = 0; i < measuredCount_; ++i) {
        if (measured_[i].width == width) return measured_[i].size;
    }
    SDL_FPoint size;
    if (layout_ && width == width_) {
        size = {float(layout_->width), float(layout_->height)};
    } else {
        const TextLayout layout = Build(width);
        size = {float(layout.width), float(layout.height)};
    }
    measured_[measuredNext_] = {width, size};
    measuredNext_ = (measuredNext_ + 1) % 4;
    measuredCount_ = std::min(measuredCount_ + 1, 4);
    return size;
}

const TextLayout& TextBlock::Layout() {
    if (!layout_) layout_ = Build(width_);
    return *layout_;
}

// Holds one texture at a time, so a block drawn on two renderers in turn is rasterised at every
// switch. The owner is recorded only after a successful upload; a failed one returns null and is
// tried again on the next call.
SDL_Texture* TextBlock::Texture(SDL_Renderer* renderer) {
    if (texture_ && textureOwner_ == renderer) return texture_.get();
    texture_.reset();
    textureOwner_ = nullptr;
    const TextLayout& layout = Layout();
    if (layout.pieces.empty() || !renderer) return nullptr;
    ++rasterCount_;
    SurfacePtr surface = RasterizeText(layout, style_, system_->Fonts(), system_->Icons());
    texture_.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture_) {
        spdlog::error("text: cannot upload a text texture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    textureOwner_ = renderer;
    textureW_ = surface->w;
    textureH_ = surface->h;
    return texture_.get();
}

void TextBlock::ReleaseTexture() {
    texture_.reset();
    textureOwner_ = nullptr;
}

void TextBlock::Draw(SDL_Renderer* renderer, float x, float y, float scale, float alpha) {
    if (alpha <= 0 || scale <= 0) return;
    SDL_Texture* texture = Texture(renderer);
    if (!texture) return;
    // The texture reaches past the box by the outline, so it starts that much earlier: with x =
    // 100, an outline of 3 and scale 2 it goes at 94, and the box corner lands on 100.
    const float pad = float(TexturePadding()) * scale;
    SDL_FRect dst{x - pad, y - pad, float(textureW_) * scale, float(textureH_) * scale};
    if (scale == 1.f) {
        // Unscaled text lands on whole pixels: a filtered half-pixel shift would blur every glyph.
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    // Set before each copy, because the texture keeps the value of the last draw; alpha 0.5 gives
    // 127.5, rounded to 128.
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f)));
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
}

// The pivot is taken on boxWidth, not on the widest line: with a box 200 wide, pivot 0.5 and scale
// 2, the left edge goes 200 pixels left of `at`.
void TextBlock::DrawAt(SDL_Renderer* renderer, SDL_FPoint at, SDL_FPoint pivot, float scale, float alpha) {
    const TextLayout& layout = Layout();
    Draw(renderer, at.x - pivot.x * float(layout.boxWidth) * scale,
         at.y - pivot.y * float(layout.height) * scale, scale, alpha);
}

}  // namespace engine::text
