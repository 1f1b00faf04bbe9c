/*
 * Empties each event's handler list by expanding TOLVANE_EVENTS into Clear calls.
 */
#include "Core/EventSystem/Events.h"

namespace Core::EventSystem {

void Events::Reset() {
#define TOLVANE_EVENT_CLEAR(name, ...) name.Clear();
    TOLVANE_EVENTS(TOLVANE_EVENT_CLEAR)
#undef TOLVANE_EVENT_CLEAR
}

}  // namespace Core::EventSystem
