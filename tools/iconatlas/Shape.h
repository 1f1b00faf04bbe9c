#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace iconatlas {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}

// A shape is its signed distance in pixels: negative inside, positive outside. Exact distances give
// exact anti-aliasing: a pixel's coverage is how far its centre lies inside the edge.
using Shape = std::function<float(Vec2)>;

inline Shape Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return Length(p - c) - r; };
}

// A box centred on `c` with half extents `h` and corner radius `r`.
inline Shape RoundBox(Vec2 c, Vec2 h, float r) {
    return [=](Vec2 p) {
        const Vec2 q{std::abs(p.x - c.x) - h.x + r, std::abs(p.y - c.y) - h.y + r};
        const Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - r;
    };
}

// A line from a to b with round ends, `r` thick on each side.
inline Shape Capsule(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        const float t = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
        return Length(pa - ba * t) - r;
    };
}

inline Shape Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        float d = Dot(p - v[0], p - v[0]);
        float sign = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
            d = std::min(d, Dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

// A regular star with `points` tips between radii `inner` and `outer`, first tip straight up.
inline Shape Star(Vec2 c, int points, float outer, float inner, float turn = 0) {
    std::vector<Vec2> v;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = turn + float(M_PI) * i / points - float(M_PI) / 2;
        const float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(v));
}

inline Shape Union(std::initializer_list<Shape> shapes) {
    std::vector<Shape> all(shapes);
    return [all](Vec2 p) {
        float d = 1e9f;
        for (const auto& s : all)
            d = std::min(d, s(p));
        return d;
    };
}

// A union that blends the two shapes over `k` pixels, for organic outlines like a flame.
inline Shape SmoothUnion(Shape a, Shape b, float k) {
    return [=](Vec2 p) {
        const float da = a(p), db = b(p);
        const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.f, 1.f);
        return db + (da - db) * h - k * h * (1 - h);
    };
}

inline Shape Intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
inline Shape Subtract(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
// The shape grown by `w` pixels (shrunk for negative `w`).
inline Shape Grow(Shape a, float w) {
    return [=](Vec2 p) { return a(p) - w; };
}
// A band `w` wide centred on the shape's edge.
inline Shape Ring(Shape a, float w) {
    return [=](Vec2 p) { return std::abs(a(p)) - w / 2; };
}
// The shape turned by `degrees` around `c`.
inline Shape Rotate(Shape a, Vec2 c, float degrees) {
    const float r = -degrees * float(M_PI) / 180.f, cs = std::cos(r), sn = std::sin(r);
    return [=](Vec2 p) {
        const Vec2 d = p - c;
        return a({c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs});
    };
}
// The shape scaled by `s` around `c`.
inline Shape Scale(Shape a, Vec2 c, float s) {
    return [=](Vec2 p) { return a(c + (p - c) * (1 / s)) * s; };
}

}  // namespace iconatlas
