/*
 * Turns the style sheets into a computed style for each element that needs one. ResolveStyles
 * walks down from the root through flagged elements, carrying a stack of the sheets in scope;
 * Cascade collects the rules that match, applies them from weakest to strongest and then the
 * inline declarations. It keeps two styles: target_, which children inherit from, and shown_,
 * which may lag behind while transitions run.
 */
#include "engine/ui/Panel.h"

#include <algorithm>

// Which rules of which sheets apply to an element, and its style from them.
namespace engine::ui {
namespace {

bool TypeMatches(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t; t = t->base)
        if (t->name == name) return true;
    return false;
}

// An empty part sets no condition, so a wholly empty compound matches every element. All requested
// pseudo bits must be set: asking for hover and active fails on an element that is only hovered.
bool MatchCompound(const Element& e, const CompoundSelector& c) {
    if (!c.type.empty() && !TypeMatches(e.Type(), c.type)) return false;
    if (!c.name.empty() && c.name != e.Name()) return false;
    for (const auto& cls : c.classes)
        if (!e.HasClass(cls)) return false;
    if (c.pseudo && (e.PseudoStates() & c.pseudo) != c.pseudo) return false;
    return true;
}

// Matches right to left: parts[idx] against e, then the parts before it against ancestors.
// combinators[idx - 1] joins parts idx - 1 and idx. Without Child, the ancestors are tried in
// turn, since the nearest match may fail further left while a higher one succeeds.
bool MatchFrom(const Element* e, const Selector& s, std::size_t idx) {
    if (!MatchCompound(*e, s.parts[idx])) return false;
    if (idx == 0) return true;
    if (s.combinators[idx - 1] == Combinator::Child) return e->Parent() && MatchFrom(e->Parent(), s, idx - 1);
    for (const Element* a = e->Parent(); a; a = a->Parent())
        if (MatchFrom(a, s, idx - 1)) return true;
    return false;
}

struct Match {
    std::uint64_t key;
    const std::vector<StyleDeclaration>* decls;
};

}  // namespace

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
    // The element's own sheets come after its ancestors', so they win ties; resize(mark) takes
    // them off again for its siblings.
    const std::size_t mark = sheets.size();
    for (const auto& s : e.sheets_)
        sheets.push_back(s.get());
    const bool recompute = force || e.styleDirty_;
    if (recompute) {
        Cascade(e, parent, parentShown, sheets);
    }
    // A recomputed element forces its whole subtree, as children inherit from it and their
    // selectors may test it. childStyleDirty_ alone only leads the walk down.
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
                // Specificity outranks sheet order, which outranks rule order: specificity 2 in
                // sheet 0 beats 1 in sheet 3. This needs at most 65536 sheets and rule indices
                // below 2^24, or the fields overlap.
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
    if (parent) InheritStyle(s, *parent);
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

    // A newly styled or hidden element takes its target at once, without animating.
    if (!e.styleResolved_ || !shown)
        e.transitions_.clear();
    else if (!e.target_.transitionProperty.empty() || hadTransitions)
        StartTransitions(e, oldShown, oldTarget, shownNow, parentFont);
    e.shown_ = std::move(shownNow);
    e.styleResolved_ = true;

    if (!e.transitions_.empty()) TrackTransitions(e);
    if (hadTransitions && e.transitions_.empty() && !e.afterTransitions_.empty())
        pendingSettled_.push_back(&e);
    // A transition just started leaves the old value on screen, so the relayout it needs comes
    // from AdvanceTransitions.
    if (!SameLayout(oldShown, e.shown_)) layoutDirty_ = true;
}

}  // namespace engine::ui
