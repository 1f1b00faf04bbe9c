/*
 * Collects the fuzz targets that register themselves during static initialisation and points the
 * resource root at the built assets.
 */
#include "FuzzTarget.h"

#include <filesystem>

#include "engine/resources/Resources.h"

namespace fuzz {

std::vector<Target>& Targets() {
    // Created on first use, so Register works whatever order the files' static objects are
    // initialised in.
    static std::vector<Target> targets;
    return targets;
}

bool Register(const char* name, void (*run)(Input)) {
    Targets().push_back({name, run});
    return true;
}

void UseBuiltAssets() {
    static const bool done = [] {
        const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        // The assets folder sits beside the program's own folder, one level up.
        engine::Resources::SetRoot(exe.parent_path() / "assets");
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
