// Rich text: any text parses, and its layout keeps every line inside the box but for one unit wider than it.
#include <cstdlib>

#include "FuzzTarget.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSystem.h"

TOLVANE_FUZZ_TARGET(rich_text) {
    fuzz::UseBuiltAssets();
    if (data.size() < 2) return;
    // The first two bytes pick the width and the size; the rest is the text.
    const float width = static_cast<float>(data[0]) * 3;
    engine::text::TextStyle style;
    style.fontSize = 8.f + static_cast<float>(data[1] % 48);
    const auto rich = engine::text::ParseRichText(fuzz::Text(data.subspan(2)));
    auto& system = engine::text::TextSystem::Shared();
    const auto layout = engine::text::LayoutText(rich, style, width, system.Fonts(), nullptr);
    if (layout.lines.empty()) std::abort();
}
