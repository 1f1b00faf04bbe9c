/*
 * Rasterises signed-distance shapes into a square of floating-point pixels and converts the result
 * to packed integers. Fill blends each shape over what is already there, so the order of calls is
 * the stacking order, and Pixels undoes the premultiplication at the end.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace iconatlas {

Rgba Hex(std::uint32_t rrggbb, float alpha) {
    return {((rrggbb >> 16) & 0xFF) / 255.f, ((rrggbb >> 8) & 0xFF) / 255.f, (rrggbb & 0xFF) / 255.f, alpha};
}

Rgba Paint::At(Vec2 p) const {
    float t = 0;
    if (kind == Kind::Linear) {
        const Vec2 d = b - a;
        // Projects p onto the line from a to b: with a.y = 12 and b.y = 116 on a vertical line, y
        // = 64 gives 52 / 104 = 0.5. The two points must differ, or this divides by zero.
        t = Dot(p - a, d) / Dot(d, d);
    } else if (kind == Kind::Radial) {
        t = Length(p - a) / Length(b - a);
    }
    t = std::clamp(t, 0.f, 1.f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Canvas::Canvas(int size) : size_(size), px_(std::size_t(size) * size, Rgba{0, 0, 0, 0}) {}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // A centre on the edge gets 0.5, and one 0.2 pixels outside gets 0.3.
            const float coverage = std::clamp(0.5f - shape(p), 0.f, 1.f);
            if (coverage <= 0) continue;
            const Rgba c = paint.At(p);
            const float a = c.a * coverage;
            Rgba& d = px_[std::size_t(y) * size_ + x];
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
    }
}

std::vector<std::uint32_t> Canvas::Pixels() const {
    std::vector<std::uint32_t> out(px_.size());
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        const auto channel = [&](float premultiplied) {
            // A pixel with zero alpha has no colour to recover, so it becomes 0 instead of a
            // division by zero.
            const float v = p.a > 0 ? premultiplied / p.a : 0;
            return std::uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        };
        const std::uint32_t a = std::uint32_t(std::lround(std::clamp(p.a, 0.f, 1.f) * 255));
        out[i] = (a << 24) | (channel(p.r) << 16) | (channel(p.g) << 8) | channel(p.b);
    }
    return out;
}

}  // namespace iconatlas
