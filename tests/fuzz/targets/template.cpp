// Layout templates: read and built into elements; a bad template is a runtime_error naming the source.
#include <stdexcept>

#include "FuzzTarget.h"
#include "engine/ui/Template.h"

TOLVANE_FUZZ_TARGET(template) {
    fuzz::UseBuiltAssets();
    try {
        engine::ui::Template::Parse(fuzz::Text(data), "fuzz.xml")->Instantiate();
    } catch (const std::runtime_error&) {
    }
}
