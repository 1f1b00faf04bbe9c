#pragma once

#include "engine/core/SdlHandles.h"
#include "engine/text/TextLayout.h"

namespace engine::text {

// Paints a layout into a new 32-bit ARGB surface (straight alpha) of the layout's box plus the outline width
// on every side: outlines first, then glyphs and icons over them.
SurfacePtr RasterizeText(const TextLayout& layout, const TextStyle& style, FontLibrary& fonts,
                         const IconAtlas* icons);

// Source-over of `src` (ARGB8888, straight alpha) onto `dst` (the same) with its top-left at (x, y).
void CompositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y);

// `src`'s rectangle resampled to w x h by area averaging (in premultiplied space, so edges keep their
// colour).
SurfacePtr Resample(const SDL_Surface* src, const SDL_Rect& from, int w, int h);

}  // namespace engine::text
