#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SdlHandles.h"
#include "engine/ui/CornerSlices.h"
#include "engine/ui/Panel.h"

namespace engine::ui {

// Draws a panel's element tree on an SDL renderer, over whatever is already there (the battle
// world). Textures made from images are kept per renderer: destroy this before the renderer.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // scale maps panel units to the renderer's (1 when the renderer has the panel's logical size).
    void Draw(Panel& panel, float scale = 1);
    SDL_Renderer* Sdl() const { return renderer_; }

private:
    void DrawElement(Element& e, const Affine2D& parent, float opacity);
    static bool Outside(const Affine2D& t, float w, float h, const SDL_Rect& clip);
    void FillShape(const Affine2D& t, float w, float h, const float inset[4], float radius, SDL_Color color);
    // A rounded box (ring 0) or only its rim through the corner textures; false when none could be made.
    bool DrawRounded(const Affine2D& t, float w, float h, float radius, float ring, SDL_Color color);
    void DrawBorder(const Affine2D& t, float w, float h, const ComputedStyle& s, float opacity);
    void DrawImage(const Affine2D& t, float w, float h, const ComputedStyle& s, float opacity);
    void DrawMesh(Element& e, const Affine2D& t, float opacity);
    SDL_Texture* TextureFor(const ImageRef& image, int& texW, int& texH);
    // Shapes go to the renderer in batches, one call per run of shapes drawn from the same texture.
    void Submit(SDL_Texture* texture);  // verts_ and indices_, then clears them
    void SubmitSolid();                 // the same for plain colours
    void Flush();
    void PushClip(const Affine2D& t, float w, float h);
    void PopClip();

    struct CachedTexture {
        TexturePtr texture;
        int width = 0, height = 0;
    };

    SDL_Renderer* renderer_;
    // The panel drawn last, whose label textures belong to this renderer.
    Panel* panel_ = nullptr;
    std::weak_ptr<void> panelLife_;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    CornerSlices corners_;
    std::vector<SDL_Rect> clips_;
    bool software_ = false;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVerts_;
    std::vector<int> batchIndices_;
};

}  // namespace engine::ui
