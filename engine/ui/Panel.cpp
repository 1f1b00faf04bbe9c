/*
 * Drives the UI's frame and keeps its bookkeeping straight when elements come and go. Update runs
 * schedules, resolves styles, advances transitions, lays out and then sends the transition events,
 * so their handlers see finished geometry. Layout reports changed rectangles once the whole tree
 * has been placed. Handlers can detach elements at several of these points, so the detach hook
 * blanks their entries in the panel's lists.
 */
#include "engine/ui/Panel.h"

#include <algorithm>

#include "engine/ui/DefaultStyles.h"
#include "engine/ui/LayoutEngine.h"

namespace engine::ui {
namespace {

template <typename T>
void NullOut(std::vector<T*>& list, T* e) {
    std::replace(list.begin(), list.end(), e, static_cast<T*>(nullptr));
}

}  // namespace

Panel::Panel(float width, float height) : width_(width), height_(height), root_(std::make_unique<Element>()) {
    // The default sheet takes index 0, so at equal specificity a sheet added later overrides it.
    sheets_.push_back(DefaultStyleSheet());
    root_->SetName("Root");
    root_->SetPickingMode(PickingMode::Ignore);
    // Known before the first layout, for elements that read the panel's size when attached.
    root_->layout_ = {0, 0, width_, height_};
    root_->SetPanel(this);
}

Panel::~Panel() {
    // Members die in reverse order of declaration, so without this the lists that
    // OnElementDetached writes to would be gone before the tree.
    root_.reset();
}

void Panel::SetSize(float width, float height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    root_->layout_ = {0, 0, width_, height_};
    layoutDirty_ = true;
}

void Panel::AddStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    if (!sheet || std::find(sheets_.begin(), sheets_.end(), sheet) != sheets_.end()) return;
    sheets_.push_back(std::move(sheet));
    root_->MarkStyleDirty();
}

void Panel::Update(float dt) {
    time_ += dt;
    RunSchedules(dt);
    // Changes made since the last frame start their transitions before time moves on.
    ResolveStyles();
    AdvanceTransitions(dt);
    Layout();
    FlushTransitionEvents();
}

void Panel::Layout() {
    ResolveStyles();
    if (!layoutDirty_) return;
    // Cleared before the engine runs, so a request made by a handler during this pass survives
    // until the next Layout.
    layoutDirty_ = false;
    ++stats_.layoutPasses;
    LayoutEngine engine(*this);
    engine.Run(*root_, width_, height_);
    NotifyGeometry(*root_);
}

void Panel::NotifyGeometry(Element& root) {
    std::vector<std::pair<Element*, GeometryChangedEvent>> changed;
    root.Walk([&](Element& e) {
        // geometryKnown_ makes the first layout count as a change even when the rectangle equals
        // the initial lastNotified_.
        if (!e.geometryKnown_ || !(e.layout_ == e.lastNotified_)) {
            changed.push_back({&e, {e.lastNotified_, e.layout_}});
            e.lastNotified_ = e.layout_;
            e.geometryKnown_ = true;
            if (e.generateVisualContent) e.meshDirty_ = true;
        }
        return true;
    });
    for (auto& [e, ev] : changed)
        e->OnLayout();
    // Handlers may remove elements; those still attached get their event.
    pendingGeometry_ = std::move(changed);
    for (std::size_t i = 0; i < pendingGeometry_.size(); ++i) {
        Element* e = pendingGeometry_[i].first;
        if (e && !e->onGeometryChanged.Empty()) e->onGeometryChanged.Emit(pendingGeometry_[i].second);
    }
    pendingGeometry_.clear();
}

void Panel::OnElementAttached(Element& e) {
    if (!e.scheduled_.empty()) TrackSchedule(e);
}

void Panel::OnElementDetached(Element& e) {
    if (focused_ == &e) focused_ = nullptr;
    if (captured_ == &e || scrollHost_ == &e) {
        // Losing the scroll host ends the press for the control that holds it too.
        if (captured_ && captured_ != &e) captured_->OnPointerCancel();
        captured_ = nullptr;
        scrollHost_ = nullptr;
        pressed_ = false;
    }
    hovered_.erase(std::remove(hovered_.begin(), hovered_.end(), &e), hovered_.end());
    // Entries are blanked, not erased, because the frame loops walk these lists by index while
    // handlers run.
    NullOut(transitioning_, &e);
    NullOut(scheduled_, &e);
    NullOut(pendingSettled_, &e);
    for (auto& p : pendingEnds_)
        if (p.element == &e) p.element = nullptr;
    for (auto& p : pendingGeometry_)
        if (p.first == &e) p.first = nullptr;
    // A detached element's transitions end where they are; whoever waits is told next frame.
    e.transitions_.clear();
    for (auto& [id, fn] : e.afterTransitions_)
        orphanCallbacks_.push_back(std::move(fn));
    e.afterTransitions_.clear();
    e.pseudo_ &= static_cast<std::uint8_t>(~(kHover | kActive));
}

}  // namespace engine::ui
