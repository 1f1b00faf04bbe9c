/*
 * Gives the badge its style and starts it hidden, until ValueChange receives a count above 0.
 */
#include "UI/Library/RedDot.h"

namespace Tolvane::UI::Library {

RedDot::RedDot() {
    AddStyleSheet("USS/RedDot");
    AddClass("redDot");
    SetVisible(false);
}

}  // namespace Tolvane::UI::Library
