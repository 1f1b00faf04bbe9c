/*
 * Walks an element tree depth first and turns each element's computed style into triangles for
 * SDL. DrawElement composes transform and opacity, skips what lies outside the current clip, and
 * paints the element before its children. The shape methods fill the scratch lists verts_ and
 * indices_, and Submit moves those into a batch that grows as long as the texture stays the same.
 * Whatever draws past the batch or changes the clip must call Flush first, or shapes come out in
 * the wrong order or under the wrong clip.
 */
#include "engine/ui/Renderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "engine/render/SpriteAssets.h"
#include "engine/ui/CornerSlices.h"
#include "engine/ui/TextElement.h"

namespace engine::ui {
namespace {

// Each quarter circle is cut into six chords, which takes seven points.
constexpr int kCornerSegments = 6;

SDL_Color Tint(const Color& c, float opacity) {
    return c.ToSdl(opacity);
}

SDL_FPoint At(const Affine2D& t, float x, float y) {
    const Vec2 p = t.Apply({x, y});
    return {p.x, p.y};
}

struct Box {
    float x0, y0, x1, y1;
};

// The axis-aligned box around the w × h rectangle placed by t.
Box Bounds(const Affine2D& t, float w, float h) {
    // All four corners are needed, since under rotation any of them can be the extreme one.
    const SDL_FPoint p[4] = {At(t, 0, 0), At(t, w, 0), At(t, w, h), At(t, 0, h)};
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const auto& q : p) {
        b.x0 = std::min(b.x0, q.x);
        b.y0 = std::min(b.y0, q.y);
        b.x1 = std::max(b.x1, q.x);
        b.y1 = std::max(b.y1, q.y);
    }
    return b;
}

// The outline of a rectangle with rounded corners, clockwise from the top-left corner's start,
// closed by repeating the first point.
void RoundedPath(float x0, float y0, float x1, float y1, float r, std::vector<SDL_FPoint>& out) {
    out.clear();
    // The radius is held to half the shorter side: a 100 × 20 box with radius 30 uses 10, so its
    // ends become half circles. A box of negative size gets 0.
    r = std::max(0.f, std::min(r, std::min(x1 - x0, y1 - y0) / 2));
    const SDL_FPoint centres[4] = {{x0 + r, y0 + r}, {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}};
    for (int c = 0; c < 4; ++c) {
        // Corner 0 starts at π, pointing left, and each corner starts a quarter turn later. As y
        // grows downwards, π to 1.5π runs from the left side up to the top side.
        const float start = 3.14159265f * (1.f + 0.5f * static_cast<float>(c));
        for (int i = 0; i <= kCornerSegments; ++i) {
            const float a = start + 3.14159265f * 0.5f * static_cast<float>(i) / kCornerSegments;
            out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
    // The path has 4 × 7 + 1 = 29 points whatever the radius, even 0. DrawBorder relies on this to
    // pair outer and inner points by index.
    out.push_back(out.front());
}

// SDL's software renderer draws two consecutive triangles that share an edge and look like an
// axis-aligned rectangle as a filled rectangle, rounded differently from its triangles: a rounded
// shape then shows 1-px notches where a straight side meets a corner, and a bulge where a pair is
// taken for a rectangle by mistake. Shapes therefore list their triangles so that no two in a row
// share an edge: every other one first, then the rest.
void AddSpreadTriangles(std::vector<int>& indices, int count, const auto& triangle) {
    // With count 5 the order is 0, 2, 4, 1, 3.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = pass; i < count; i += 2) {
            const auto [a, b, c] = triangle(i);
            indices.insert(indices.end(), {a, b, c});
        }
}

// Paths that failed to load, shared by all renderers in the process, so that a missing image is
// logged once and not tried again on each frame.
std::unordered_set<std::string>& Missing() {
    static std::unordered_set<std::string> missing;
    return missing;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), corners_(renderer) {
    // The software renderer fills plain-colour rectangles far faster than it samples a texture, so
    // there solid shapes stay untextured; a GPU takes them from the corner atlas, in the same batch.
    SDL_RendererInfo info{};
    // A failed query counts as not software.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
Renderer::~Renderer() {
    // Label textures are held by the text elements, so they are released here, while the SDL
    // renderer still exists. The life token is checked first because the raw panel_ pointer cannot
    // tell whether the tree is still there.
    if (!panel_ || panelLife_.expired()) return;
    panel_->Root().Walk([](Element& e) {
        if (auto* text = dynamic_cast<TextElement*>(&e)) text->ReleaseTexture();
        return true;
    });
}

void Renderer::Draw(Panel& panel, float scale) {
    panel_ = &panel;
    panelLife_ = panel.Root().LifeToken();
    panel.Refresh();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Affine2D root;
    root.a = root.d = scale;
    clips_.clear();
    DrawElement(panel.Root(), root, 1);
    // Submit leaves the last run of shapes waiting in the batch; without this call it would be
    // missing from the frame.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::DrawElement(Element& e, const Affine2D& parent, float opacity) {
    const ComputedStyle& s = e.Computed();
    if (s.display == Display::None) return;
    // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25. The cut-off drops the whole
    // subtree, since 0.002 × 255 is only about half an alpha step.
    const float op = opacity * s.opacity;
    if (op <= 0.002f) return;
    const Rect r = e.LayoutRect();
    const float cx = r.width / 2, cy = r.height / 2;
    const float a = s.rotate * 3.14159265f / 180.f;
    const float cs = std::cos(a), sn = std::sin(a);
    float tx = s.translate.x.Resolve(r.width), ty = s.translate.y.Resolve(r.height);
    // A translation that resolves to NaN counts as none; it would otherwise spread to every point
    // of this element and its children.
    if (std::isnan(tx)) tx = 0;
    if (std::isnan(ty)) ty = 0;
    Affine2D local;
    // Scales first, then rotates: (a, b) and (c, d) are the turned x and y axes, each times its
    // scale. With y down, a positive angle turns clockwise.
    local.a = cs * s.scale.x;
    local.b = sn * s.scale.x;
    local.c = -sn * s.scale.y;
    local.d = cs * s.scale.y;
    const float px = r.x + e.DrawOffset().x + cx + tx, py = r.y + e.DrawOffset().y + cy + ty;
    // Chooses the offset that puts the box's centre at (px, py), so scale and rotation pivot
    // there. A box 100 wide at x 10 with scale 2 has its centre at 60, so tx = 60 − 2 × 50 = −40
    // and it spans −40 to 160.
    local.tx = px - (local.a * cx + local.c * cy);
    local.ty = py - (local.b * cx + local.d * cy);
    const Affine2D t = parent * local;

    // What lies wholly outside the clip (a panel waiting below its container's edge) is not drawn, nor,
    // when it clips its children too, anything inside it.
    const bool clip = s.overflow == Overflow::Hidden;
    const bool outside = !clips_.empty() && Outside(t, r.width, r.height, clips_.back());
    if (outside && clip) return;
    // Visibility affects only the element's own painting. The children are still walked and
    // checked by their own style.
    if (s.visibility == Visibility::Visible && !outside) {
        if (s.backgroundColor.a > 0) {
            const float none[4] = {0, 0, 0, 0};
            FillShape(t, r.width, r.height, none, s.borderRadius, Tint(s.backgroundColor, op));
        }
        if (!s.backgroundImage.Empty()) DrawImage(t, r.width, r.height, s, op);
        if (s.borderColor.a > 0 && (s.border[0] > 0 || s.border[1] > 0 || s.border[2] > 0 || s.border[3] > 0))
            DrawBorder(t, r.width, r.height, s, op);
        if (e.generateVisualContent) DrawMesh(e, t, op);
        if (auto* text = dynamic_cast<TextElement*>(&e)) {
            // DrawText gets the SDL renderer itself and bypasses the batch, so the shapes
            // collected so far must go out first or they would land on top of the text.
            Flush();
            text->DrawText(renderer_, t, op);
        }
    }
    // Pushed after the element's own painting, so its background and border are cut only by the
    // clips of its ancestors.
    if (clip) PushClip(t, r.width, r.height);
    for (std::size_t i = 0; i < e.ChildCount(); ++i)
        DrawElement(*e.ChildAt(i), t, op);
    if (clip) PopClip();
}

bool Renderer::Outside(const Affine2D& t, float w, float h, const SDL_Rect& clip) {
    const auto [x0, y0, x1, y1] = Bounds(t, w, h);
    // Boxes that merely touch share no area and count as outside. The box around a rotated element
    // may overlap the clip when the element does not; that costs a needless draw but hides
    // nothing.
    return x1 <= static_cast<float>(clip.x) || y1 <= static_cast<float>(clip.y) ||
           x0 >= static_cast<float>(clip.x + clip.w) || y0 >= static_cast<float>(clip.y + clip.h);
}

void Renderer::FillShape(const Affine2D& t, float w, float h, const float inset[4], float radius,
                         SDL_Color color) {
    verts_.clear();
    indices_.clear();
    // Insets run top, right, bottom, left, the order in which DrawBorder reads s.border.
    const float x0 = inset[3], y0 = inset[0], x1 = w - inset[1], y1 = h - inset[2];
    if (x1 <= x0 || y1 <= y0) return;
    // The corner textures serve only the full box. With an inset, or when no slice could be had,
    // the shape is built from triangles below.
    if (radius > 0 && x0 == 0 && y0 == 0 && x1 == w && y1 == h && DrawRounded(t, w, h, radius, 0, color)) return;
    if (radius <= 0) {
        const SDL_FPoint p[4] = {At(t, x0, y0), At(t, x1, y0), At(t, x1, y1), At(t, x0, y1)};
        for (const auto& q : p)
            verts_.push_back({q, color, {0, 0}});
        indices_ = {0, 1, 2, 0, 2, 3};
    } else {
        std::vector<SDL_FPoint> path;
        RoundedPath(x0, y0, x1, y1, radius, path);
        // A fan around the centre: vertex 0 is the centre and the path follows from 1. As the path
        // repeats its first point, 29 points give 28 triangles with no wrap-around in the indices.
        verts_.push_back({At(t, (x0 + x1) / 2, (y0 + y1) / 2), color, {0, 0}});
        for (const auto& q : path)
            verts_.push_back({At(t, q.x, q.y), color, {0, 0}});
        AddSpreadTriangles(indices_, static_cast<int>(path.size()) - 1, [](int i) {
            return std::array<int, 3>{0, 1 + i, 2 + i};
        });
    }
    SubmitSolid();
}

bool Renderer::DrawRounded(const Affine2D& t, float w, float h, float radius, float ring, SDL_Color color) {
    radius = std::min(radius, std::min(w, h) / 2);
    // The root of the transform's area factor gives one scale for both axes: scales of 2 and 8
    // give 4. The slice is requested at its size on screen, which keeps corners sharp when the
    // panel is scaled.
    const float scale = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    // True means done: nothing is visible, so the caller must not go on to its triangle path.
    if (scale <= 0 || w <= 0 || h <= 0) return true;
    const CornerSlices::Slice slice = corners_.Get(radius * scale, ring * scale, [this] { Flush(); });
    if (!slice) return false;
    // The corner cells, shrunk to half the box when it is smaller (a pill meets itself in the middle).
    const float cell = static_cast<float>(slice.cell) / scale;
    const float kx = std::min(cell, w / 2), ky = std::min(cell, h / 2);
    // Samples only as much of the cell as is drawn. With cell 16, size 32, scale 1 and a box 20
    // wide, kx is 10 and ux is 10/32 of uvSize.
    const float ux = kx * scale / static_cast<float>(slice.size) * slice.uvSize,
                uy = ky * scale / static_cast<float>(slice.size) * slice.uvSize;
    const float u0 = slice.u, v0 = slice.v, u1 = slice.u + slice.uvSize, v1 = slice.v + slice.uvSize;
    // Upright boxes land on whole pixels, so corners and straight parts meet without a seam.
    const bool upright = t.b == 0 && t.c == 0;
    auto at = [&](float x, float y) {
        SDL_FPoint p = At(t, x, y);
        if (upright) p = {std::round(p.x), std::round(p.y)};
        return p;
    };
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        const int base = static_cast<int>(verts_.size());
        verts_.push_back({at(x0, y0), color, {u0, v0}});
        verts_.push_back({at(x1, y0), color, {u1, v0}});
        verts_.push_back({at(x1, y1), color, {u1, v1}});
        verts_.push_back({at(x0, y1), color, {u0, v1}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    verts_.clear();
    indices_.clear();
    // Each corner samples inwards from its own corner of the slice, so a shortened cell loses its
    // inner part and keeps the curve's outer end.
    quad(0, 0, kx, ky, u0, v0, u0 + ux, v0 + uy);
    quad(w - kx, 0, w, ky, u1 - ux, v0, u1, v0 + uy);
    quad(w - kx, h - ky, w, h, u1 - ux, v1 - uy, u1, v1);
    quad(0, h - ky, kx, h, u0, v1 - uy, u0 + ux, v1);
    // Must go out before the straight parts are added, because SubmitSolid overwrites the texture
    // coordinates of everything in verts_.
    Submit(corners_.Texture());
    if (ring <= 0) {
        // The middle column takes the full height and the side strips only what lies between the
        // corners. Nothing is painted twice, which would show in a translucent colour.
        if (w > 2 * kx) quad(kx, 0, w - kx, h, 0, 0, 0, 0);
        if (h > 2 * ky) {
            quad(0, ky, kx, h - ky, 0, 0, 0, 0);
            quad(w - kx, ky, w, h - ky, 0, 0, 0, 0);
        }
    } else {
        // Held to half the shorter side so that opposite strips cannot overlap.
        const float b = std::min(ring, std::min(w, h) / 2);
        if (w > 2 * kx) {
            quad(kx, 0, w - kx, b, 0, 0, 0, 0);
            quad(kx, h - b, w - kx, h, 0, 0, 0, 0);
        }
        if (h > 2 * ky) {
            quad(0, ky, b, h - ky, 0, 0, 0, 0);
            quad(w - b, ky, w, h - ky, 0, 0, 0, 0);
        }
    }
    SubmitSolid();
    return true;
}

void Renderer::DrawBorder(const Affine2D& t, float w, float h, const ComputedStyle& s, float opacity) {
    const SDL_Color color = Tint(s.borderColor, opacity);
    const bool even = s.border[0] == s.border[1] && s.border[1] == s.border[2] && s.border[2] == s.border[3];
    // A corner slice has one rim thickness, so only equal widths can use it. Uneven or
    // square-cornered borders become a ring of triangles.
    if (s.borderRadius > 0 && even && DrawRounded(t, w, h, s.borderRadius, s.border[0], color)) return;
    std::vector<SDL_FPoint> outer, inner;
    RoundedPath(0, 0, w, h, s.borderRadius, outer);
    // The inner radius shrinks by the widest side: radius 12 with widths 2, 2, 6, 2 leaves 6 at
    // all inner corners, and radius 4 leaves square ones.
    const float widest = std::max(std::max(s.border[0], s.border[1]), std::max(s.border[2], s.border[3]));
    RoundedPath(s.border[3], s.border[0], w - s.border[1], h - s.border[2],
                std::max(0.f, s.borderRadius - widest), inner);
    verts_.clear();
    indices_.clear();
    const int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        // Outer and inner points alternate: outer i is vertex 2i and inner i is 2i + 1.
        verts_.push_back({At(t, outer[i].x, outer[i].y), color, {0, 0}});
        verts_.push_back({At(t, inner[i].x, inner[i].y), color, {0, 0}});
    }
    // Each step of the ring is a quad (outer i, outer i+1, inner i+1, inner i) cut into two triangles.
    AddSpreadTriangles(indices_, 2 * (n - 1), [](int t) {
        // Here t is the triangle's number, not the transform. For t = 5, a is 4 and b is 6, giving
        // the triangle 4, 7, 5.
        const int a = 2 * (t / 2), b = a + 2;
        return t % 2 == 0 ? std::array<int, 3>{a, b, b + 1} : std::array<int, 3>{a, b + 1, a + 1};
    });
    SubmitSolid();
}

SDL_Texture* Renderer::TextureFor(const ImageRef& ref, int& texW, int& texH) {
    std::shared_ptr<engine::Image> image = ref.image;
    if (!image) {
        std::string path = ref.path;
        // A path with the ending and one without it thus share one entry among the failures and
        // load the same image.
        if (path.ends_with(".png")) path.resize(path.size() - 4);
        if (Missing().contains(path)) return nullptr;
        try {
            image = SpriteAssets::LoadImage(path);
        } catch (const std::exception& e) {
            spdlog::error("ui: background image {} not drawn: {}", path, e.what());
            Missing().insert(path);
            return nullptr;
        }
    }
    // Keyed by image id, so elements showing the same image share one upload. A failed upload
    // leaves the entry without a texture, and the next draw tries again.
    auto& cached = textures_[image->Id()];
    if (!cached.texture) {
        cached.texture.reset(SDL_CreateTextureFromSurface(renderer_, image->Surface()));
        if (!cached.texture) {
            spdlog::error("ui: cannot upload image {}: {}", image->Name(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture.get(), SDL_ScaleModeLinear);
        cached.width = image->Width();
        cached.height = image->Height();
    }
    texW = cached.width;
    texH = cached.height;
    return cached.texture.get();
}

void Renderer::DrawImage(const Affine2D& t, float w, float h, const ComputedStyle& s, float opacity) {
    int tw = 0, th = 0;
    SDL_Texture* tex = TextureFor(s.backgroundImage, tw, th);
    if (!tex || tw <= 0 || th <= 0) return;
    SDL_Rect src = s.backgroundImage.rect.value_or(SDL_Rect{0, 0, tw, th});
    if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) return;
    float sx = static_cast<float>(src.x), sy = static_cast<float>(src.y);
    float sw = static_cast<float>(src.w), sh = static_cast<float>(src.h);
    float x0 = 0, y0 = 0, x1 = w, y1 = h;
    const float imageAspect = sw / sh, boxAspect = w / h;
    if (s.backgroundSize == BackgroundSize::Contain) {
        // The whole picture, centred, with empty bands.
        if (imageAspect > boxAspect) {
            // A 200 × 100 picture in a 100 × 100 box gets dh = 50 and is drawn from y 25 to 75.
            const float dh = w / imageAspect;
            y0 = (h - dh) / 2;
            y1 = y0 + dh;
        } else {
            const float dw = h * imageAspect;
            x0 = (w - dw) / 2;
            x1 = x0 + dw;
        }
    } else if (s.backgroundSize == BackgroundSize::Cover) {
        // The box filled, the picture's overhang cut off evenly.
        if (imageAspect > boxAspect) {
            // The same picture covering that box keeps 100 of its 200 source pixels, from 50 to
            // 150.
            const float keep = sh * boxAspect;
            sx += (sw - keep) / 2;
            sw = keep;
        } else {
            const float keep = sw / boxAspect;
            sy += (sh - keep) / 2;
            sh = keep;
        }
    }
    // Divides by the whole texture's size, not the source rectangle's, because texture coordinates
    // run from 0 to 1 across the full texture.
    const float u0 = sx / static_cast<float>(tw), v0 = sy / static_cast<float>(th);
    const float u1 = (sx + sw) / static_cast<float>(tw), v1 = (sy + sh) / static_cast<float>(th);
    const SDL_Color c = Tint(s.backgroundTint, opacity);
    const SDL_Vertex v[4] = {{At(t, x0, y0), c, {u0, v0}},
                             {At(t, x1, y0), c, {u1, v0}},
                             {At(t, x1, y1), c, {u1, v1}},
                             {At(t, x0, y1), c, {u0, v1}}};
    verts_.assign(v, v + 4);
    indices_ = {0, 1, 2, 0, 2, 3};
    Submit(tex);
}

void Renderer::DrawMesh(Element& e, const Affine2D& t, float opacity) {
    // The hook runs only when the mesh is marked dirty or the size has changed. Vertices are
    // stored untransformed, so moving or fading an element reuses them.
    if (e.meshDirty_ || e.meshW_ != e.Width() || e.meshH_ != e.Height()) {
        e.mesh_.Clear();
        e.generateVisualContent(e.mesh_, DrawContext{e, {0, 0, e.Width(), e.Height()}});
        e.meshDirty_ = false;
        e.meshW_ = e.Width();
        e.meshH_ = e.Height();
    }
    const auto& mv = e.mesh_.Vertices();
    const auto& mi = e.mesh_.Indices();
    if (mv.empty() || mi.empty()) return;
    verts_.clear();
    indices_.clear();
    for (const auto& v : mv) {
        SDL_Color c = v.color;
        c.a = static_cast<Uint8>(std::lround(c.a * std::clamp(opacity, 0.f, 1.f)));
        verts_.push_back({At(t, v.position.x, v.position.y), c, {0, 0}});
    }
    for (auto i : mi) {
        // This return leaves the scratch lists partly filled, so each shape method has to clear or
        // reassign them before adding its own.
        if (i >= mv.size()) return;  // a hook that wrote a bad index draws nothing
        indices_.push_back(i);
    }
    SubmitSolid();
}

void Renderer::Submit(SDL_Texture* texture) {
    if (indices_.empty()) return;
    // One SDL_RenderGeometry call takes one texture, so a change of texture ends the batch.
    if (texture != batchTexture_) Flush();
    batchTexture_ = texture;
    // A shape numbers its vertices from 0, so its indices move up by what the batch already holds:
    // after 4 vertices, 0, 1, 2 becomes 4, 5, 6.
    const int base = static_cast<int>(batchVerts_.size());
    batchVerts_.insert(batchVerts_.end(), verts_.begin(), verts_.end());
    for (int i : indices_)
        batchIndices_.push_back(base + i);
    verts_.clear();
    indices_.clear();
}

void Renderer::SubmitSolid() {
    if (software_) return Submit(nullptr);
    // Requests a small slice so that the corner texture gets made; if that fails as well, the
    // shape goes out untextured.
    if (!corners_.Texture() && !corners_.Get(1, 0, {})) return Submit(nullptr);
    const float white = corners_.WhiteU();
    // All vertices point at the same spot, so interpolation across a triangle never reaches the
    // corner pictures.
    for (SDL_Vertex& v : verts_)
        v.tex_coord = {white, white};
    Submit(corners_.Texture());
}

void Renderer::Flush() {
    if (!batchIndices_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, batchVerts_.data(), static_cast<int>(batchVerts_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    batchVerts_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

void Renderer::PushClip(const Affine2D& t, float w, float h) {
    // Waiting shapes belong under the old clip, and SDL applies the clip in force at the render
    // call.
    Flush();
    const auto [x0, y0, x1, y1] = Bounds(t, w, h);
    // Rounds outwards so that partly covered edge pixels stay: 10.4 to 20.2 becomes x 10, width
    // 11. A rotated element clips to its bounding box.
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    r.w = static_cast<int>(std::ceil(x1)) - r.x;
    r.h = static_cast<int>(std::ceil(y1)) - r.y;
    if (!clips_.empty()) {
        SDL_Rect both;
        // Clips only narrow on the way down. Where two do not meet, an empty one is stored, which
        // keeps every deeper clip empty too.
        if (!SDL_IntersectRect(&r, &clips_.back(), &both)) both = {r.x, r.y, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    if (r.w <= 0 || r.h <= 0) {
        // An empty clip: SDL treats a zero rect as "no clip", so clip to a pixel off-screen.
        const SDL_Rect none{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
    } else {
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void Renderer::PopClip() {
    // Shapes drawn inside the clip must go out while it is still set.
    Flush();
    clips_.pop_back();
    if (clips_.empty())
        SDL_RenderSetClipRect(renderer_, nullptr);
    else
        SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace engine::ui
