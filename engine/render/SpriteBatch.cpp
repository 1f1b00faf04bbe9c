#include "engine/render/SpriteBatch.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

SDL_Texture* SpriteBatch::TextureOf(const Image& image) {
    auto it = textures_.find(image.Id());
    if (it != textures_.end()) return it->second.get();
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, image.Surface()));
    if (!tex) throw std::runtime_error("cannot make a texture of " + image.Name() + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    return textures_.emplace(image.Id(), std::move(tex)).first->second.get();
}

namespace {

// Splits a wrapped span of `size` source pixels shifted by `offset` (a fraction) into at most two pieces:
// source start and length, destination start and length as fractions of the sprite.
struct Piece {
    int src, len;
    float dst, dstLen;
};

int WrapPieces(int size, float offset, Piece out[2]) {
    if (size <= 0) return 0;
    const float frac = offset - std::floor(offset);
    const int shift = static_cast<int>(std::lround(frac * size)) % size;
    if (shift == 0) {
        out[0] = {0, size, 0.0f, 1.0f};
        return 1;
    }
    const float first = static_cast<float>(size - shift) / size;
    out[0] = {shift, size - shift, 0.0f, first};
    out[1] = {0, shift, first, 1.0f - first};
    return 2;
}

}  // namespace

void SpriteBatch::Draw(const CameraView& view, const SpriteDraw& d) {
    if (!d.sprite || !d.sprite->image) return;
    const Sprite& s = *d.sprite;
    SDL_Texture* tex = TextureOf(*s.image);
    SDL_SetTextureColorMod(tex, d.color.r, d.color.g, d.color.b);
    SDL_SetTextureAlphaMod(tex, d.color.a);

    const float ppu = view.PixelsPerUnit();
    const float w = s.WorldWidth() * std::abs(d.scaleX) * ppu;
    const float h = s.WorldHeight() * std::abs(d.scaleY) * ppu;
    float sx, sy;
    view.WorldToScreen(d.x, d.y, sx, sy);
    const int flip = (d.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    const float pivotX = d.scaleX < 0 ? 1.0f - s.pivotX : s.pivotX;
    const float pivotY = d.scaleY < 0 ? 1.0f - s.pivotY : s.pivotY;
    const SDL_FRect dst{sx - pivotX * w, sy - (1.0f - pivotY) * h, w, h};

    if (d.offsetU == 0 && d.offsetV == 0) {
        const SDL_FPoint center{pivotX * w, (1.0f - pivotY) * h};
        SDL_RenderCopyExF(renderer_, tex, &s.rect, &dst, -d.rotation, &center,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Scrolling layers are drawn upright: the picture wraps within the sprite's rectangle.
    Piece px[2], py[2];
    const int nx = WrapPieces(s.rect.w, d.offsetU, px);
    // Texture v runs upward like world y, rows run downward.
    const int ny = WrapPieces(s.rect.h, -d.offsetV, py);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const SDL_Rect src{s.rect.x + px[i].src, s.rect.y + py[j].src, px[i].len, py[j].len};
            // Both pieces end on the same whole pixel, so the seam where the picture wraps never shows
            // a gap.
            const float x0 = std::round(dst.x + px[i].dst * w), x1 = std::round(dst.x + (px[i].dst + px[i].dstLen) * w);
            const float y0 = std::round(dst.y + py[j].dst * h), y1 = std::round(dst.y + (py[j].dst + py[j].dstLen) * h);
            const SDL_FRect part{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderCopyF(renderer_, tex, &src, &part);
        }
    }
}

void SpriteBatch::DrawParticles(const CameraView& view, const Sprite* sprite,
                                std::span<const Particle> particles, SDL_Color color, float endAlpha) {
    if (particles.empty()) return;
    const float ppu = view.PixelsPerUnit();
    SDL_Texture* tex = sprite && sprite->image ? TextureOf(*sprite->image) : nullptr;
    const float aspect = tex && sprite->rect.h > 0 ? static_cast<float>(sprite->rect.w) / sprite->rect.h : 1.0f;
    if (tex) {
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    for (const auto& p : particles) {
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        const auto alpha = static_cast<Uint8>(std::lround(color.a * (1.0f + (endAlpha - 1.0f) * life)));
        float sx, sy;
        view.WorldToScreen(p.x, p.y, sx, sy);
        // A sprite keeps its shape at the particle's size (its height): a streak stays a streak.
        const float size = p.size * ppu, width = size * aspect;
        const SDL_FRect dst{sx - width * 0.5f, sy - size * 0.5f, width, size};
        if (tex) {
            SDL_SetTextureAlphaMod(tex, alpha);
            SDL_RenderCopyF(renderer_, tex, &sprite->rect, &dst);
        } else {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, alpha);
            SDL_RenderFillRectF(renderer_, &dst);
        }
    }
}

}  // namespace engine
