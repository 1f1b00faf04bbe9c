/*
 * Maintains the element tree and passes changes up to the panel. Parents own their children, while
 * parent_ and panel_ are plain back pointers that insertion and removal must keep in step.
 * Mutators mark the element dirty and ask the panel for a style or layout pass; without a panel
 * the request is skipped. SetPanel carries attach and detach through a whole subtree. The
 * transform helpers at the end of the chain convert points one parent at a time.
 */
#include "engine/ui/Element.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Panel.h"

namespace engine::ui {

void MeshWriteData::Allocate(std::size_t vertexCount, std::size_t indexCount) {
    // Assigning discards what an earlier call left, so each allocation starts with default
    // vertices and zero indices.
    vertices_.assign(vertexCount, MeshVertex{});
    indices_.assign(indexCount, 0);
}

void InlineStyle::Set(Property p, StyleValue v) {
    for (auto& d : decls_) {
        if (d.property == p) {
            // An equal value returns early, so setting the same style every frame causes no
            // restyling.
            if (d.value == v) return;
            d.value = std::move(v);
            owner_.MarkStyleDirty();
            return;
        }
    }
    decls_.push_back({p, std::move(v)});
    owner_.MarkStyleDirty();
}

void InlineStyle::Clear(Property p) {
    auto it = std::find_if(decls_.begin(), decls_.end(), [p](const auto& d) { return d.property == p; });
    if (it == decls_.end()) return;
    decls_.erase(it);
    owner_.MarkStyleDirty();
}

// The pointer goes into decls_ and may dangle after the next Set or Clear.
const StyleValue* InlineStyle::Get(Property p) const {
    for (const auto& d : decls_)
        if (d.property == p) return &d.value;
    return nullptr;
}

void InlineStyle::SetMargins(float top, float right, float bottom, float left) {
    Set(Property::MarginTop, Length::Px(top));
    Set(Property::MarginRight, Length::Px(right));
    Set(Property::MarginBottom, Length::Px(bottom));
    Set(Property::MarginLeft, Length::Px(left));
}

Element::Element() = default;

// Children are destroyed after this body, so the panel forgets the parent first and then each
// child through its own destructor.
Element::~Element() {
    // Destruction is not a detach: handlers are not told, the panel only forgets us.
    if (panel_) panel_->OnElementDetached(*this);
}

void Element::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    MarkStyleDirty();
}

void Element::AddClass(std::string_view cls) {
    // Refusing duplicates lets RemoveClass erase a single entry and be done.
    if (cls.empty() || HasClass(cls)) return;
    classes_.emplace_back(cls);
    MarkStyleDirty();
}

void Element::RemoveClass(std::string_view cls) {
    auto it = std::find(classes_.begin(), classes_.end(), cls);
    if (it == classes_.end()) return;
    classes_.erase(it);
    MarkStyleDirty();
}

bool Element::HasClass(std::string_view cls) const {
    return std::find(classes_.begin(), classes_.end(), cls) != classes_.end();
}

void Element::EnableClass(std::string_view cls, bool enable) {
    if (enable)
        AddClass(cls);
    else
        RemoveClass(cls);
}

void Element::ClearClasses() {
    if (classes_.empty()) return;
    classes_.clear();
    MarkStyleDirty();
}

Element* Element::InsertDirect(std::size_t index, std::unique_ptr<Element> child) {
    Element* raw = child.get();
    // An index past the end appends.
    index = std::min(index, children_.size());
    raw->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    // parent_ must already be set, because marking climbs through it to flag the new ancestors.
    raw->MarkStyleDirty();
    if (panel_) {
        raw->SetPanel(panel_);
        panel_->RequestLayout();
    }
    return raw;
}

std::unique_ptr<Element> Element::RemoveFromHierarchy() {
    if (!parent_) return nullptr;
    Element* parent = parent_;
    auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Taking ownership first keeps the element alive through the erase and the detach callbacks. A
    // caller that drops the result destroys the element.
    std::unique_ptr<Element> self = std::move(*it);
    parent->children_.erase(it);
    parent_ = nullptr;
    // The panel is remembered here because SetPanel(nullptr) clears panel_ before the layout
    // request.
    if (Panel* p = panel_) {
        SetPanel(nullptr);
        p->RequestLayout();
    }
    return self;
}

void Element::Clear() {
    // Works on the content container, which may be another element than this one. Each removed
    // child is destroyed as its returned pointer is dropped.
    Element* c = ContentContainer();
    while (!c->children_.empty())
        c->children_.back()->RemoveFromHierarchy();
}

std::size_t Element::IndexOf(const Element* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return i;
    // The not-found value is the largest size_t, which InsertDirect would treat as an append.
    return static_cast<std::size_t>(-1);
}

bool Element::Contains(const Element* e) const {
    for (; e; e = e->parent_)
        if (e == this) return true;
    return false;
}

// Visits parents before children. A false from visit ends the whole walk, not just that branch.
bool Element::Walk(const std::function<bool(Element&)>& visit) {
    if (!visit(*this)) return false;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->Walk(visit)) return false;
    return true;
}

void Element::AddStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    if (!sheet || std::find(sheets_.begin(), sheets_.end(), sheet) != sheets_.end()) return;
    sheets_.push_back(std::move(sheet));
    MarkStyleDirty();
}

void Element::SetVisible(bool visible) {
    inline_.Set(Property::Visibility, static_cast<int>(visible ? Visibility::Visible : Visibility::Hidden));
}

void Element::SetDisplayed(bool displayed) {
    inline_.Set(Property::Display, static_cast<int>(displayed ? Display::Flex : Display::None));
}

void Element::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    MarkStyleDirty();
    if (!enabled && panel_) {
        // Focus may sit on a descendant, which is now disabled through this element as well.
        if (panel_->FocusedElement() && Contains(panel_->FocusedElement())) panel_->SetFocus(nullptr);
    }
}

bool Element::EnabledInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_)
        if (!e->enabled_) return false;
    return true;
}

void Element::Focus() {
    if (panel_ && focusable_ && EnabledInHierarchy()) panel_->SetFocus(this);
}

void Element::Blur() {
    if (panel_ && panel_->FocusedElement() == this) panel_->SetFocus(nullptr);
}

bool Element::HasFocus() const {
    return panel_ && panel_->FocusedElement() == this;
}

// Focus, disabled and root are worked out on each call, so they can't go stale; only the other
// bits live in pseudo_.
std::uint8_t Element::PseudoStates() const {
    std::uint8_t s = pseudo_;
    if (HasFocus()) s |= kFocus;
    if (!EnabledInHierarchy()) s |= kDisabled;
    if (!parent_) s |= kRoot;
    return s;
}

void Element::SetPseudoState(std::uint8_t bit, bool on) {
    const std::uint8_t next = on ? (pseudo_ | bit) : (pseudo_ & ~bit);
    if (next == pseudo_) return;
    pseudo_ = next;
    MarkStyleDirty();
}

namespace {

// This element's transform about its centre: scale, rotate, then translate.
Vec2 ToParent(const Element& e, Vec2 p) {
    const auto& s = e.Computed();
    const Rect r = e.LayoutRect();
    const float cx = r.width / 2, cy = r.height / 2;
    // For a 100x40 box at (10, 20) with scale 2 and no other transform or offset, local (0, 0)
    // becomes (-50, -20) from the centre, then (-100, -40), and ends at (-40, 0).
    float x = (p.x - cx) * s.scale.x, y = (p.y - cy) * s.scale.y;
    if (s.rotate != 0) {
        const float a = s.rotate * 3.14159265f / 180.f;
        const float c = std::cos(a), sn = std::sin(a);
        const float rx = x * c - y * sn, ry = x * sn + y * c;
        x = rx;
        y = ry;
    }
    const float tx = s.translate.x.Resolve(r.width), ty = s.translate.y.Resolve(r.height);
    const Vec2 o = e.DrawOffset();
    // A translate that resolves to NaN counts as no shift, or it would spoil the position of
    // everything below.
    return {r.x + o.x + cx + x + (std::isnan(tx) ? 0 : tx), r.y + o.y + cy + y + (std::isnan(ty) ? 0 : ty)};
}

// Undoes ToParent in reverse order: translate, rotate by the negative angle, then divide by the
// scale. The two must change together, or LocalToWorld and WorldToLocal stop being inverses.
Vec2 FromParent(const Element& e, Vec2 p) {
    const auto& s = e.Computed();
    const Rect r = e.LayoutRect();
    const float cx = r.width / 2, cy = r.height / 2;
    const float tx = s.translate.x.Resolve(r.width), ty = s.translate.y.Resolve(r.height);
    const Vec2 o = e.DrawOffset();
    float x = p.x - r.x - o.x - cx - (std::isnan(tx) ? 0 : tx),
          y = p.y - r.y - o.y - cy - (std::isnan(ty) ? 0 : ty);
    if (s.rotate != 0) {
        const float a = -s.rotate * 3.14159265f / 180.f;
        const float c = std::cos(a), sn = std::sin(a);
        const float rx = x * c - y * sn, ry = x * sn + y * c;
        x = rx;
        y = ry;
    }
    // A zero scale has no inverse, so that axis falls back to the centre.
    x = s.scale.x != 0 ? x / s.scale.x : 0;
    y = s.scale.y != 0 ? y / s.scale.y : 0;
    return {x + cx, y + cy};
}

}  // namespace

Vec2 Element::LocalToWorld(Vec2 p) const {
    for (const Element* e = this; e; e = e->parent_)
        p = ToParent(*e, p);
    return p;
}

Vec2 Element::WorldToLocal(Vec2 p) const {
    std::vector<const Element*> chain;
    for (const Element* e = this; e; e = e->parent_)
        chain.push_back(e);
    // The outermost transform must be undone first, so the chain collected on the way up is walked
    // backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = FromParent(**it, p);
    return p;
}

Rect Element::WorldBound() const {
    // Rotation can make any corner the extreme one, so all four are tested. A 100x40 box turned by
    // 90 degrees gives bounds of 40x100.
    const Vec2 corners[4] = {LocalToWorld({0, 0}), LocalToWorld({layout_.width, 0}),
                             LocalToWorld({0, layout_.height}),
                             LocalToWorld({layout_.width, layout_.height})};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

ScheduledItem& Element::Schedule(std::function<void()> action, float interval, float delay) {
    auto item = std::make_unique<ScheduledItem>();
    item->action_ = std::move(action);
    item->interval_ = interval;
    item->delay_ = delay;
    // The item sits behind a unique_ptr, so this reference survives growth of scheduled_, though
    // not removal of the item.
    ScheduledItem& ref = *item;
    scheduled_.push_back(std::move(item));
    if (panel_) panel_->TrackSchedule(*this);
    return ref;
}

std::uint32_t Element::AfterTransitions(std::function<void()> fn) {
    // Resolving first brings transitions_ up to date with style changes made just before this
    // call; otherwise fn could run too early.
    if (panel_) panel_->ResolveStyles();
    if (!panel_ || transitions_.empty()) {
        fn();
        return 0;
    }
    static std::uint32_t lastId = 0;
    // Zero means that fn has already run, so the counter skips it when it wraps.
    if (++lastId == 0) ++lastId;
    afterTransitions_.emplace_back(lastId, std::move(fn));
    return lastId;
}

// False means the id is not waiting here, as with the 0 returned for a callback that ran at once.
bool Element::CancelAfterTransitions(std::uint32_t id) {
    for (auto it = afterTransitions_.begin(); it != afterTransitions_.end(); ++it) {
        if (it->first == id) {
            afterTransitions_.erase(it);
            return true;
        }
    }
    return false;
}

bool Element::MeasureContent(float, float, float&, float&) {
    return false;
}

void Element::MarkStyleDirty() {
    styleDirty_ = true;
    // The climb stops at the first flagged ancestor because those above it are flagged too. Code
    // that clears these flags must keep that rule, or dirty elements get missed.
    for (Element* e = parent_; e && !e->childStyleDirty_; e = e->parent_)
        e->childStyleDirty_ = true;
    if (panel_) panel_->RequestStyle();
}

void Element::MarkLayoutDirty() {
    if (panel_) panel_->RequestLayout();
}

void Element::SetPanel(Panel* panel) {
    if (panel == panel_) return;
    if (panel_) {
        Panel* old = panel_;
        // Children detach before their parent. OnDetach still sees panel_, whereas
        // onDetachFromPanel handlers run once it is null.
        for (auto& c : children_)
            c->SetPanel(nullptr);
        OnDetach();
        old->OnElementDetached(*this);
        panel_ = nullptr;
        onDetachFromPanel.Emit();
        return;
    }
    panel_ = panel;
    // Styles and geometry from an earlier panel don't carry over, so both start afresh.
    styleResolved_ = false;
    styleDirty_ = true;
    geometryKnown_ = false;
    panel->OnElementAttached(*this);
    // The panel learns of the parent first, but children finish attaching before the parent's
    // OnAttach, which therefore finds its subtree on the panel. Indexing tolerates handlers that
    // append children, which iterators would not.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->SetPanel(panel);
    OnAttach();
    onAttachToPanel.Emit();
}

}  // namespace engine::ui
