/*
 * Keeps one process-wide UI state and connects it to an app through an event handler, an update
 * hook and a render hook. Input, update and drawing all go through the same lazily made panel,
 * which survives Uninstall and goes only with Reset. The outcome of the latest event is
 * remembered, so that later handlers can ask whether the UI consumed it.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <map>

#include "engine/app/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/ui/Renderer.h"

namespace engine::ui {
namespace {

struct State {
    std::unique_ptr<Panel> panel;
    std::unique_ptr<Renderer> renderer;
    // Sort order by document root; panel children without an entry here are passed over when a
    // position is sought.
    std::map<const Element*, int> orders;
    engine::FrameHooks::HookId updateHook = 0, renderHook = 0;
    engine::App* app = nullptr;
    engine::App::ListenerId events = 0;
    Uint32 lastType = 0, lastTimestamp = 0;
    bool lastConsumed = false;
};

State& S() {
    static State state;
    return state;
}

bool IsPointer(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

}  // namespace

Panel& UISystem::GetPanel() {
    auto& s = S();
    if (!s.panel) {
        // The size is fixed when the panel is made: a call before any app is current keeps this
        // fallback until Reset.
        float w = 1080, h = 1920;
        if (auto* app = engine::App::Current()) {
            w = static_cast<float>(app->Config().logicalWidth);
            h = static_cast<float>(app->Config().logicalHeight);
        }
        s.panel = std::make_unique<Panel>(w, h);
    }
    return *s.panel;
}

void UISystem::Install(engine::App& app) {
    // A second Install first removes the earlier handler and hooks, so nothing is registered
    // twice.
    Uninstall();
    auto& s = S();
    s.app = &app;
    // Fingers report window fractions; the renderer knows where the logical picture sits.
    GetPanel().SetTouchMapping([](float x, float y) {
        auto* a = S().app;
        SDL_Window* window = a ? a->Window() : nullptr;
        SDL_Renderer* renderer = a ? a->Renderer() : nullptr;
        Panel& panel = GetPanel();
        // Without a window or renderer the fraction scales straight to the panel: x = 0.5 on a
        // width of 1080 gives 540.
        if (!window || !renderer) return Vec2{x * panel.Width(), y * panel.Height()};
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(renderer, static_cast<int>(x * static_cast<float>(w)),
                                  static_cast<int>(y * static_cast<float>(h)), &lx, &ly);
        return Vec2{lx, ly};
    });
    s.events = app.AddEventHandler([](const SDL_Event& e) {
        auto& st = S();
        st.lastType = e.type;
        st.lastTimestamp = e.common.timestamp;
        st.lastConsumed = GetPanel().HandleEvent(e);
    });
    s.updateHook = engine::FrameHooks::Add(engine::FramePhase::Update, 100, "ui",
                                           [] { GetPanel().Update(engine::Time::UnscaledDeltaTime()); });
    s.renderHook = engine::FrameHooks::Add(engine::FramePhase::Render, 1000, "ui", [] {
        auto& st = S();
        SDL_Renderer* sdl = st.app ? st.app->Renderer() : nullptr;
        if (!sdl) return;
        // The drawing renderer is bound to one SDL renderer, so it is rebuilt when the app's
        // changes.
        if (!st.renderer || st.renderer->Sdl() != sdl) st.renderer = std::make_unique<Renderer>(sdl);
        st.renderer->Draw(GetPanel());
    });
}

void UISystem::Uninstall() {
    auto& s = S();
    // An id of zero means nothing is registered, which makes repeated calls harmless.
    if (s.app && s.events) s.app->RemoveListener(s.events);
    if (s.updateHook) engine::FrameHooks::Remove(s.updateHook);
    if (s.renderHook) engine::FrameHooks::Remove(s.renderHook);
    s.renderer.reset();
    s.app = nullptr;
    s.events = 0;
    s.updateHook = s.renderHook = 0;
}

void UISystem::Reset() {
    Uninstall();
    auto& s = S();
    s.orders.clear();
    s.panel.reset();
}

bool UISystem::PointerConsumed(const SDL_Event& e) {
    const auto& s = S();
    // Only the latest event is remembered, so the question must be asked before the next one
    // arrives; type and timestamp identify it.
    return IsPointer(e.type) && s.lastType == e.type && s.lastTimestamp == e.common.timestamp &&
           s.lastConsumed;
}

void UISystem::AddDocument(std::unique_ptr<Element> root, int sortOrder) {
    auto& s = S();
    Element& parent = GetPanel().Root();
    // Inserts before the first document of a higher order, else at the end. With orders 0, 5, 9 a
    // new 5 lands at index 2, after its equal.
    std::size_t at = parent.ChildCount();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        auto it = s.orders.find(parent.ChildAt(i));
        if (it != s.orders.end() && it->second > sortOrder) {
            at = i;
            break;
        }
    }
    // Recorded before the move below, which empties root.
    s.orders[root.get()] = sortOrder;
    parent.InsertDirect(at, std::move(root));
}

void UISystem::RemoveDocument(Element& root) {
    auto& s = S();
    // The entry goes first, while the address still belongs to a live element.
    s.orders.erase(&root);
    if (s.panel && root.GetPanel() == s.panel.get()) root.RemoveFromHierarchy();
}

}  // namespace engine::ui
