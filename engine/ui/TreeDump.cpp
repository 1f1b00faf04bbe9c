/*
 * Renders an element tree as text by walking it depth first, one line per element and two spaces
 * of indent per level.
 */
#include "engine/ui/TreeDump.h"

#include <cstdio>

namespace engine::ui {
namespace {

void Dump(const Element& e, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += e.Type().name;
    if (!e.Name().empty()) out += " #" + e.Name();
    for (const auto& c : e.Classes())
        out += " ." + c;
    const Rect r = e.LayoutRect();
    // %g prints at most six significant digits, so four numbers of the longest form still fit in
    // this buffer.
    char box[96];
    std::snprintf(box, sizeof(box), " [%g,%g %gx%g]", r.x, r.y, r.width, r.height);
    out += box;
    if (!e.Displayed()) out += " display:none";
    if (!e.Visible()) out += " hidden";
    if (!e.EnabledSelf()) out += " disabled";
    out += '\n';
    for (const auto& c : e.Children())
        Dump(*c, depth + 1, out);
}

}  // namespace

std::string DumpTree(const Element& e) {
    std::string out;
    Dump(e, 0, out);
    return out;
}

}  // namespace engine::ui
