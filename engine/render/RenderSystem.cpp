/*
 * Keeps the list of shown drawables and paints them in sorted order through one SpriteBatch, with
 * the canvas on top. Show and Hide maintain the list whether or not a renderer is installed, while
 * Install and Uninstall only make and free what depends on the renderer. All of it shares one
 * State, created on first use.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteBatch.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<SpriteBatch> batch;
    FrameHooks::HookId hook = 0;
    std::vector<Drawable*> shown;
    std::uint64_t nextSequence = 1;

    // The flag is a static member, so it can still be read once the State is gone. Drawables
    // destroyed later at exit see it in Hide and leave the dead list alone.
    ~State() { shutDown = true; }
    static inline bool shutDown = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

Drawable::~Drawable() {
    // A drawable destroyed while shown would otherwise leave a dangling pointer in the list.
    Hide();
}

void Drawable::Show() {
    if (shown_) return;
    shown_ = true;
    // A fresh number at each showing puts a drawable that was hidden and shown again in front of
    // others with the same layer and order.
    sequence_ = S().nextSequence++;
    RenderSystem::Add(this);
}

void Drawable::Hide() {
    if (!shown_ || State::shutDown) return;
    shown_ = false;
    RenderSystem::Remove(this);
}

void RenderSystem::Add(Drawable* d) {
    S().shown.push_back(d);
}

void RenderSystem::Remove(Drawable* d) {
    auto& v = S().shown;
    if (auto it = std::find(v.begin(), v.end(), d); it != v.end()) v.erase(it);
}

int RenderSystem::ShownCount() {
    return static_cast<int>(S().shown.size());
}

void RenderSystem::Install(SDL_Renderer* renderer, bool addHook) {
    // Installing again first frees the textures, hook and batch of the previous renderer.
    Uninstall();
    State& s = S();
    s.batch = std::make_unique<SpriteBatch>(renderer);
    if (addHook) s.hook = FrameHooks::Add(FramePhase::Render, 0, "world render", [] { Render(); });
}

void RenderSystem::Uninstall() {
    State& s = S();
    // The drawables stay in the list after giving up their textures, so a later Install draws them
    // again.
    for (Drawable* d : s.shown)
        d->ReleaseTextures();
    Canvas::ReleaseAllTextures();
    if (s.hook) FrameHooks::Remove(s.hook);
    s.hook = 0;
    s.batch.reset();
}

bool RenderSystem::IsInstalled() {
    return S().batch != nullptr;
}
SpriteBatch* RenderSystem::Batch() {
    return S().batch.get();
}

void RenderSystem::Render() {
    State& s = S();
    if (!s.batch) return;
    SDL_Renderer* r = s.batch->Renderer();
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(r, &w, &h);
    // SDL reports a logical size of 0 by 0 when none is set; the real output size is used then.
    if (w == 0 || h == 0) SDL_GetRendererOutputSize(r, &w, &h);
    CameraView view;
    if (Camera* cam = Camera::Main()) {
        cam->SetViewport(w, h);
        view = cam->View();
    }
    view.viewportWidth = w;
    view.viewportHeight = h;

    struct Key {
        int layer, order;
        std::uint64_t seq;
    };
    // Layer names are looked up once per drawable here rather than in each comparison of the sort.
    std::vector<std::pair<Key, Drawable*>> keyed;
    keyed.reserve(s.shown.size());
    for (Drawable* d : s.shown) {
        keyed.push_back({{SortingLayers::IndexOf(d->sortingLayer), d->sortingOrder, d->sequence_}, d});
    }
    // std::sort does not keep the order of equals, so the sequence number has to settle ties, or
    // overlapping drawables could swap.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.layer != b.first.layer) return a.first.layer < b.first.layer;
        if (a.first.order != b.first.order) return a.first.order < b.first.order;
        return a.first.seq < b.first.seq;
    });
    for (auto& [key, d] : keyed)
        d->Draw(*s.batch, view);
    // The simple canvas sits over the world, under the UI toolkit.
    Canvas::DrawAll(*s.batch, w, h);
}

}  // namespace engine
