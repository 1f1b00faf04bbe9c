#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Attributes.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Style.h"
#include "engine/ui/StyleSheet.h"

namespace engine::ui {

class Panel;
class Element;

// The run-time type of an element, for type selectors and template tags. Every element class
// declares its own: static inline const TypeInfo kType{"Name", &Base::kType}; and returns it
// from Type().
struct TypeInfo {
    std::string_view name;
    const TypeInfo* base;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

struct TransitionEndEvent {
    Element* target;
    Property property;
    float elapsed;  // seconds the transition ran, delay excluded
};

struct GeometryChangedEvent {
    Rect oldRect, newRect;  // layout rectangles in the parent's coordinates
};

struct PointerEvent {
    Vec2 position;       // panel coordinates
    Vec2 localPosition;  // in the receiving element's coordinates
    int pointerId = 0;
    float wheelY = 0;
};

// A vertex of an element's own drawing, in the element's coordinates.
struct MeshVertex {
    Vec2 position;
    SDL_Color color;
};

// What an element's drawing hook writes: a triangle list. Allocate once with exact counts.
class MeshWriteData {
public:
    void Allocate(std::size_t vertexCount, std::size_t indexCount);
    void SetVertex(std::size_t i, MeshVertex v) { vertices_.at(i) = v; }
    void SetIndex(std::size_t i, std::uint16_t v) { indices_.at(i) = v; }
    void SetAllVertices(std::vector<MeshVertex> v) { vertices_ = std::move(v); }
    void SetAllIndices(std::vector<std::uint16_t> v) { indices_ = std::move(v); }
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& Indices() const { return indices_; }
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

struct DrawContext {
    Element& element;
    Rect rect;  // the element's own rectangle: (0, 0, width, height)
};

// A repeating action on an element, run by the panel's clock while the element is attached.
class ScheduledItem {
public:
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool IsPaused() const { return paused_; }
    // Ends the item; it never runs again.
    void Stop() { stopped_ = true; }

private:
    friend class Element;
    friend class Panel;
    std::function<void()> action_;
    float interval_ = 0, delay_ = 0, elapsed_ = 0;
    bool paused_ = false, stopped_ = false, started_ = false;
};

// Styles set from code; they override every sheet.
class InlineStyle {
public:
    explicit InlineStyle(Element& owner) : owner_(owner) {}
    void Set(Property p, StyleValue v);
    // Back to the sheets' value.
    void Clear(Property p);
    const StyleValue* Get(Property p) const;
    const std::vector<StyleDeclaration>& Declarations() const { return decls_; }

    // The few the screens set most.
    void SetWidth(Length l) { Set(Property::Width, l); }
    void SetHeight(Length l) { Set(Property::Height, l); }
    void SetTop(Length l) { Set(Property::Top, l); }
    void SetBottom(Length l) { Set(Property::Bottom, l); }
    void SetLeft(Length l) { Set(Property::Left, l); }
    void SetRight(Length l) { Set(Property::Right, l); }
    void SetMargins(float top, float right, float bottom, float left);
    void SetFlexGrow(float v) { Set(Property::FlexGrow, v); }
    void SetFlexShrink(float v) { Set(Property::FlexShrink, v); }
    void SetPosition(engine::ui::Position p) { Set(Property::Position, static_cast<int>(p)); }
    void SetBackgroundImage(ImageRef image) { Set(Property::BackgroundImage, std::move(image)); }
    void SetScale(float x, float y) { Set(Property::Scale, engine::ui::Scale{x, y}); }
    void SetRotate(float degrees) { Set(Property::Rotate, degrees); }
    void SetFontSize(float px) { Set(Property::FontSize, px); }
    void SetOpacity(float v) { Set(Property::Opacity, v); }
    void SetOverflowHidden(bool hidden) {
        Set(Property::Overflow, static_cast<int>(hidden ? Overflow::Hidden : Overflow::Visible));
    }

private:
    Element& owner_;
    std::vector<StyleDeclaration> decls_;
};

class Element {
public:
    static inline const TypeInfo kType{"Element", nullptr};
    virtual const TypeInfo& Type() const { return kType; }

    Element();
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    // Style classes.
    void AddClass(std::string_view cls);
    void RemoveClass(std::string_view cls);
    bool HasClass(std::string_view cls) const;
    void EnableClass(std::string_view cls, bool enable);
    void ToggleClass(std::string_view cls) { EnableClass(cls, !HasClass(cls)); }
    const std::vector<std::string>& Classes() const { return classes_; }
    void ClearClasses();

    // The tree. Add goes to the content container (where a document's children land);
    // AddDirect to this element's own children whatever the content container is.
    virtual Element* ContentContainer() { return this; }
    template <typename T>
    T* Add(std::unique_ptr<T> child) {
        T* raw = child.get();
        ContentContainer()->InsertDirect(ContentContainer()->ChildCount(), std::move(child));
        return raw;
    }
    template <typename T, typename... A>
    T* Make(A&&... args) {
        return Add(std::make_unique<T>(std::forward<A>(args)...));
    }
    template <typename T>
    T* AddDirect(std::unique_ptr<T> child) {
        T* raw = child.get();
        InsertDirect(ChildCount(), std::move(child));
        return raw;
    }
    Element* InsertDirect(std::size_t index, std::unique_ptr<Element> child);
    Element* Insert(std::size_t index, std::unique_ptr<Element> child) {
        return ContentContainer()->InsertDirect(index, std::move(child));
    }
    // Takes this element out of its parent; the caller may keep or drop it.
    std::unique_ptr<Element> RemoveFromHierarchy();
    // Removes and destroys every child of the content container.
    void Clear();
    Element* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Element* ChildAt(std::size_t i) const { return children_.at(i).get(); }
    const std::vector<std::unique_ptr<Element>>& Children() const { return children_; }
    std::size_t IndexOf(const Element* child) const;
    // Whether e is this element or inside it.
    bool Contains(const Element* e) const;
    Panel* GetPanel() const { return panel_; }
    // Expires when the element is destroyed: for code that runs handlers which may destroy it.
    std::weak_ptr<void> LifeToken() const { return life_; }
    bool IsAttached() const { return panel_ != nullptr; }

    // Queries in document order (depth first, this element included). An empty name or class
    // matches any.
    template <typename T = Element>
    T* Q(std::string_view name = {}, std::string_view cls = {}) {
        T* found = nullptr;
        Walk([&](Element& e) {
            if (auto* t = dynamic_cast<T*>(&e); t && e.Matches(name, cls)) {
                found = t;
                return false;
            }
            return true;
        });
        return found;
    }
    template <typename T = Element>
    std::vector<T*> QueryAll(std::string_view name = {}, std::string_view cls = {}) {
        std::vector<T*> out;
        Walk([&](Element& e) {
            if (auto* t = dynamic_cast<T*>(&e); t && e.Matches(name, cls)) out.push_back(t);
            return true;
        });
        return out;
    }
    bool Matches(std::string_view name, std::string_view cls) const {
        return (name.empty() || name == name_) && (cls.empty() || HasClass(cls));
    }
    // Pre-order walk; the visitor returns false to stop.
    bool Walk(const std::function<bool(Element&)>& visit);

    // Style.
    InlineStyle& Style() { return inline_; }
    const InlineStyle& Style() const { return inline_; }
    // The values in effect now, transitions included.
    const ComputedStyle& Computed() const { return shown_; }
    void AddStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    void AddStyleSheet(std::string_view name) { AddStyleSheet(StyleSheet::Load(name)); }
    const std::vector<std::shared_ptr<const StyleSheet>>& StyleSheets() const { return sheets_; }

    // Visibility keeps the element's place; display none takes it out of the layout.
    void SetVisible(bool visible);
    bool Visible() const { return shown_.visibility == Visibility::Visible; }
    void SetDisplayed(bool displayed);
    bool Displayed() const { return shown_.display != Display::None; }

    void SetEnabled(bool enabled);
    bool EnabledSelf() const { return enabled_; }
    bool EnabledInHierarchy() const;

    PickingMode GetPickingMode() const { return pickingMode_; }
    void SetPickingMode(PickingMode mode) { pickingMode_ = mode; }
    bool Focusable() const { return focusable_; }
    void SetFocusable(bool f) { focusable_ = f; }
    void Focus();
    void Blur();
    bool HasFocus() const;

    // The pseudo-states this element matches now.
    std::uint8_t PseudoStates() const;

    // Geometry after the last layout.
    Rect LayoutRect() const { return layout_; }  // in the parent's coordinates, transforms ignored
    float Width() const { return layout_.width; }
    float Height() const { return layout_.height; }
    // The rectangle in panel coordinates, translate and scale included.
    Rect WorldBound() const;
    Vec2 WorldToLocal(Vec2 p) const;
    // A shift applied on top of layout and style, without restyling (a scroll view's content).
    void SetDrawOffset(Vec2 offset) { drawOffset_ = offset; }
    Vec2 DrawOffset() const { return drawOffset_; }
    Vec2 LocalToWorld(Vec2 p) const;

    // A repeating action every interval seconds, first after delay seconds.
    ScheduledItem& Schedule(std::function<void()> action, float interval, float delay = 0);

    // Runs fn once the style changes made so far have finished: after the element's running
    // transitions end, or at once when nothing transitions (not attached, hidden, no
    // transition declared, zero duration). Returns an id for CancelAfterTransitions, or 0 when fn
    // has already run.
    std::uint32_t AfterTransitions(std::function<void()> fn);
    // Forgets a waiting fn (a new show cancelling the completion of a hide still running).
    bool CancelAfterTransitions(std::uint32_t id);
    bool HasRunningTransitions() const { return !transitions_.empty(); }

    // Custom drawing: the hook fills a mesh in the element's coordinates; it runs again after
    // MarkDirtyRepaint or a size change.
    std::function<void(MeshWriteData&, const DrawContext&)> generateVisualContent;
    void MarkDirtyRepaint() { meshDirty_ = true; }

    Signal<const TransitionEndEvent&> onTransitionEnd;
    Signal<const GeometryChangedEvent&> onGeometryChanged;
    Signal<> onAttachToPanel;
    Signal<> onDetachFromPanel;
    Signal<> onFocusIn;
    Signal<> onFocusOut;

    // Layout attributes from a template, after name, classes and the plain element's own.
    virtual void ApplyAttributes(const Attributes&) {}

    // Leaf content size (a label's text): width and height within maxWidth (NaN: unbounded).
    virtual bool MeasureContent(float maxWidth, float maxHeight, float& width, float& height);

    // Pointer handling of controls. An element that handles the pointer takes the press and
    // receives the moves and the release.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerMove(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&, bool inside) { (void)inside; }
    virtual void OnPointerCancel() {}
    virtual bool OnWheel(PointerEvent&) { return false; }
    // A scroll view takes over a drag that started on a control inside it.
    virtual bool TakesOverDrags() const { return false; }
    // A slider keeps its drag even inside a scroll view.
    virtual bool KeepsDrag() const { return false; }
    // Text input while focused.
    virtual bool OnTextInput(std::string_view) { return false; }
    virtual bool OnKey(const SDL_KeyboardEvent&) { return false; }

    // After layout, for controls that place things by their size.
    virtual void OnLayout() {}

protected:
    void MarkStyleDirty();
    void MarkLayoutDirty();
    void SetPseudoState(std::uint8_t bit, bool on);
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    virtual void OnFocusChanged(bool focused) { (void)focused; }

private:
    friend class Panel;
    friend class InlineStyle;
    friend class LayoutEngine;
    friend class Renderer;

    struct RunningTransition {
        Property property;
        StyleValue from, to;
        TransitionSpec spec;
        float time = 0;  // since start, delay included
    };

    void SetPanel(Panel* panel);

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::string name_;
    std::vector<std::string> classes_;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    Panel* panel_ = nullptr;

    InlineStyle inline_{*this};
    std::vector<std::shared_ptr<const StyleSheet>> sheets_;
    ComputedStyle target_;  // the cascade's result
    ComputedStyle shown_;   // target_ with running transitions applied
    std::vector<RunningTransition> transitions_;
    std::vector<std::pair<std::uint32_t, std::function<void()>>> afterTransitions_;
    bool styleDirty_ = true, childStyleDirty_ = true, styleResolved_ = false;

    bool enabled_ = true, focusable_ = false;
    PickingMode pickingMode_ = PickingMode::Position;
    std::uint8_t pseudo_ = 0;  // hover, active, checked; focus and disabled are derived

    Rect layout_;
    Rect lastNotified_;
    Vec2 drawOffset_;
    bool geometryKnown_ = false;
    // Measure results of the current layout pass, by constraints and percentage bases.
    struct MeasureEntry {
        std::uint32_t pass = 0;
        float key[4] = {0, 0, 0, 0};
        float width = 0, height = 0;
    };
    MeasureEntry measured_[2];
    std::uint8_t measureNext_ = 0;

    std::vector<std::unique_ptr<ScheduledItem>> scheduled_;
    bool meshDirty_ = true;
    MeshWriteData mesh_;
    float meshW_ = -1, meshH_ = -1;
};

}  // namespace engine::ui
