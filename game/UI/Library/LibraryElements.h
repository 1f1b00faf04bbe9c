#pragma once

namespace Tolvane::UI::Library {

// Registers every element type of the library with the toolkit's layout factory, under its full
// type name ("Tolvane.UI.Library.DataLabel") and its short name. Call before loading a document that
// places them; calling again does nothing.
void RegisterLibraryElements();

}  // namespace Tolvane::UI::Library
