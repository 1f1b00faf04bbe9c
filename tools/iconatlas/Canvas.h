#pragma once

#include "Shape.h"

#include <cstdint>
#include <vector>

namespace iconatlas {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;  // straight colour, 0..1
};
Rgba Hex(std::uint32_t rrggbb, float alpha = 1);

// How a shape is filled: one colour, or a blend from `from` at point a to `to` at point b (linear), or from
// the centre a out to radius |b - a| (radial).
struct Paint {
    Rgba from, to;
    Vec2 a, b;
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;

    static Paint Solid(Rgba c) { return {c, c, {}, {}, Kind::Solid}; }
    static Paint Linear(Rgba from, Rgba to, Vec2 a, Vec2 b) { return {from, to, a, b, Kind::Linear}; }
    static Paint Radial(Rgba inner, Rgba outer, Vec2 c, float r) {
        return {inner, outer, c, {c.x + r, c.y}, Kind::Radial};
    }
    Rgba At(Vec2 p) const;
};

// One icon cell in premultiplied floating point, painted shape over shape.
class Canvas {
public:
    explicit Canvas(int size);

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Rgba color) { Fill(shape, Paint::Solid(color)); }

    int Size() const { return size_; }
    // Straight-alpha ARGB, row by row.
    std::vector<std::uint32_t> Pixels() const;

private:
    int size_;
    std::vector<Rgba> px_;  // premultiplied
};

}  // namespace iconatlas
