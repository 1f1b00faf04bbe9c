#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace artgen {

// One posed part: turned by `rotate` degrees and scaled about its pivot, then moved. A set opacity
// replaces the drawing's own, so a part hidden in the drawing can be shown; below 0 keeps the drawing's.
// whiten moves the part's colours that share of the way to white (a hit flash).
struct PartPose {
    float rotate = 0, x = 0, y = 0, scaleX = 1, scaleY = 1, opacity = -1, whiten = 0;
};
using Pose = std::map<std::string, PartPose>;
// Channel values by part: "r" degrees, "x", "y" drawing units (y down), "sx", "sy", "s", "o" opacity, "w" whiten.
using Channels = std::map<std::string, std::map<std::string, float>>;

// A key frame of a clip: the channels it names for each part, at frame `frame` (may be fractional).
struct Key {
    float frame = 0;
    std::string ease;  // "" linear, "in", "out", "inout": how the segment that ends at this key runs
    Channels parts;
};

struct Event {
    int frame = 0;  // frames.size() is the clip's end
    std::string function;
};

struct FrameOut {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
};

struct ClipOut {
    std::string name;
    std::vector<std::string> frames;
    float frameRate = 12;
    bool loop = true;
    std::vector<Event> events;
};

struct SheetOut {
    int width = 0, height = 0;
    std::vector<std::filesystem::path> inputs;  // every file the sheet was drawn from
    std::vector<FrameOut> frames;
    std::vector<ClipOut> clips;
};

// The pose of every part at `frame`, sampled from the keys (channels held before the first and after
// the last key that names them).
Channels SampleChannels(const std::vector<Key>& keys, float frame);
Pose SamplePose(const std::vector<Key>& keys, float frame);

// Reads a sheet description (<name>.art.json, its drawings beside it) and writes <outBase>.png and
// <outBase>.json in the form the game's sprite loader reads. Throws std::runtime_error naming the fault.
SheetOut BuildSheet(const std::filesystem::path& description, const std::filesystem::path& outBase);

}  // namespace artgen
