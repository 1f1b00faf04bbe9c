#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class SpriteBatch;
class CanvasGraphic;

// A rectangle in canvas units: origin bottom left, y up.
struct CanvasRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const CanvasRect&) const = default;
};

// Nine points of a box, shared by text alignment and layout groups.
enum class CanvasAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// The point of the alignment as fractions of a box: (0, 0) bottom left, (1, 1) top right.
Vec2 AlignPoint(CanvasAlign align);

// Where a canvas object sits in its parent's rectangle. Anchors are fractions of the parent's box; with both
// anchors equal the object keeps sizeDelta as its size, with them apart it stretches by the anchors'
// span plus sizeDelta. anchoredPosition moves the pivot away from the anchors' pivot point. The object's
// own local scale scales it and its children about the pivot.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Anchors and pivot at one point of the parent, at a size.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Anchors at the parent's corners: the parent's box, inset by the margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in the parent's box, before scale.
    CanvasRect RectIn(const CanvasRect& parent) const;
    // The rectangle on its canvas, scale included (the whole canvas when not under one).
    CanvasRect CanvasSpaceRect() const;
};

// Called by the canvas when the pointer meets an object: the nearest object (self, then parents) with a
// handler gets the event on each of its enabled handler components.
class CanvasPointerHandler {
public:
    virtual ~CanvasPointerHandler() = default;
    virtual void OnPointerDown(Vec2 /*point*/) {}
    virtual void OnPointerUp(Vec2 /*point*/) {}
    // A press and a release over the same object.
    virtual void OnPointerClick(Vec2 /*point*/) {}
    virtual void OnPointerEnter(Vec2 /*point*/) {}
    virtual void OnPointerExit(Vec2 /*point*/) {}
};

// The simple screen-space canvas under the UI toolkit: a root of canvas objects (each with a
// RectTransform) drawn after the world in hierarchy order, later siblings on top. Its box is the screen in
// logical pixels divided by scaleFactor (1 unless a CanvasScaler sets it). Canvases draw by ascending
// sortingOrder; the pointer reaches the topmost raycast target under it.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    float scaleFactor = 1;

    CanvasRect Rect() const;
    Vec2 ScreenSize() const { return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)}; }
    // A logical screen point (y down) in canvas units (y up), and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 point) const;
    // The topmost enabled raycast target under a canvas point, or null.
    CanvasGraphic* Raycast(Vec2 point);

    // Lays out and draws every enabled canvas; the world renderer calls it after the world.
    static void DrawAll(SpriteBatch& batch, int screenWidth, int screenHeight);
    static void ReleaseAllTextures();
    // The pointer at a logical screen point (y down). Down and Up return whether a canvas target was hit.
    static bool PointerDown(Vec2 screen);
    static void PointerMove(Vec2 screen);
    static bool PointerUp(Vec2 screen);
    // Mouse and finger events of the app, in logical pixels; true when a canvas target took it.
    static bool HandleEvent(const SDL_Event& event);
    enum class PointerPhase { Down, Move, Up };
    // The pointer phase and logical screen point of a left-button mouse or finger event; false for others
    // (and for the mouse events SDL makes up from touches, which would count twice).
    static bool ReadPointer(const SDL_Event& event, PointerPhase& phase, Vec2& screen);
    // Forgets the pointer and the screen size (tests).
    static void Reset();

    // Each canvas object active in the hierarchy, in drawing order, with its rectangle on the canvas and
    // how much the scales above it shrink or grow it (y).
    void Visit(const std::function<void(GameObject&, const CanvasRect&, float)>& fn);
    // Runs the scaler and the layout groups, as a frame's drawing does.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Local box coordinates to canvas ones: the scales of the objects above.
    struct Mapping {
        float sx = 1, sy = 1, tx = 0, ty = 0;
        CanvasRect Map(const CanvasRect& r) const {
            return {r.x * sx + tx, r.y * sy + ty, r.width * sx, r.height * sy};
        }
    };
    using Visitor = std::function<void(GameObject&, const CanvasRect&, float)>;
    void VisitChildren(GameObject& object, const CanvasRect& local, const Mapping& mapping, const Visitor& fn);
    static GameObject* HandlerObject(GameObject* from);
    static void Send(GameObject* target, void (CanvasPointerHandler::*event)(Vec2), Vec2 point);
    static GameObject* TargetAt(Vec2 screen, Vec2& canvasPoint);

    static inline int screenWidth_ = 1080, screenHeight_ = 1920;
};

// Sets its canvas's scaleFactor from the screen size against a reference resolution: the width's ratio,
// the height's, or between them in log space by matchWidthOrHeight (0 width, 1 height).
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // Before each layout and draw pass.
    virtual void Handle();
};

// Arranges the children of its object before they are laid out (grids, rows).
class CanvasLayoutGroup : public Component {
public:
    virtual void Arrange(const CanvasRect& box) = 0;
};

// Anything drawn on a canvas: a colour (tint and fade target) and whether it catches the pointer.
class CanvasGraphic : public Component, public IAlphaTarget {
public:
    Color color;
    bool raycastTarget = true;
    // Multiplied into color when drawn (a button's pressed and disabled looks).
    Color tint;

    float Alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // screen: the rectangle in logical screen pixels (y down); scale: screen pixels per canvas unit.
    virtual void DrawOnScreen(SpriteBatch& batch, const SDL_FRect& screen, float scale) = 0;
    virtual void ReleaseTextures() {}

protected:
    SDL_Color DrawColor() const;
};

}  // namespace engine
