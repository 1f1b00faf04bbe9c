#pragma once

namespace engine {

// An orthographic view: centre in world units, half its height in world units, the viewport in pixels.
// World y points up, screen y down.
struct CameraView {
    float centerX = 0, centerY = 0;
    float orthographicSize = 5;
    int viewportWidth = 1080, viewportHeight = 1920;

    float PixelsPerUnit() const { return viewportHeight / (2.0f * orthographicSize); }
    float WorldWidth() const { return viewportWidth / PixelsPerUnit(); }
    float WorldHeight() const { return 2.0f * orthographicSize; }

    void WorldToScreen(float wx, float wy, float& sx, float& sy) const {
        const float ppu = PixelsPerUnit();
        sx = (wx - centerX) * ppu + viewportWidth * 0.5f;
        sy = viewportHeight * 0.5f - (wy - centerY) * ppu;
    }
    void ScreenToWorld(float sx, float sy, float& wx, float& wy) const {
        const float ppu = PixelsPerUnit();
        wx = centerX + (sx - viewportWidth * 0.5f) / ppu;
        wy = centerY + (viewportHeight * 0.5f - sy) / ppu;
    }
};

}  // namespace engine
