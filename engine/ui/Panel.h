#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Element.h"

namespace engine::ui {

// Work counters of the panel, for benchmarks and tests of the dirty flags.
struct PanelStats {
    std::uint64_t stylesResolved = 0;  // elements whose cascade ran
    std::uint64_t layoutPasses = 0;
    std::uint64_t textMeasures = 0;  // label texts measured (cache misses)
};

// The root of a retained UI: holds the element tree, the style sheets, focus and the pointer,
// and runs styles, transitions, schedules and layout once per frame.
class Panel {
public:
    Panel(float width = 1080, float height = 1920);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    Element& Root() { return *root_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void SetSize(float width, float height);

    void AddStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    void AddStyleSheet(std::string_view name) { AddStyleSheet(StyleSheet::Load(name)); }

    // One frame: schedules, transitions, styles, layout, then geometry and transition-end
    // events. A frame in which nothing changed does no style or layout work.
    void Update(float dt);
    // Styles and layout now, without advancing time (tests, and before measuring).
    void ResolveStyles();
    void Layout();
    void Refresh() {
        ResolveStyles();
        Layout();
    }

    // Pointer input in panel coordinates. Each returns whether the UI took the pointer; an
    // untaken press belongs to the world underneath.
    bool PointerDown(Vec2 p, int pointerId = 0);
    bool PointerMove(Vec2 p, int pointerId = 0);
    bool PointerUp(Vec2 p, int pointerId = 0);
    bool Wheel(Vec2 p, float dy);
    // Mouse, touch, text and key events; mouse coordinates are taken as panel coordinates,
    // touch coordinates (0..1) are scaled to the panel.
    bool HandleEvent(const SDL_Event& event);
    // How touch coordinates (0..1 of the window) map to the panel; by default scaled to its size.
    void SetTouchMapping(std::function<Vec2(float x, float y)> map) { touchMap_ = std::move(map); }
    Vec2 TouchPosition(const SDL_Event& touch) const { return Touch(touch); }

    // The topmost element under p that takes pointer events, or null.
    Element* Pick(Vec2 p);
    Element* FocusedElement() const { return focused_; }
    void SetFocus(Element* e);

    const PanelStats& Stats() const { return stats_; }
    PanelStats& MutableStats() { return stats_; }
    float Time() const { return time_; }

    // Called by elements.
    void OnElementAttached(Element& e);
    void OnElementDetached(Element& e);
    void RequestLayout() { layoutDirty_ = true; }
    void RequestStyle() { root_->childStyleDirty_ = true; }
    void TrackTransitions(Element& e);
    void TrackSchedule(Element& e);

private:
    void Resolve(Element& e, const ComputedStyle* parent, bool parentShown, bool force,
                 std::vector<const StyleSheet*>& sheets);
    void Cascade(Element& e, const ComputedStyle* parent, bool shown,
                 const std::vector<const StyleSheet*>& sheets);
    void StartTransitions(Element& e, const ComputedStyle& oldShown, const ComputedStyle& oldTarget,
                          ComputedStyle& shownNow, float parentFont);
    void AdvanceTransitions(float dt);
    void RunSchedules(float dt);
    void NotifyGeometry(Element& e);
    void FlushTransitionEvents();
    Element* PickIn(Element& e, Vec2 p);
    void SetHoverChain(Element* e);
    void CancelPress();
    Vec2 Touch(const SDL_Event& ev) const;

    float width_, height_;
    std::unique_ptr<Element> root_;
    std::vector<std::shared_ptr<const StyleSheet>> sheets_;
    bool layoutDirty_ = true;
    float time_ = 0;
    PanelStats stats_;

    std::vector<Element*> transitioning_;
    std::vector<Element*> scheduled_;
    struct PendingEnd {
        Element* element;
        TransitionEndEvent event;
    };
    std::vector<PendingEnd> pendingEnds_;
    std::vector<Element*> pendingSettled_;
    std::vector<std::pair<Element*, GeometryChangedEvent>> pendingGeometry_;
    std::vector<std::function<void()>> orphanCallbacks_;
    Vec2 lastMouse_;
    std::function<Vec2(float, float)> touchMap_;

    Element* focused_ = nullptr;
    Element* captured_ = nullptr;    // the control that took the press
    Element* scrollHost_ = nullptr;  // a scroll view that may take over the drag
    std::vector<Element*> hovered_;
    Vec2 pressAt_;
    bool pressed_ = false;
    int pressPointer_ = 0;
};

}  // namespace engine::ui
