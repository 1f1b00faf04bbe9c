#pragma once

#include "engine/ui/Element.h"
#include "engine/ui/Scroller.h"

namespace engine::ui {

// A vertically scrolling viewport. Children go to its content container; the vertical
// scroller's value is the scroll offset. Drags scroll with inertia, also when they start on a
// button inside (the button's press is then cancelled).
class ScrollView : public Element {
public:
    static inline const TypeInfo kType{"ScrollView", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    ScrollView();
    Element* ContentContainer() override { return content_; }
    Element* Viewport() const { return viewport_; }
    Scroller& VerticalScroller() { return *scroller_; }

    Vec2 ScrollOffset() const { return {0, scroller_->Value()}; }
    void SetScrollOffset(Vec2 offset);
    // Scrolls the least distance that shows e whole (its top when it is taller than the view).
    void ScrollTo(Element& e);
    // Rows this tall (attribute "snap-interval", px): at rest the offset settles on a whole row, so a
    // viewport a whole number of rows high never shows one cut in half. 0 turns it off.
    void SetSnapInterval(float px) { snapInterval_ = px > 0 ? px : 0; }
    float SnapInterval() const { return snapInterval_; }

    bool HandlesPointer() const override { return true; }
    bool TakesOverDrags() const override { return true; }
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerMove(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e, bool inside) override;
    void OnPointerCancel() override {
        dragging_ = false;
        Settle();
    }
    bool OnWheel(PointerEvent& e) override;
    void OnLayout() override;
    void ApplyAttributes(const Attributes& a) override;

private:
    void ApplyOffset();
    void Coast();
    // Where a view at rest settles; the offset itself without a snap interval.
    float RestOffset() const;
    void Settle();

    Element* viewport_;
    Element* content_;
    Scroller* scroller_;
    bool dragging_ = false;
    float dragStartY_ = 0, dragStartOffset_ = 0, lastY_ = 0, lastTime_ = 0, velocity_ = 0;
    float snapInterval_ = 0;
    bool settling_ = false;
    ScheduledItem* inertia_ = nullptr;
};

}  // namespace engine::ui
