/*
 * Keeps the built-in rules as style sheet text and parses them on the first request. Later calls
 * share the same immutable sheet. The selectors match by class name, so renaming a class on a
 * control's part also means renaming it here.
 */
#include "engine/ui/DefaultStyles.h"

namespace engine::ui {
namespace {

// Several numbers depend on each other. The 40px dragger is centred on its left position by the
// -20px margin, and in the 48px slider by top: 4px, as (48 - 40) / 2 = 4. Radio buttons reuse the
// toggle's box and checkmark classes and change only the radius to half the side, 20 of 40 and 11
// of 22, which makes them round. Checkmarks stay hidden until :checked applies.
constexpr const char* kDefaults = R"css(
.ui-scroll-view { overflow: hidden; }
.ui-scroll-view__viewport { flex-grow: 1; overflow: hidden; }
.ui-scroll-view__content { position: absolute; left: 0; right: 0; top: 0; }
.ui-scroller { position: absolute; right: 0; top: 0; bottom: 0; width: 8px; }
.ui-scroller__thumb { position: absolute; left: 0; right: 0; border-radius: 4px; background-color: rgba(255, 255, 255, 0.35); }
.ui-slider { height: 48px; justify-content: center; }
.ui-slider__tracker { height: 12px; border-radius: 6px; background-color: rgba(0, 0, 0, 0.35); }
.ui-slider__fill { height: 100%; border-radius: 6px; background-color: #f0b43c; }
.ui-slider__dragger { position: absolute; top: 4px; width: 40px; height: 40px; margin-left: -20px; border-radius: 20px; background-color: #ffffff; }
.ui-toggle { flex-direction: row; align-items: center; }
.ui-toggle__box { width: 40px; height: 40px; border-width: 3px; border-color: #ffffff; border-radius: 8px; align-items: center; justify-content: center; }
.ui-toggle__checkmark { width: 22px; height: 22px; border-radius: 4px; background-color: #ffffff; visibility: hidden; }
.ui-toggle:checked > .ui-toggle__box > .ui-toggle__checkmark { visibility: visible; }
.ui-radio-button { flex-direction: row; align-items: center; }
.ui-radio-button:checked > .ui-toggle__box > .ui-toggle__checkmark { visibility: visible; }
.ui-radio-button .ui-toggle__box { border-radius: 20px; }
.ui-radio-button .ui-toggle__checkmark { border-radius: 11px; }
.ui-toggle__label { margin-left: 12px; }
.ui-radio-button-group { flex-direction: row; }
.ui-progress-bar__background { flex-grow: 1; background-color: rgba(0, 0, 0, 0.4); }
.ui-progress-bar__progress { position: absolute; left: 0; top: 0; bottom: 0; background-color: #4caf50; }
.ui-progress-bar__title { position: absolute; left: 0; right: 0; top: 0; bottom: 0; text-align: center; vertical-align: middle; }
.ui-text-field { flex-direction: row; align-items: center; }
.ui-text-field__input { flex-grow: 1; white-space: nowrap; overflow: hidden; }
.ui-text-field__input--selected { background-color: rgba(80, 140, 255, 0.45); }
)css";

}  // namespace

std::shared_ptr<const StyleSheet> DefaultStyleSheet() {
    // A function-local static is initialised once, even with several threads calling. If Parse
    // throws, the next call tries again.
    static const auto sheet =
        std::make_shared<const StyleSheet>(StyleSheet::Parse(kDefaults, "toolkit defaults"));
    return sheet;
}

}  // namespace engine::ui
