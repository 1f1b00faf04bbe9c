#pragma once

#include <cstdint>
#include <string>

namespace engine {

class SpriteBatch;
struct CameraView;

// Anything the world renderer draws, in order of sorting layer, then order, then when it was switched on.
// Components register while they are enabled.
class Drawable {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    virtual void Draw(SpriteBatch& batch, const CameraView& view) = 0;
    // Textures kept outside the batch, freed before the renderer goes.
    virtual void ReleaseTextures() {}

protected:
    Drawable() = default;
    ~Drawable();
    void Show();
    void Hide();

private:
    friend class RenderSystem;
    std::uint64_t sequence_ = 0;
    bool shown_ = false;
};

}  // namespace engine
