/*
 * Holds the process-wide list of layer names and turns a name into its position, lower positions
 * being drawn first.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> backToFront) {
    // IndexOf falls back to "Default", so the list must contain it; when left out it becomes the
    // backmost layer.
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end()) {
        backToFront.insert(backToFront.begin(), "Default");
    }
    Layers() = std::move(backToFront);
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}

void SortingLayers::Reset() {
    Layers() = {"Default"};
}

}  // namespace engine
