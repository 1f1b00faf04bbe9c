/*
 * Lays out trees of canvas objects, draws them and routes the pointer to their handlers. Drawing,
 * hit testing and rectangle queries all go through Visit, which arranges layout groups and
 * resolves rectangles from the root down, so what is hit matches what is drawn. A scaler has to
 * run before Visit, because the root rectangle depends on scaleFactor. The list of enabled
 * canvases, the screen size and the pointer's pressed and hovered objects are shared by all
 * canvases.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteBatch.h"

namespace engine {
namespace {

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// One pointer serves all canvases. The objects are held through Ref and fetched again with Get for
// each event, as they may go away between events.
struct PointerState {
    Ref<GameObject> pressed, hovered;
};

PointerState& Pointer() {
    static PointerState p;
    return p;
}

// Returns a sorted copy and leaves the shared list in enabling order; the stable sort makes
// canvases with equal sortingOrder draw in that order.
std::vector<Canvas*> SortedCanvases() {
    std::vector<Canvas*> v = Canvases();
    std::stable_sort(v.begin(), v.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return v;
}

}  // namespace

// Relies on the enum listing rows from the top, three to a row: MiddleRight is 5, so 5 % 3 = 2
// gives x 1 and 5 / 3 = 1 gives y 0.5.
Vec2 AlignPoint(CanvasAlign align) {
    const int i = static_cast<int>(align);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

// --- RectTransform ---

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // In a parent 100 wide, left 10 and right 30 give a size delta of -40 and a position of -10:
    // the width is 60 and the centre 40, so the box runs from 10 to 70.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

// The anchors span a box inside the parent and sizeDelta is added to that span. The pivot is
// placed at its own fraction of the anchor span, then shifted by anchoredPosition; the corner
// follows by stepping back pivot times size.
CanvasRect RectTransform::RectIn(const CanvasRect& parent) const {
    const float ax0 = parent.x + anchorMin.x * parent.width, ay0 = parent.y + anchorMin.y * parent.height;
    const float ax1 = parent.x + anchorMax.x * parent.width, ay1 = parent.y + anchorMax.y * parent.height;
    const float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

CanvasRect RectTransform::CanvasSpaceRect() const {
    Canvas* canvas = Owner().GetComponentInParent<Canvas>(true);
    if (!canvas) return RectIn({0, 0, 1080, 1920});
    // Stays the answer when the visit doesn't reach this object, for instance while it is
    // inactive. The visit covers the whole canvas and runs its layout groups, so this costs more
    // than a plain getter.
    CanvasRect found = canvas->Rect();
    canvas->Visit([&](GameObject& o, const CanvasRect& r, float) {
        if (&o == &Owner()) found = r;
    });
    return found;
}

// --- Canvas ---

void Canvas::OnEnable() {
    Canvases().push_back(this);
}

void Canvas::OnDisable() {
    auto& v = Canvases();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

CanvasRect Canvas::Rect() const {
    // A zero or negative scaleFactor counts as 1, here and in the conversions below, which keeps
    // the division valid.
    const float s = scaleFactor > 0 ? scaleFactor : 1;
    return {0, 0, screenWidth_ / s, screenHeight_ / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const float s = scaleFactor > 0 ? scaleFactor : 1;
    return {screen.x / s, (screenHeight_ - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 point) const {
    const float s = scaleFactor > 0 ? scaleFactor : 1;
    return {point.x * s, screenHeight_ - point.y * s};
}

void Canvas::Visit(const Visitor& fn) {
    if (!Owner().ActiveInHierarchy()) return;
    VisitChildren(Owner(), Rect(), Mapping{}, fn);
}

void Canvas::VisitChildren(GameObject& object, const CanvasRect& local, const Mapping& mapping, const Visitor& fn) {
    // The group has to run before the loop, since it may change the very RectTransforms that the
    // loop reads.
    if (auto* group = object.GetComponent<CanvasLayoutGroup>(); group && group->IsActiveAndEnabled())
        group->Arrange(local);
    for (int i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (!child->ActiveInHierarchy()) continue;
        const auto* rt = child->GetComponent<RectTransform>();
        // A child without a RectTransform passes its parent's box on to its own children and
        // scales about the middle of it.
        const CanvasRect box = rt ? rt->RectIn(local) : local;
        const Vec3 s = child->LocalScale();
        // Scale about the pivot, then whatever the parents did.
        const float pvx = box.x + (rt ? rt->pivot.x : 0.5f) * box.width;
        const float pvy = box.y + (rt ? rt->pivot.y : 0.5f) * box.height;
        Mapping m;
        m.sx = mapping.sx * s.x;
        m.sy = mapping.sy * s.y;
        // The translation keeps the pivot in place: with a pivot at 50 and scale 0.5 it is 25, so
        // 50 maps to 50 * 0.5 + 25 = 50. The parents' scale and offset are then applied to the
        // result.
        m.tx = mapping.sx * (pvx - s.x * pvx) + mapping.tx;
        m.ty = mapping.sy * (pvy - s.y * pvy) + mapping.ty;
        fn(*child, m.Map(box), m.sy);
        // Children get the unscaled box, as the scale travels in the mapping alone; passing the
        // mapped box would apply it twice.
        VisitChildren(*child, box, m, fn);
    }
}

void Canvas::Refresh() {
    if (auto* scaler = Owner().GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
        scaler->Handle();
    // The empty visitor is enough, because walking the tree is what runs the layout groups.
    Visit([](GameObject&, const CanvasRect&, float) {});
}

CanvasGraphic* Canvas::Raycast(Vec2 point) {
    CanvasGraphic* top = nullptr;
    Visit([&](GameObject& o, const CanvasRect& r, float) {
        if (!r.Contains(point)) return;
        for (auto* g : o.GetComponents<CanvasGraphic>())
            if (g->raycastTarget && g->IsActiveAndEnabled()) top = g;
    });
    return top;
}

void Canvas::DrawAll(SpriteBatch& batch, int screenWidth, int screenHeight) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    for (Canvas* canvas : SortedCanvases()) {
        if (auto* scaler = canvas->Owner().GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
            scaler->Handle();
        const float sf = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
        canvas->Visit([&](GameObject& o, const CanvasRect& r, float scale) {
            // Canvas y points up and screen y down, so the top edge on screen comes from r.y +
            // r.height.
            const SDL_FRect screen{r.x * sf, screenHeight - (r.y + r.height) * sf, r.width * sf, r.height * sf};
            for (auto* g : o.GetComponents<CanvasGraphic>())
                if (g->IsActiveAndEnabled()) g->DrawOnScreen(batch, screen, sf * scale);
        });
    }
}

void Canvas::ReleaseAllTextures() {
    for (Canvas* canvas : Canvases())
        for (auto* g : canvas->Owner().GetComponentsInChildren<CanvasGraphic>(true))
            g->ReleaseTextures();
}

GameObject* Canvas::HandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent()) {
        // The search ends at a canvas object that has no handler, so events don't climb past it
        // into whatever holds the canvas.
        if (o->GetComponent<Canvas>() && !o->GetComponent<CanvasPointerHandler>()) return nullptr;
        for (const auto& c : o->Components())
            if (dynamic_cast<CanvasPointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return o;
    }
    return nullptr;
}

void Canvas::Send(GameObject* target, void (CanvasPointerHandler::*event)(Vec2), Vec2 point) {
    if (!target) return;
    // A handler may switch things off or add components while the event goes round.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components())
        if (dynamic_cast<CanvasPointerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (const auto& ref : handlers) {
        // Looked up and checked right before its call, so a handler that an earlier one destroyed
        // or disabled is skipped.
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        (dynamic_cast<CanvasPointerHandler*>(c)->*event)(point);
    }
}

// Tries canvases from the highest sortingOrder down and stops at the first hit. On a miss
// canvasPoint holds the raw screen point, so exit events still get a position.
GameObject* Canvas::TargetAt(Vec2 screen, Vec2& canvasPoint) {
    auto canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (auto* scaler = canvas->Owner().GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
            scaler->Handle();
        const Vec2 p = canvas->ScreenToCanvas(screen);
        if (CanvasGraphic* g = canvas->Raycast(p)) {
            canvasPoint = p;
            return &g->Owner();
        }
    }
    canvasPoint = screen;
    return nullptr;
}

bool Canvas::PointerDown(Vec2 screen) {
    Vec2 p;
    GameObject* hit = TargetAt(screen, p);
    GameObject* target = HandlerObject(hit);
    PointerState& s = Pointer();
    // A finger can land without any move before it, so hover is brought up to date here and the
    // target sees enter before down.
    if (s.hovered.Get() != target) {
        Send(s.hovered.Get(), &CanvasPointerHandler::OnPointerExit, p);
        s.hovered = target;
        Send(target, &CanvasPointerHandler::OnPointerEnter, p);
    }
    s.pressed = target;
    Send(target, &CanvasPointerHandler::OnPointerDown, p);
    // Reports the graphic, not the handler: a raycast target without a handler still takes the
    // press.
    return hit != nullptr;
}

void Canvas::PointerMove(Vec2 screen) {
    Vec2 p;
    GameObject* target = HandlerObject(TargetAt(screen, p));
    PointerState& s = Pointer();
    if (s.hovered.Get() == target) return;
    Send(s.hovered.Get(), &CanvasPointerHandler::OnPointerExit, p);
    s.hovered = target;
    Send(target, &CanvasPointerHandler::OnPointerEnter, p);
}

bool Canvas::PointerUp(Vec2 screen) {
    Vec2 p;
    GameObject* hit = TargetAt(screen, p);
    GameObject* target = HandlerObject(hit);
    PointerState& s = Pointer();
    GameObject* pressed = s.pressed.Get();
    s.pressed = nullptr;
    // The release goes to the object that was pressed even if the pointer has left it; the click
    // also needs the pointer to be over that same object.
    Send(pressed, &CanvasPointerHandler::OnPointerUp, p);
    if (pressed && pressed == target) Send(pressed, &CanvasPointerHandler::OnPointerClick, p);
    return hit != nullptr;
}

bool Canvas::ReadPointer(const SDL_Event& e, PointerPhase& phase, Vec2& screen) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            phase = e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            screen = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            phase = PointerPhase::Move;
            screen = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                    : e.type == SDL_FINGERUP ? PointerPhase::Up
                                             : PointerPhase::Move;
            // SDL gives finger positions as fractions of the window, so x 0.5 on a 1080 wide
            // screen becomes 540.
            screen = {e.tfinger.x * screenWidth_, e.tfinger.y * screenHeight_};
            return true;
        default:
            return false;
    }
}

bool Canvas::HandleEvent(const SDL_Event& e) {
    PointerPhase phase;
    Vec2 screen;
    if (!ReadPointer(e, phase, screen)) return false;
    switch (phase) {
        case PointerPhase::Down:
            return PointerDown(screen);
        case PointerPhase::Move:
            PointerMove(screen);
            return false;
        case PointerPhase::Up: {
            const bool hit = PointerUp(screen);
            if (e.type == SDL_FINGERUP) PointerMove({-1, -1});  // a lifted finger hovers nothing
            return hit;
        }
    }
    return false;
}

void Canvas::Reset() {
    Pointer() = {};
    screenWidth_ = 1080;
    screenHeight_ = 1920;
}

// --- CanvasScaler, CanvasGraphic ---

void CanvasScaler::Handle() {
    Canvas* canvas = Owner().GetComponent<Canvas>();
    if (!canvas || referenceResolution.x <= 0 || referenceResolution.y <= 0) return;
    const Vec2 screen = canvas->ScreenSize();
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving evenly. A 2160x1920 screen against 1080x1920
    // gives w = 1 and h = 0; a match of 0.5 yields 2^0.5, about 1.41.
    canvas->scaleFactor = std::exp2(w + (h - w) * m);
}

SDL_Color CanvasGraphic::DrawColor() const {
    return Color{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}.ToSdl();
}

}  // namespace engine
