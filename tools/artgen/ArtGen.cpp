/*
 * Builds a sprite sheet from a JSON description: SVG drawings are posed, rendered, trimmed and
 * packed into one PNG, and a JSON file beside it names the frames, pivots and clips. BuildSheet
 * drives it all: it merges included descriptions, samples each clip's keys frame by frame, lays
 * the rest pose underneath, and lets Drawing render the result. Trim cuts the frame and recomputes
 * its pivot, and one of two packers assigns the places. Both packers return places in the order of
 * the rendered frames, on which the copying into the atlas relies. Errors are thrown as exceptions
 * that mostly name the file concerned.
 */
#include "ArtGen.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

namespace artgen {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Gives back the one reference a SurfacePtr owns. A cairo context holds its own reference to its
// target, so both have to be released before the pixels are freed.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The unit depends on the use: drawing units for part pivots, a fraction of the drawing for sheet
// pivots, pixels when handed to Trim.
struct Point {
    float x = 0, y = 0;
};

// Maps progress 0..1 to 0..1. At t = 0.25 "in" gives 0.0625, "out" 0.4375 and "inout" 0.15625. An
// empty or unknown name means linear.
float Ease(const std::string& ease, float t) {
    if (ease == "in") return t * t;
    if (ease == "out") return 1 - (1 - t) * (1 - t);
    if (ease == "inout") return t * t * (3 - 2 * t);
    return t;
}

// One SVG drawing, parsed once and posed per frame by rewriting the transforms of its named parts.
class Drawing {
public:
    Drawing(const fs::path& file, float scale, float pad) : file_(file), scale_(scale), pad_(pad) {
        const auto result = doc_.load_file(file.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!result) throw std::runtime_error(file.string() + ": " + result.description());
        auto root = doc_.child("svg");
        // Four numbers separated by white space are expected; anything else, or a size of zero, is
        // refused. The origin is read only to reach the size.
        std::istringstream box(root.attribute("viewBox").as_string());
        float x = 0, y = 0;
        if (!(box >> x >> y >> width_ >> height_) || width_ <= 0 || height_ <= 0)
            throw std::runtime_error(file.string() + ": the drawing needs a viewBox");
        // Each element with an id becomes a posable part, stored with the attributes it was drawn
        // with so that they can be combined with a pose or put back. If an id occurs twice, the
        // later element wins.
        for (auto node : doc_.select_nodes("//*[@id]")) {
            auto el = node.node();
            parts_[el.attribute("id").as_string()] = {el, el.attribute("transform").as_string(),
                                                       el.attribute("opacity").as_float(1.0f),
                                                       el.attribute("filter").as_string()};
        }
    }

    // Rounded to whole pixels: a drawing 33 units wide at scale 1.5 becomes 50 pixels.
    int PixelWidth() const { return static_cast<int>(std::lround(width_ * scale_)); }
    int PixelHeight() const { return static_cast<int>(std::lround(height_ * scale_)); }
    // The clear border around the drawing in pixels, so a pose may reach past the drawing's box.
    int PadPixels() const { return static_cast<int>(std::lround(pad_ * scale_)); }

    // Writes the pose into the document, then serialises it and has librsvg parse and draw the
    // text. The document keeps its changes between calls, so what one frame sets is still there
    // when the next begins.
    SurfacePtr Render(const Pose& pose, const std::map<std::string, Point>& pivots) {
        for (auto& [id, part] : parts_) {
            const auto it = pose.find(id);
            if (it == pose.end()) {
                // A part the pose does not mention gets its own transform and opacity back,
                // replacing those of the frame before.
                Restore(part);
                continue;
            }
            const PartPose& p = it->second;
            const auto pv = pivots.find(id);
            // Without a pivot the part turns and scales about the origin.
            const Point c = pv == pivots.end() ? Point{} : pv->second;
            std::ostringstream t;
            // SVG applies the list from right to left: the part's own transform first, then the
            // pivot moves to the origin, scale and rotation follow, and the part returns with the
            // pose's offset added. With pivot (10, 20), x = 5 and a rotation of 90, the pivot
            // itself ends at (15, 20). The pivot is therefore measured after the part's own
            // transform.
            t << "translate(" << p.x + c.x << ' ' << p.y + c.y << ") rotate(" << p.rotate << ") scale("
              << p.scaleX << ' ' << p.scaleY << ") translate(" << -c.x << ' ' << -c.y << ") "
              << part.transform;
            SetAttr(part.node, "transform", t.str());
            // A negative opacity stands for "not posed" and brings the drawn value back. A posed
            // one replaces the drawn value; the two are not multiplied.
            if (p.opacity >= 0) SetAttr(part.node, "opacity", std::to_string(std::clamp(p.opacity, 0.0f, 1.0f)));
            else Restore(part, false);
            // The whitening takes the place of the part's own filter, which returns once the
            // amount is back at zero.
            if (p.whiten > 0) SetAttr(part.node, "filter", "url(#" + WhitenFilter(p.whiten) + ")");
            else if (part.filter.empty()) part.node.remove_attribute("filter");
            else SetAttr(part.node, "filter", part.filter);
        }
        // A misspelt part name would otherwise leave the pose silently without effect.
        for (const auto& [id, _] : pose) {
            if (!parts_.contains(id)) throw std::runtime_error(file_.string() + ": no part named " + id);
        }
        std::ostringstream xml;
        // Raw format adds no indentation, so the white space inside text elements stays as drawn.
        doc_.save(xml, "", pugi::format_raw);
        const std::string text = xml.str();
        GError* error = nullptr;
        RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
        if (!handle) throw std::runtime_error(file_.string() + ": " + TakeMessage(error));
        const int pad = PadPixels();
        // The pad is added on both sides and the drawing placed inside it: 100 x 80 pixels with a
        // pad of 40 give a 180 x 160 surface with the drawing at (40, 40).
        SurfacePtr surface(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PixelWidth() + 2 * pad, PixelHeight() + 2 * pad));
        cairo_t* cr = cairo_create(surface.get());
        const RsvgRectangle viewport{double(pad), double(pad), double(PixelWidth()), double(PixelHeight())};
        const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
        // Context and handle are released before the result is checked, so the throw below leaks
        // neither.
        cairo_destroy(cr);
        g_object_unref(handle);
        if (!ok) throw std::runtime_error(file_.string() + ": " + TakeMessage(error));
        // Cairo requires a flush before the pixels are read directly, as Row does later.
        cairo_surface_flush(surface.get());
        return surface;
    }

private:
    // The node is only a handle into doc_. The other fields are copies of the attributes as drawn
    // and are not changed by posing.
    struct Part {
        pugi::xml_node node;
        std::string transform;
        float opacity = 1;
        std::string filter;
    };

    // A colour filter that moves every colour a share `amount` of the way to white (a hit flash),
    // added to the drawing once per amount.
    std::string WhitenFilter(float amount) {
        // Rounded to whole percent, so nearly equal amounts share one filter and a sheet adds at
        // most a hundred. A positive amount too small for one percent counts as 1.
        const int percent = std::clamp(static_cast<int>(std::lround(amount * 100)), 1, 100);
        const std::string id = "artgen-whiten-" + std::to_string(percent);
        // The insertion fails when this percentage was used before; its filter is then already in
        // the document.
        if (!filters_.insert(percent).second) return id;
        const float k = percent / 100.0f;
        auto filter = doc_.child("svg").prepend_child("filter");
        filter.append_attribute("id") = id.c_str();
        // SVG filters compute in linear light unless told otherwise, which would give a different
        // mix than the share asked for.
        filter.append_attribute("color-interpolation-filters") = "sRGB";
        auto m = filter.append_child("feColorMatrix");
        m.append_attribute("type") = "matrix";
        std::ostringstream v;
        const float keep = 1 - k;
        // Each colour row computes keep * colour + k, and the last row leaves alpha alone. With k
        // = 0.25 a channel at 0.2 becomes 0.75 * 0.2 + 0.25 = 0.4.
        v << keep << " 0 0 0 " << k << " 0 " << keep << " 0 0 " << k << " 0 0 " << keep << " 0 " << k
          << " 0 0 0 1 0";
        m.append_attribute("values") = v.str().c_str();
        return id;
    }

    // Copies the message and frees the error, so the pointer must not be used afterwards. A null
    // error gives a general text.
    static std::string TakeMessage(GError* error) {
        std::string m = error ? error->message : "cannot render";
        if (error) g_error_free(error);
        return m;
    }
    static void SetAttr(pugi::xml_node node, const char* name, const std::string& value) {
        auto a = node.attribute(name);
        if (!a) a = node.append_attribute(name);
        a.set_value(value.c_str());
    }
    // Render passes false when it has just written a posed transform and wants only the opacity
    // back. Attributes that were absent or had no effect are removed instead of being written out.
    static void Restore(Part& part, bool transform = true) {
        if (!transform) {
        } else if (part.transform.empty())
            part.node.remove_attribute("transform");
        else
            SetAttr(part.node, "transform", part.transform);
        if (part.opacity == 1.0f)
            part.node.remove_attribute("opacity");
        else
            SetAttr(part.node, "opacity", std::to_string(part.opacity));
    }

    fs::path file_;
    float scale_;
    float pad_;
    // Changed in place from frame to frame. The nodes in parts_ point into it and are valid only
    // as long as it lives.
    pugi::xml_document doc_;
    float width_ = 0, height_ = 0;
    std::map<std::string, Part> parts_;
    // The percentages whose whitening filter is already in the document.
    std::set<int> filters_;
};

// A finished frame before packing. The pivot is a fraction of the trimmed size with y counted from
// the bottom; index stays -1 unless the sprite names one.
struct Rendered {
    std::string name;
    SurfacePtr pixels;  // trimmed
    float pivotX = 0.5f, pivotY = 0.5f;
    int index = -1;
};

std::uint32_t* Row(cairo_surface_t* s, int y) {
    // The stride counts bytes and may exceed the width times four, so the offset is added to the
    // byte pointer before the cast.
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
}

// Premultiplied pixels turned white with their coverage kept: tinted later, a silhouette of any colour.
void MakeSilhouette(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
        auto* row = Row(s, y);
        for (int x = 0; x < w; ++x) {
            // An ARGB32 pixel holds alpha in its top byte. White premultiplied by alpha has that
            // alpha in each channel, so 0x80 coverage becomes 0x80808080.
            const std::uint32_t a = row[x] >> 24;
            row[x] = (a << 24) | (a << 16) | (a << 8) | a;
        }
    }
    // Tells cairo that the pixels changed behind its back; without it cairo may go on using older
    // contents.
    cairo_surface_mark_dirty(s);
}

// Cuts the transparent border (keeping one clear pixel) and moves the pivot with the cut.
Rendered Trim(std::string name, SurfacePtr cell, Point pivotPx, bool trim) {
    // The pivot comes in as pixels from the cell's top left corner, y downwards. The bounds are
    // half open: x1 and y1 lie one past the last pixel kept.
    const int w = cairo_image_surface_get_width(cell.get()), h = cairo_image_surface_get_height(cell.get());
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (trim) {
        // Starts with an inverted box, so the first visible pixel sets all four sides. If none is
        // found, x1 stays below x0.
        x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = 0; y < h; ++y) {
            const auto* row = Row(cell.get(), y);
            for (int x = 0; x < w; ++x) {
                if ((row[x] >> 24) == 0) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
        }
        if (x1 <= x0) x0 = y0 = 0, x1 = y1 = 2;  // nothing drawn: a tiny clear frame
        // The clear pixel is taken from the cell itself, so at the cell's edge there may be none
        // to keep.
        x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
        x1 = std::min(w, x1 + 1), y1 = std::min(h, y1 + 1);
    }
    const int tw = x1 - x0, th = y1 - y0;
    SurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th));
    cairo_t* cr = cairo_create(out.get());
    // Copies the pixels with their alpha as they are instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, cell.get(), -x0, -y0);
    cairo_paint(cr);
    cairo_destroy(cr);
    Rendered r;
    r.name = std::move(name);
    r.pixels = std::move(out);
    // In a cell cut from x0 = 30 to a width of 40, a pivot at pixel 50 becomes (50 - 30) / 40 =
    // 0.5. Y is turned to count from the bottom: pixel 90 with y0 = 10 and height 80 gives 0. A
    // pivot outside the cut gives a value outside 0..1, which is kept.
    r.pivotX = (pivotPx.x - x0) / tw;
    r.pivotY = 1.0f - (pivotPx.y - y0) / th;
    return r;
}

PartPose ToPartPose(const std::map<std::string, float>& ch) {
    PartPose p;
    // The map yields its keys in alphabetical order, so "s" comes before "sx" and "sy". Given
    // together, the single axis overrides the common scale: s = 2 with sy = 1 gives 2 x 1.
    for (const auto& [k, v] : ch) {
        if (k == "r") p.rotate = v;
        else if (k == "x") p.x = v;
        else if (k == "y") p.y = v;
        else if (k == "sx") p.scaleX = v;
        else if (k == "sy") p.scaleY = v;
        else if (k == "s") p.scaleX = p.scaleY = v;
        else if (k == "o") p.opacity = v;
        else if (k == "w") p.whiten = v;
        else throw std::runtime_error("unknown pose channel " + k);
    }
    return p;
}

// Parts and channels of a key written as {"f": 3, "e": "out", "arm": {"r": -40}, ...}.
Key ReadKey(const json& j) {
    Key k;
    // The frame is required, the easing optional. The easing shapes the stretch that leads up to
    // this key, not the one after it.
    k.frame = j.at("f").get<float>();
    k.ease = j.value("e", "");
    for (const auto& [part, channels] : j.items()) {
        // These two names are taken by the key itself, so a part cannot be called "f" or "e".
        if (part == "f" || part == "e") continue;
        for (const auto& [ch, v] : channels.items())
            k.parts[part][ch] = v.get<float>();
    }
    return k;
}

Channels ReadChannels(const json& j) {
    std::map<std::string, std::map<std::string, float>> out;
    for (const auto& [part, channels] : j.items()) {
        for (const auto& [ch, v] : channels.items())
            out[part][ch] = v.get<float>();
    }
    return out;
}

Point ReadPoint(const json& j) {
    if (!j.is_array() || j.size() != 2) throw std::runtime_error("a point is [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

// Frames at their index in a grid of equal cells, so a sheet read by index keeps its layout.
SheetOut PackByIndex(std::vector<Rendered>& frames, int columns) {
    // The largest frame sets the cell size, and a smaller one sits in its cell's top left corner.
    // With 4 columns and 32 x 32 cells, index 6 lands at (64, 32), and 7 cells need (7 + 3) / 4 =
    // 2 rows. Unused indices leave empty cells; columns must be positive.
    int cw = 0, ch = 0, cells = 0;
    for (const auto& f : frames) {
        // Clip frames carry no index, so a sheet with clips cannot use this layout.
        if (f.index < 0) throw std::runtime_error("a sheet laid out by index needs an index on every sprite");
        cw = std::max(cw, cairo_image_surface_get_width(f.pixels.get()));
        ch = std::max(ch, cairo_image_surface_get_height(f.pixels.get()));
        cells = std::max(cells, f.index + 1);
    }
    SheetOut out;
    out.width = columns * cw;
    out.height = (cells + columns - 1) / columns * ch;
    for (const auto& f : frames) {
        out.frames.push_back({f.name, f.index % columns * cw, f.index / columns * ch,
                              cairo_image_surface_get_width(f.pixels.get()),
                              cairo_image_surface_get_height(f.pixels.get()), f.pivotX, f.pivotY});
    }
    return out;
}

// Rows of frames, tallest first, two clear pixels apart so filtering never pulls in a neighbour.
SheetOut Pack(std::vector<Rendered>& frames, int& width, int& height) {
    constexpr int kGap = 2;
    // Sorts positions instead of the frames, whose order the caller still needs.
    std::vector<std::size_t> order(frames.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto W = [&](std::size_t i) { return cairo_image_surface_get_width(frames[i].pixels.get()); };
    auto H = [&](std::size_t i) { return cairo_image_surface_get_height(frames[i].pixels.get()); };
    // The stable sort keeps frames of equal height in their given order, so the same input gives
    // the same sheet.
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return H(a) > H(b); });
    double area = 0;
    int widest = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        area += double(W(i) + kGap) * (H(i) + kGap);
        widest = std::max(widest, W(i) + kGap);
    }
    // Aims at a roughly square sheet with a tenth of the area to spare, yet wide enough for the
    // widest frame.
    width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.1))));
    SheetOut out;
    out.frames.resize(frames.size());
    int x = 0, y = 0, rowHeight = 0;
    for (auto i : order) {
        // The gap to the right is not counted, so a frame may end exactly at the edge: at width
        // 100 and x = 70 a frame of 30 fits, while one of 31 opens a new row.
        if (x + W(i) > width) x = 0, y += rowHeight + kGap, rowHeight = 0;
        // Stored at the frame's own position and not in sorted order, so out.frames[i] describes
        // frames[i].
        out.frames[i] = {frames[i].name, x, y, W(i), H(i), frames[i].pivotX, frames[i].pivotY};
        x += W(i) + kGap;
        rowHeight = std::max(rowHeight, H(i));
    }
    height = y + rowHeight;
    out.width = width;
    out.height = height;
    return out;
}

}  // namespace

Channels SampleChannels(const std::vector<Key>& keys, float frame) {
    // Per part and channel: the last key at or before the frame and the first after it.
    Channels values;
    // Each channel finds its own neighbours, so a key may leave out channels that it does not
    // change. The pointers lead into keys, which must stay unchanged meanwhile.
    std::map<std::string, std::map<std::string, std::pair<const Key*, const Key*>>> around;
    for (const Key& k : keys) {
        for (const auto& [part, channels] : k.parts) {
            for (const auto& [ch, v] : channels) {
                auto& [before, after] = around[part][ch];
                if (k.frame <= frame) {
                    // Of two keys on the same frame the later in the list wins, which allows a
                    // sudden jump.
                    if (!before || k.frame >= before->frame) before = &k;
                } else if (!after || k.frame < after->frame) {
                    after = &k;
                }
            }
        }
    }
    for (const auto& [part, channels] : around) {
        for (const auto& [ch, pair] : channels) {
            const auto [before, after] = pair;
            float v;
            // Before its first key and after its last a channel holds that key's value.
            if (!before) v = after->parts.at(part).at(ch);
            else if (!after) v = before->parts.at(part).at(ch);
            else {
                const float a = before->parts.at(part).at(ch), b = after->parts.at(part).at(ch);
                // The after key lies strictly beyond the frame and the before key not, so the
                // divisor is positive. From r = 0 at frame 0 to r = 40 at frame 10 with "in",
                // frame 5 gives t = 0.25 and r = 10.
                const float t = Ease(after->ease, (frame - before->frame) / (after->frame - before->frame));
                v = a + (b - a) * t;
            }
            values[part][ch] = v;
        }
    }
    return values;
}

// Covers only the channels the keys name. BuildSheet calls SampleChannels itself, because the rest
// pose has to be merged before the conversion.
Pose SamplePose(const std::vector<Key>& keys, float frame) {
    Pose pose;
    for (const auto& [part, ch] : SampleChannels(keys, frame))
        pose[part] = ToPartPose(ch);
    return pose;
}

SheetOut BuildSheet(const fs::path& description, const fs::path& outBase) {
    std::ifstream in(description);
    if (!in) throw std::runtime_error("cannot read " + description.string());
    json spec;
    try {
        // The last two flags make a syntax error throw and allow comments in the description.
        spec = json::parse(in, nullptr, true, true);
    } catch (const json::exception& e) {
        throw std::runtime_error(description.string() + ": " + e.what());
    }
    const fs::path dir = description.parent_path();
    // Collects the files the sheet is built from; the caller gets the list back with the result.
    std::vector<fs::path> inputs{description};
    if (spec.contains("include")) {
        // Shared clips and settings of a family (every enemy's TakeHit and Death): lists are joined,
        // the part pivots merged, anything else taken only where the sheet itself is silent.
        const json names = spec["include"].is_array() ? spec["include"] : json::array({spec["include"]});
        // The list was copied before merging, so an include named inside an included file is not
        // followed. Where two includes disagree, the earlier one wins, since its values are
        // already in the sheet.
        for (const auto& name : names) {
            const fs::path file = dir / name.get<std::string>();
            inputs.push_back(file);
            std::ifstream inc(file);
            if (!inc) throw std::runtime_error(description.string() + ": cannot read " + file.string());
            const json shared = json::parse(inc, nullptr, true, true);
            for (const auto& [key, value] : shared.items()) {
                if (!spec.contains(key)) spec[key] = value;
                else if (value.is_array()) {
                    // A clip or sprite the sheet defines itself wins over the family's of that name.
                    for (const auto& v : value) {
                        // Compared by name only: entries without a name are appended.
                        const bool shadowed = v.is_object() && v.contains("name") &&
                                              std::any_of(spec[key].begin(), spec[key].end(), [&](const json& own) {
                                                  return own.is_object() && own.value("name", "") == v["name"];
                                              });
                        if (!shadowed) spec[key].push_back(v);
                    }
                } else if (value.is_object()) {
                    for (const auto& [k, v] : value.items())
                        if (!spec[key].contains(k)) spec[key][k] = v;
                }
            }
        }
    }
    const float scale = spec.value("scale", 1.0f);
    const Point pivot = spec.contains("pivot") ? ReadPoint(spec["pivot"]) : Point{0.5f, 0.5f};
    const bool trim = spec.value("trim", true);
    // Trimmed frames get room to move beyond the drawing; untrimmed ones keep its exact size.
    const float pad = spec.value("pad", trim ? 40.0f : 0.0f);

    std::map<std::string, std::unique_ptr<Drawing>> drawings;
    auto drawing = [&](const json& j) -> Drawing& {
        const std::string file = j.value("svg", spec.value("svg", ""));
        if (file.empty()) throw std::runtime_error(description.string() + ": no drawing named");
        const float s = j.value("scale", scale), p = j.value("pad", pad);
        // One parsed drawing for each file, scale and pad, shared by the clips and sprites that
        // use it. The map holds pointers, so a returned reference stays valid when more drawings
        // are added.
        auto& d = drawings[file + "@" + std::to_string(s) + "+" + std::to_string(p)];
        if (!d) {
            d = std::make_unique<Drawing>(dir / file, s, p);
            // The same file at another scale is a second drawing but still one input.
            if (std::find(inputs.begin(), inputs.end(), dir / file) == inputs.end()) inputs.push_back(dir / file);
        }
        return *d;
    };
    std::map<std::string, Point> pivots;
    if (spec.contains("parts")) {
        for (const auto& [part, p] : spec["parts"].items())
            pivots[part] = ReadPoint(p);
    }
    // A pose on top of the sheet's rest pose: named channels replace the rest values.
    const auto rest = spec.contains("rest") ? ReadChannels(spec["rest"]) : Channels{};
    // try_emplace leaves existing channels alone, so the rest pose fills only the gaps. With rest
    // arm r = 10, sx = 2 and a key with arm r = 40, the pose has r = 40 and sx = 2.
    auto withRest = [&](Channels channels) {
        for (const auto& [part, ch] : rest) {
            for (const auto& [k, v] : ch)
                channels[part].try_emplace(k, v);
        }
        Pose pose;
        for (const auto& [part, ch] : channels)
            pose[part] = ToPartPose(ch);
        return pose;
    };
    auto render = [&](const json& j, std::string name, const Pose& pose) {
        Drawing& d = drawing(j);
        auto cell = d.Render(pose, pivots);
        if (j.value("silhouette", false)) MakeSilhouette(cell.get());
        const Point pv = j.contains("pivot") ? ReadPoint(j["pivot"]) : pivot;
        const float p = static_cast<float>(d.PadPixels());
        // Turns the pivot fraction, y from the bottom, into pixels of the padded cell, y from the
        // top. Pivot (0.5, 0) on a 100 x 80 drawing with a pad of 40 becomes (90, 120).
        return Trim(std::move(name), std::move(cell), {p + pv.x * d.PixelWidth(), p + (1 - pv.y) * d.PixelHeight()},
                    j.value("trim", trim));
    };

    std::vector<Rendered> frames;
    std::vector<ClipOut> clips;
    for (const auto& s : spec.value("sprites", json::array())) {
        auto r = render(s, s.at("name").get<std::string>(),
                        withRest(s.contains("pose") ? ReadChannels(s["pose"]) : Channels{}));
        r.index = s.value("index", -1);
        frames.push_back(std::move(r));
    }
    for (const auto& c : spec.value("clips", json::array())) {
        ClipOut clip;
        clip.name = c.at("name").get<std::string>();
        clip.frameRate = c.value("fps", 12.0f);
        clip.loop = c.value("loop", true);
        const int count = c.at("frames").get<int>();
        if (count <= 0) throw std::runtime_error(description.string() + ": clip " + clip.name + " has no frames");
        std::vector<Key> keys;
        for (const auto& k : c.value("keys", json::array()))
            keys.push_back(ReadKey(k));
        for (int i = 0; i < count; ++i) {
            // The clip refers to its frames by these names, so a sprite called "Run_0" would clash
            // with the first frame of a clip "Run".
            const std::string name = clip.name + "_" + std::to_string(i);
            auto channels = SampleChannels(keys, static_cast<float>(i));
            frames.push_back(render(c, name, withRest(std::move(channels))));
            clip.frames.push_back(name);
        }
        for (const auto& e : c.value("events", json::array())) {
            Event ev;
            ev.function = e.at("function").get<std::string>();
            // An event without a frame, or one marked "end", is set to count, which is the moment
            // the last frame is over. That is why count itself passes the range check.
            ev.frame = e.value("frame", count);
            if (e.value("end", false)) ev.frame = count;
            if (ev.frame < 0 || ev.frame > count)
                throw std::runtime_error(description.string() + ": event " + ev.function + " of " + clip.name +
                                         " lies outside the clip");
            clip.events.push_back(ev);
        }
        clips.push_back(std::move(clip));
    }
    if (frames.empty()) throw std::runtime_error(description.string() + ": no sprites and no clips");

    int width = 0, height = 0;
    const int indexColumns = spec.value("indexColumns", 0);
    // Pack fills width and height itself while PackByIndex does not, so both are read from the
    // result afterwards.
    SheetOut out = indexColumns > 0 ? PackByIndex(frames, indexColumns) : Pack(frames, width, height);
    width = out.width, height = out.height;
    out.clips = clips;
    out.inputs = inputs;
    SurfacePtr atlas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(atlas.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The offset places the frame's top left corner at its packed position. The rectangle
        // limits the copy, as painting without it under the SOURCE operator would clear the rest
        // of the atlas.
        cairo_set_source_surface(cr, frames[i].pixels.get(), out.frames[i].x, out.frames[i].y);
        cairo_rectangle(cr, out.frames[i].x, out.frames[i].y, out.frames[i].w, out.frames[i].h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);

    fs::create_directories(outBase.parent_path());
    const fs::path png = fs::path(outBase.string() + ".png");
    if (cairo_surface_write_to_png(atlas.get(), png.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + png.string());

    json j;
    j["pixelsPerUnit"] = spec.value("pixelsPerUnit", 100.0f);
    j["frames"] = json::array();
    for (const auto& f : out.frames)
        j["frames"].push_back({{"name", f.name}, {"rect", {f.x, f.y, f.w, f.h}}, {"pivot", {f.pivotX, f.pivotY}}});
    if (!clips.empty()) {
        j["clips"] = json::array();
        for (const auto& c : clips) {
            json events = json::array();
            for (const auto& e : c.events)
                events.push_back({{"frame", e.frame}, {"function", e.function}});
            j["clips"].push_back(
                {{"name", c.name}, {"frames", c.frames}, {"frameRate", c.frameRate}, {"loop", c.loop}, {"events", events}});
        }
    }
    for (const char* key : {"transitions", "defaultState", "meta"}) {
        // Copied through unread, so their form is a matter for whoever loads the sheet.
        if (spec.contains(key)) j[key] = spec[key];
    }
    if (spec.value("icons", false)) {
        // The text icon index beside the sprite frames: the same file serves both readers.
        j["image"] = png.filename().string();
        j["icons"] = json::array();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Only sprites with an index become icons. Their names and rectangles are the packed
            // ones, so both lists point to the same pixels.
            if (frames[i].index < 0) continue;
            const auto& f = out.frames[i];
            j["icons"].push_back({{"index", frames[i].index}, {"name", f.name}, {"x", f.x}, {"y", f.y}, {"w", f.w}, {"h", f.h}});
        }
    }
    const fs::path jsonPath = fs::path(outBase.string() + ".json");
    std::ofstream o(jsonPath);
    o << j.dump(1) << '\n';
    // A file that could not be opened fails here too, since writing to such a stream does nothing
    // but leave it in its failed state.
    if (!o) throw std::runtime_error("cannot write " + jsonPath.string());
    return out;
}

}  // namespace artgen
