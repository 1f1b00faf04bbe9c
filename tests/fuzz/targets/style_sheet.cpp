// Style sheets and inline style attributes: an authoring mistake is a runtime_error naming the line.
#include <stdexcept>

#include "FuzzTarget.h"
#include "engine/ui/StyleSheet.h"

TOLVANE_FUZZ_TARGET(style_sheet) {
    const std::string_view text = fuzz::Text(data);
    try {
        engine::ui::StyleSheet::Parse(text, "fuzz.css");
    } catch (const std::runtime_error&) {
    }
    try {
        engine::ui::ParseDeclarations(text);
    } catch (const std::runtime_error&) {
    }
}
