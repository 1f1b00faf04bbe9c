#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/DefaultStyles.h"
#include "engine/ui/LayoutEngine.h"

namespace engine::ui {
namespace {

bool TypeMatches(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t; t = t->base)
        if (t->name == name) return true;
    return false;
}

bool MatchCompound(const Element& e, const CompoundSelector& c) {
    if (!c.type.empty() && !TypeMatches(e.Type(), c.type)) return false;
    if (!c.name.empty() && c.name != e.Name()) return false;
    for (const auto& cls : c.classes)
        if (!e.HasClass(cls)) return false;
    if (c.pseudo && (e.PseudoStates() & c.pseudo) != c.pseudo) return false;
    return true;
}

bool MatchFrom(const Element* e, const Selector& s, std::size_t idx) {
    if (!MatchCompound(*e, s.parts[idx])) return false;
    if (idx == 0) return true;
    if (s.combinators[idx - 1] == Combinator::Child) return e->Parent() && MatchFrom(e->Parent(), s, idx - 1);
    for (const Element* a = e->Parent(); a; a = a->Parent())
        if (MatchFrom(a, s, idx - 1)) return true;
    return false;
}

bool LayoutEqual(const ComputedStyle& a, const ComputedStyle& b) {
    for (int i = 0; i < 4; ++i)
        if (!(a.margin[i] == b.margin[i]) || !(a.padding[i] == b.padding[i]) || a.border[i] != b.border[i])
            return false;
    return a.width == b.width && a.height == b.height && a.minWidth == b.minWidth &&
           a.minHeight == b.minHeight && a.maxWidth == b.maxWidth && a.maxHeight == b.maxHeight &&
           a.flexDirection == b.flexDirection && a.flexGrow == b.flexGrow && a.flexShrink == b.flexShrink &&
           a.flexBasis == b.flexBasis && a.flexWrap == b.flexWrap && a.justifyContent == b.justifyContent &&
           a.alignItems == b.alignItems && a.alignSelf == b.alignSelf && a.alignContent == b.alignContent &&
           a.position == b.position && a.top == b.top && a.left == b.left && a.right == b.right &&
           a.bottom == b.bottom && a.display == b.display && a.fontSize == b.fontSize && a.bold == b.bold &&
           a.italic == b.italic && a.whiteSpace == b.whiteSpace;
}

void CopyInherited(ComputedStyle& s, const ComputedStyle& parent) {
    s.color = parent.color;
    s.fontSize = parent.fontSize;
    s.bold = parent.bold;
    s.italic = parent.italic;
    s.textAlign = parent.textAlign;
    s.verticalAlign = parent.verticalAlign;
    s.whiteSpace = parent.whiteSpace;
    s.visibility = parent.visibility;
    s.textOutlineWidth = parent.textOutlineWidth;
    s.textOutlineColor = parent.textOutlineColor;
}

template <typename T>
void NullOut(std::vector<T*>& list, T* e) {
    std::replace(list.begin(), list.end(), e, static_cast<T*>(nullptr));
}

void Compact(std::vector<Element*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

struct Match {
    std::uint64_t key;
    const std::vector<StyleDeclaration>* decls;
};

}  // namespace

Panel::Panel(float width, float height) : width_(width), height_(height), root_(std::make_unique<Element>()) {
    sheets_.push_back(DefaultStyleSheet());
    root_->SetName("Root");
    root_->SetPickingMode(PickingMode::Ignore);
    // Known before the first layout, for elements that read the panel's size when attached.
    root_->layout_ = {0, 0, width_, height_};
    root_->SetPanel(this);
}

Panel::~Panel() {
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

void Panel::ResolveStyles() {
    if (!root_->styleDirty_ && !root_->childStyleDirty_) return;
    std::vector<const StyleSheet*> sheets;
    sheets.reserve(sheets_.size() + 8);
    for (const auto& s : sheets_)
        sheets.push_back(s.get());
    Resolve(*root_, nullptr, true, false, sheets);
}

void Panel::Resolve(Element& e, const ComputedStyle* parent, bool parentShown, bool force,
                    std::vector<const StyleSheet*>& sheets) {
    const std::size_t mark = sheets.size();
    for (const auto& s : e.sheets_)
        sheets.push_back(s.get());
    const bool recompute = force || e.styleDirty_;
    if (recompute) {
        Cascade(e, parent, parentShown, sheets);
    }
    if (recompute || e.childStyleDirty_) {
        const bool shown =
            parentShown && e.target_.visibility == Visibility::Visible && e.target_.display != Display::None;
        for (std::size_t i = 0; i < e.children_.size(); ++i)
            Resolve(*e.children_[i], &e.target_, shown, recompute, sheets);
    }
    e.styleDirty_ = false;
    e.childStyleDirty_ = false;
    sheets.resize(mark);
}

void Panel::Cascade(Element& e, const ComputedStyle* parent, bool parentShown,
                    const std::vector<const StyleSheet*>& sheets) {
    ++stats_.stylesResolved;
    static thread_local std::vector<Match> matches;
    matches.clear();
    for (std::uint32_t si = 0; si < sheets.size(); ++si) {
        const StyleSheet& sheet = *sheets[si];
        auto consider = [&](const std::vector<StyleSheet::Entry>* entries) {
            if (!entries) return;
            for (const auto& entry : *entries) {
                const auto& rule = sheet.Rules()[entry.rule];
                const auto& sel = rule.selectors[entry.selector];
                if (!MatchFrom(&e, sel, sel.parts.size() - 1)) continue;
                matches.push_back({(static_cast<std::uint64_t>(sel.specificity) << 40) |
                                       (static_cast<std::uint64_t>(si) << 24) | entry.rule,
                                   &rule.declarations});
            }
        };
        if (!e.name_.empty()) consider(sheet.ByName(e.name_));
        for (const auto& cls : e.classes_)
            consider(sheet.ByClass(cls));
        for (const TypeInfo* t = &e.Type(); t; t = t->base)
            consider(sheet.ByType(t->name));
        consider(&sheet.Universal());
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match& a, const Match& b) { return a.key < b.key; });

    ComputedStyle s;
    const float parentFont = parent ? parent->fontSize : s.fontSize;
    if (parent) CopyInherited(s, *parent);
    for (const auto& m : matches)
        for (const auto& d : *m.decls)
            SetStyleValue(s, d.property, d.value, parentFont);
    for (const auto& d : e.inline_.Declarations())
        SetStyleValue(s, d.property, d.value, parentFont);

    const ComputedStyle oldShown = std::move(e.shown_);
    const ComputedStyle oldTarget = std::move(e.target_);
    e.target_ = std::move(s);
    ComputedStyle shownNow = e.target_;
    const bool shown =
        parentShown && e.target_.visibility == Visibility::Visible && e.target_.display != Display::None;
    const bool hadTransitions = !e.transitions_.empty();

    if (!e.styleResolved_ || !shown) {
        e.transitions_.clear();
    } else if (!e.target_.transitionProperty.empty() || hadTransitions) {
        for (int pi = 0; pi < kPropertyCount; ++pi) {
            const auto p = static_cast<Property>(pi);
            if (!IsAnimatable(p)) continue;
            const StyleValue next = GetStyleValue(e.target_, p);
            auto running = std::find_if(e.transitions_.begin(), e.transitions_.end(),
                                        [p](const auto& t) { return t.property == p; });
            if (running != e.transitions_.end() && running->to == next) {
                SetStyleValue(shownNow, p, GetStyleValue(oldShown, p), parentFont);
                continue;
            }
            const bool changed = running != e.transitions_.end() || !(GetStyleValue(oldTarget, p) == next);
            if (!changed) continue;
            const StyleValue from = GetStyleValue(oldShown, p);
            auto spec = FindTransition(e.target_, p);
            StyleValue probe;
            if (spec && !(from == next) && LerpStyleValue(from, next, 0, probe)) {
                Element::RunningTransition t{p, from, next, *spec, 0};
                if (running != e.transitions_.end())
                    *running = std::move(t);
                else
                    e.transitions_.push_back(std::move(t));
                SetStyleValue(shownNow, p, from, parentFont);
            } else if (running != e.transitions_.end()) {
                e.transitions_.erase(running);
            }
        }
    }
    e.shown_ = std::move(shownNow);
    e.styleResolved_ = true;

    if (!e.transitions_.empty()) TrackTransitions(e);
    if (hadTransitions && e.transitions_.empty() && !e.afterTransitions_.empty())
        pendingSettled_.push_back(&e);
    if (!LayoutEqual(oldShown, e.shown_)) layoutDirty_ = true;
}

void Panel::TrackTransitions(Element& e) {
    if (std::find(transitioning_.begin(), transitioning_.end(), &e) == transitioning_.end())
        transitioning_.push_back(&e);
}

void Panel::TrackSchedule(Element& e) {
    if (std::find(scheduled_.begin(), scheduled_.end(), &e) == scheduled_.end()) scheduled_.push_back(&e);
}

void Panel::AdvanceTransitions(float dt) {
    for (std::size_t i = 0; i < transitioning_.size(); ++i) {
        Element* e = transitioning_[i];
        if (!e) continue;
        const float parentFont = e->parent_ ? e->parent_->target_.fontSize : e->target_.fontSize;
        for (std::size_t k = 0; k < e->transitions_.size();) {
            auto& t = e->transitions_[k];
            t.time += dt;
            StyleValue value = t.from;
            bool done = false;
            if (t.time >= t.spec.delay) {
                const float run = t.time - t.spec.delay;
                const float u = t.spec.duration > 0 ? run / t.spec.duration : 1.f;
                if (u >= 1) {
                    value = t.to;
                    done = true;
                } else {
                    LerpStyleValue(t.from, t.to, ApplyEasing(t.spec.easing, u), value);
                }
            }
            SetStyleValue(e->shown_, t.property, value, parentFont);
            if (AffectsLayout(t.property)) layoutDirty_ = true;
            if (done) {
                pendingEnds_.push_back({e, {e, t.property, t.spec.duration}});
                e->transitions_.erase(e->transitions_.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                ++k;
            }
        }
        if (e->transitions_.empty()) {
            if (!e->afterTransitions_.empty()) pendingSettled_.push_back(e);
            transitioning_[i] = nullptr;
        }
    }
    Compact(transitioning_);
}

void Panel::RunSchedules(float dt) {
    for (std::size_t i = 0; i < scheduled_.size(); ++i) {
        Element* e = scheduled_[i];
        if (!e) continue;
        for (std::size_t k = 0; scheduled_[i] == e && k < e->scheduled_.size();) {
            ScheduledItem& item = *e->scheduled_[k];
            if (item.stopped_) {
                e->scheduled_.erase(e->scheduled_.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            ++k;
            if (item.paused_) continue;
            item.elapsed_ += dt;
            const float due = item.started_ ? item.interval_ : item.delay_;
            if (item.elapsed_ + 1e-6f < due) continue;
            item.elapsed_ = item.interval_ > 0 ? std::fmod(item.elapsed_ - due, item.interval_) : 0;
            item.started_ = true;
            auto action = item.action_;
            action();
        }
        if (scheduled_[i] == e && e->scheduled_.empty()) scheduled_[i] = nullptr;
    }
    Compact(scheduled_);
}

void Panel::Layout() {
    ResolveStyles();
    if (!layoutDirty_) return;
    layoutDirty_ = false;
    ++stats_.layoutPasses;
    LayoutEngine engine(*this);
    engine.Run(*root_, width_, height_);
    NotifyGeometry(*root_);
}

void Panel::NotifyGeometry(Element& root) {
    std::vector<std::pair<Element*, GeometryChangedEvent>> changed;
    root.Walk([&](Element& e) {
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

void Panel::FlushTransitionEvents() {
    for (std::size_t i = 0; i < pendingEnds_.size(); ++i) {
        Element* e = pendingEnds_[i].element;
        if (e) e->onTransitionEnd.Emit(pendingEnds_[i].event);
    }
    pendingEnds_.clear();
    for (std::size_t i = 0; i < pendingSettled_.size(); ++i) {
        Element* e = pendingSettled_[i];
        if (!e || !e->transitions_.empty()) continue;
        auto fns = std::move(e->afterTransitions_);
        e->afterTransitions_.clear();
        for (auto& [id, fn] : fns)
            fn();
    }
    pendingSettled_.clear();
    auto orphans = std::move(orphanCallbacks_);
    orphanCallbacks_.clear();
    for (auto& fn : orphans)
        fn();
}

void Panel::OnElementAttached(Element& e) {
    if (!e.scheduled_.empty()) TrackSchedule(e);
}

void Panel::OnElementDetached(Element& e) {
    if (focused_ == &e) focused_ = nullptr;
    if (captured_ == &e || scrollHost_ == &e) {
        if (captured_ && captured_ != &e) captured_->OnPointerCancel();
        captured_ = nullptr;
        scrollHost_ = nullptr;
        pressed_ = false;
    }
    hovered_.erase(std::remove(hovered_.begin(), hovered_.end(), &e), hovered_.end());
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

Element* Panel::PickIn(Element& e, Vec2 world) {
    if (e.shown_.display == Display::None) return nullptr;
    const Vec2 local = e.WorldToLocal(world);
    const bool inside =
        local.x >= 0 && local.y >= 0 && local.x < e.layout_.width && local.y < e.layout_.height;
    if (e.shown_.overflow == Overflow::Hidden && !inside) return nullptr;
    for (std::size_t i = e.children_.size(); i-- > 0;)
        if (Element* hit = PickIn(*e.children_[i], world)) return hit;
    if (inside && e.pickingMode_ == PickingMode::Position && e.shown_.visibility == Visibility::Visible)
        return &e;
    return nullptr;
}

Element* Panel::Pick(Vec2 p) {
    Refresh();
    return PickIn(*root_, p);
}

void Panel::SetFocus(Element* e) {
    if (e == focused_) return;
    Element* old = focused_;
    focused_ = e;
    if (old) {
        old->MarkStyleDirty();
        old->OnFocusChanged(false);
        old->onFocusOut.Emit();
    }
    // The old element's handler may have moved the focus again.
    if (e && focused_ == e) {
        e->MarkStyleDirty();
        e->OnFocusChanged(true);
        e->onFocusIn.Emit();
    }
}

void Panel::SetHoverChain(Element* target) {
    std::vector<Element*> chain;
    for (Element* e = target; e; e = e->parent_)
        chain.push_back(e);
    for (Element* old : hovered_)
        if (std::find(chain.begin(), chain.end(), old) == chain.end()) old->SetPseudoState(kHover, false);
    for (Element* e : chain)
        e->SetPseudoState(kHover, true);
    hovered_ = std::move(chain);
}

void Panel::CancelPress() {
    if (captured_) {
        captured_->SetPseudoState(kActive, false);
        captured_->OnPointerCancel();
    }
    captured_ = nullptr;
    scrollHost_ = nullptr;
    pressed_ = false;
}

bool Panel::PointerDown(Vec2 p, int pointerId) {
    if (pressed_) CancelPress();
    Element* target = Pick(p);
    if (!target) {
        SetFocus(nullptr);
        return false;
    }
    Element* focusable = nullptr;
    for (Element* e = target; e; e = e->parent_) {
        if (e->focusable_) {
            focusable = e;
            break;
        }
    }
    if (!target->EnabledInHierarchy()) return true;
    SetFocus(focusable && focusable->EnabledInHierarchy() ? focusable : nullptr);
    // Focus handlers may have changed the tree; find the handlers again from a fresh pick.
    target = Pick(p);
    if (!target || !target->EnabledInHierarchy()) return true;
    for (Element* e = target; e; e = e->parent_) {
        if (e->HandlesPointer()) {
            captured_ = e;
            break;
        }
    }
    if (!(captured_ && captured_->TakesOverDrags())) {
        for (Element* e = captured_ ? captured_->parent_ : target; e; e = e->parent_) {
            if (e->TakesOverDrags()) {
                scrollHost_ = e;
                break;
            }
        }
    }
    pressed_ = true;
    pressAt_ = p;
    pressPointer_ = pointerId;
    if (captured_) {
        captured_->SetPseudoState(kActive, true);
        PointerEvent ev{p, captured_->WorldToLocal(p), pointerId, 0};
        captured_->OnPointerDown(ev);
    }
    return true;
}

bool Panel::PointerMove(Vec2 p, int pointerId) {
    if (!pressed_ || pointerId != pressPointer_) {
        Element* hit = Pick(p);
        SetHoverChain(hit);
        return hit != nullptr;
    }
    if (scrollHost_ && captured_ != scrollHost_ && !(captured_ && captured_->KeepsDrag())) {
        const float dx = p.x - pressAt_.x, dy = p.y - pressAt_.y;
        if (dx * dx + dy * dy > 12.f * 12.f) {
            if (captured_) {
                captured_->SetPseudoState(kActive, false);
                captured_->OnPointerCancel();
            }
            captured_ = scrollHost_;
            PointerEvent start{pressAt_, captured_->WorldToLocal(pressAt_), pointerId, 0};
            captured_->OnPointerDown(start);
        }
    }
    if (captured_) {
        PointerEvent ev{p, captured_->WorldToLocal(p), pointerId, 0};
        captured_->OnPointerMove(ev);
    }
    return true;
}

bool Panel::PointerUp(Vec2 p, int pointerId) {
    if (!pressed_ || pointerId != pressPointer_) return Pick(p) != nullptr;
    pressed_ = false;
    Element* target = captured_;
    captured_ = nullptr;
    scrollHost_ = nullptr;
    if (target) {
        target->SetPseudoState(kActive, false);
        PointerEvent ev{p, target->WorldToLocal(p), pointerId, 0};
        const bool inside = ev.localPosition.x >= 0 && ev.localPosition.y >= 0 &&
                            ev.localPosition.x < target->Width() && ev.localPosition.y < target->Height();
        target->OnPointerUp(ev, inside);
    }
    return true;
}

bool Panel::Wheel(Vec2 p, float dy) {
    Element* target = Pick(p);
    for (Element* e = target; e; e = e->parent_) {
        PointerEvent ev{p, e->WorldToLocal(p), 0, dy};
        if (e->EnabledInHierarchy() && e->OnWheel(ev)) return true;
    }
    return target != nullptr;
}

Vec2 Panel::Touch(const SDL_Event& ev) const {
    if (touchMap_) return touchMap_(ev.tfinger.x, ev.tfinger.y);
    return {ev.tfinger.x * width_, ev.tfinger.y * height_};
}

bool Panel::HandleEvent(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            return PointerDown({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            return PointerUp({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            lastMouse_ = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
            return PointerMove(lastMouse_);
        case SDL_MOUSEWHEEL:
            return Wheel(lastMouse_, static_cast<float>(ev.wheel.y));
        case SDL_FINGERDOWN:
            return PointerDown({ev.tfinger.x * width_, ev.tfinger.y * height_},
                               static_cast<int>(ev.tfinger.fingerId));
        case SDL_FINGERMOTION:
            return PointerMove({ev.tfinger.x * width_, ev.tfinger.y * height_},
                               static_cast<int>(ev.tfinger.fingerId));
        case SDL_FINGERUP:
            return PointerUp({ev.tfinger.x * width_, ev.tfinger.y * height_},
                             static_cast<int>(ev.tfinger.fingerId));
        case SDL_TEXTINPUT:
            return focused_ && focused_->OnTextInput(ev.text.text);
        case SDL_KEYDOWN:
            return focused_ && focused_->OnKey(ev.key);
        default:
            return false;
    }
}

}  // namespace engine::ui
