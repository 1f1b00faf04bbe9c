#include "engine/text/TextLayout.h"

#include "engine/text/IconAtlas.h"
#include "engine/text/LineBreak.h"
#include "engine/text/Utf8.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace engine::text {
namespace {

// A sprite breaks like a Latin letter: it stays with the number it stands for.
constexpr char32_t kObjectReplacement = U'\uFFFC';

struct ItemMetrics {
    FontKey font;
    int ascent = 0;
    int descent = 0;
    int em = 0;
    SDL_Color color{};
    // Sprites only: the icon's size, its advance and its top relative to the baseline.
    int iconW = 0, iconH = 0, advance = 0, iconTop = 0;
    bool visible = true;
};

struct Unit {
    std::size_t item = 0;
    std::size_t begin = 0, end = 0;  // bytes of the item's text
    char32_t cp = 0;
    bool isBreak = false;
    bool isSprite = false;
    bool isSpace = false;
};

bool SameColorValue(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void WarnMissingIcon(int index) {
    static std::set<int> warned;
    if (warned.insert(index).second) spdlog::warn("text: no icon {} in the text icon atlas", index);
}

class Layouter {
public:
    Layouter(const RichText& text, const TextStyle& style, float maxWidth, FontLibrary& fonts,
             const IconAtlas* icons)
        : text_(text), style_(style), fonts_(fonts), icons_(icons) {
        bounded_ = maxWidth > 0 && std::isfinite(maxWidth);
        maxWidth_ =
            bounded_ ? static_cast<int>(std::floor(maxWidth + 0.01f)) : std::numeric_limits<int>::max();
        baseKey_ =
            FontKey{std::max(1, static_cast<int>(std::lround(style.fontSize))), style.bold, style.italic};
        TTF_Font* base = fonts_.Get(baseKey_);
        baseLineHeight_ = TTF_FontHeight(base);
    }

    TextLayout Run() {
        Resolve();
        Flatten();
        std::size_t start = 0;
        for (std::size_t i = 0; i <= units_.size(); ++i) {
            if (i == units_.size() || units_[i].isBreak) {
                Paragraph(start, i);
                start = i + 1;
            }
        }
        Finish();
        return std::move(out_);
    }

private:
    void Resolve() {
        metrics_.reserve(text_.items.size());
        for (const RichItem& item : text_.items) {
            ItemMetrics m;
            const RichStyle& rs = item.style;
            const float px = rs.size.Resolve(style_.fontSize);
            m.em = std::clamp(static_cast<int>(std::lround(px)), 1, 512);
            m.font = FontKey{m.em, style_.bold || rs.bold, style_.italic || rs.italic};
            TTF_Font* font = fonts_.Get(m.font);
            m.ascent = TTF_FontAscent(font);
            m.descent = -TTF_FontDescent(font);
            m.color = rs.color.value_or(style_.color);
            if (item.kind == RichItem::Kind::Sprite) {
                const SDL_Rect* rect = icons_ ? icons_->Find(item.sprite) : nullptr;
                if (!rect || rect->h <= 0) {
                    WarnMissingIcon(item.sprite);
                    m.visible = false;
                } else {
                    m.iconH = std::max(1, static_cast<int>(std::lround(m.em * 1.1f)));
                    m.iconW = std::max(1, static_cast<int>(std::lround(float(m.iconH) * rect->w / rect->h)));
                    m.advance = m.iconW + static_cast<int>(std::lround(m.em * 0.1f));
                    // Centred on the middle of a CJK glyph, which sits about 0.38 em above the baseline.
                    const int centre = static_cast<int>(std::lround(m.em * 0.38f));
                    m.iconTop = -(centre + m.iconH / 2);
                    m.ascent = std::max(0, centre + m.iconH / 2);
                    m.descent = std::max(0, m.iconH - m.ascent);
                }
            }
            metrics_.push_back(m);
        }
    }

    void Flatten() {
        for (std::size_t i = 0; i < text_.items.size(); ++i) {
            const RichItem& item = text_.items[i];
            switch (item.kind) {
                case RichItem::Kind::LineBreak:
                    units_.push_back({i, 0, 0, U'\n', true, false, false});
                    break;
                case RichItem::Kind::Sprite:
                    if (metrics_[i].visible)
                        units_.push_back({i, 0, 0, kObjectReplacement, false, true, false});
                    break;
                case RichItem::Kind::Text:
                    for (std::size_t pos = 0; pos < item.text.size();) {
                        const std::size_t begin = pos;
                        const char32_t cp = DecodeUtf8(item.text, pos);
                        units_.push_back({i, begin, pos, cp, false, false, ClassOf(cp) == BreakClass::Space});
                    }
                    break;
            }
        }
    }

    // Width of units [a, b) as they would be drawn: text shaped per item, sprites by their advance.
    int Width(std::size_t a, std::size_t b) {
        int w = 0;
        while (a < b) {
            const Unit& u = units_[a];
            if (u.isSprite) {
                w += metrics_[u.item].advance;
                ++a;
                continue;
            }
            std::size_t e = a + 1;
            while (e < b && !units_[e].isSprite && units_[e].item == u.item)
                ++e;
            const std::string& s = text_.items[u.item].text;
            w += fonts_.Measure(metrics_[u.item].font,
                                std::string_view(s).substr(u.begin, units_[e - 1].end - u.begin));
            a = e;
        }
        return w;
    }

    bool BreakBefore(std::size_t i) const { return CanBreakBetween(units_[i - 1].cp, units_[i].cp); }

    std::size_t TrimSpaces(std::size_t a, std::size_t b) const {
        while (b > a && units_[b - 1].isSpace)
            --b;
        return b;
    }

    // Width of [a, b) from the units measured one by one: linear to find, off from the drawn run by a few
    // pixels of kerning and rounding, so only a guide that Width then corrects.
    int Estimate(std::size_t a, std::size_t b) {
        if (prefix_.empty()) {
            prefix_.resize(units_.size() + 1, 0);
            for (std::size_t i = 0; i < units_.size(); ++i)
                prefix_[i + 1] = prefix_[i] + (units_[i].isBreak ? 0 : Width(i, i + 1));
        }
        return static_cast<int>(prefix_[b] - prefix_[a]);
    }

    // Width(a, b) where it matters for a line; a stretch plainly wider than two lines is not measured as
    // drawn, which would make a long unbroken word quadratic.
    int WidthForLine(std::size_t a, std::size_t b) {
        if (b - a > 64 && Estimate(a, b) > 2 * maxWidth_ + 256) return Estimate(a, b);
        return Width(a, b);
    }

    // The end of the longest start of the word [a, inked) that fits the line as drawn (at least one unit).
    std::size_t FitOfWord(std::size_t a, std::size_t inked) {
        std::size_t fit = a + 1;
        while (fit < inked && Estimate(a, fit + 1) <= maxWidth_)
            ++fit;
        while (fit > a + 1 && Width(a, fit) > maxWidth_)
            --fit;
        while (fit < inked && Width(a, fit + 1) <= maxWidth_)
            ++fit;
        return fit;
    }

    void Paragraph(std::size_t begin, std::size_t end) {
        const std::size_t breakUnit = end;  // == units_.size() for the last paragraph
        if (!style_.wrap || !bounded_ || begin == end) {
            EmitLine(begin, end, breakUnit);
            return;
        }
        std::size_t lineStart = begin;
        std::vector<std::size_t> lineAtoms;  // where each atom of the current line starts
        int x = 0;
        std::size_t atom = begin, wordEnd = begin;
        // Ends the line before `at`. The line is drawn as runs, a little wider than its atoms measured one
        // by one: atoms that make the run too wide go to the next line, where the scan starts again.
        auto breakLine = [&](std::size_t at) {
            while (lineAtoms.size() > 1 && Width(lineStart, TrimSpaces(lineStart, at)) > maxWidth_) {
                at = lineAtoms.back();
                lineAtoms.pop_back();
                wordEnd = at;  // the scan goes back to a word start: find its end again
            }
            EmitLine(lineStart, at, at);
            lineStart = atom = at;
            lineAtoms.clear();
            x = 0;
        };
        while (true) {
            while (atom < end) {
                // A word cut at the line's end goes on from the cut: its end is where it was.
                if (atom >= wordEnd) {
                    wordEnd = atom + 1;
                    while (wordEnd < end && !BreakBefore(wordEnd))
                        ++wordEnd;
                }
                const std::size_t next = wordEnd;
                const std::size_t inked = TrimSpaces(atom, next);
                const int inkWidth = WidthForLine(atom, inked);
                if (x + inkWidth > maxWidth_ && atom > lineStart) {
                    breakLine(atom);
                    continue;
                }
                if (x + inkWidth > maxWidth_ && inked - atom > 1) {
                    // A word wider than the whole line: break it wherever it fills the line.
                    const std::size_t fit = FitOfWord(atom, inked);
                    lineAtoms.assign(1, atom);
                    breakLine(fit);
                    continue;
                }
                lineAtoms.push_back(atom);
                x += WidthForLine(atom, next);
                atom = next;
            }
            breakLine(end);
            if (atom >= end) break;  // else the last line gave atoms back: they start one more round
        }
    }

    // One line of units [a, b); `endUnit` is the unit whose style decides the spacing to the next line.
    void EmitLine(std::size_t a, std::size_t b, std::size_t endUnit) {
        LayoutLine line;
        line.firstPiece = out_.pieces.size();
        const std::size_t inked = TrimSpaces(a, b);
        int ascent = 0, descent = 0;
        int x = 0;
        for (std::size_t i = a; i < inked;) {
            const Unit& u = units_[i];
            const ItemMetrics& m = metrics_[u.item];
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
            LayoutPiece piece;
            if (u.isSprite) {
                piece.kind = LayoutPiece::Kind::Sprite;
                piece.sprite = text_.items[u.item].sprite;
                piece.x = x + (m.advance - m.iconW) / 2;
                piece.y = m.iconTop;  // relative to the baseline until the line is placed
                piece.width = m.iconW;
                piece.height = m.iconH;
                x += m.advance;
                ++i;
            } else {
                std::size_t e = i + 1;
                while (e < inked && !units_[e].isSprite && units_[e].item == u.item)
                    ++e;
                piece.text = text_.items[u.item].text.substr(u.begin, units_[e - 1].end - u.begin);
                piece.font = m.font;
                piece.color = m.color;
                piece.x = x;
                piece.y = -m.ascent;
                piece.width = fonts_.Measure(m.font, piece.text);
                piece.height = m.ascent + m.descent;
                x += piece.width;
                i = e;
            }
            out_.pieces.push_back(std::move(piece));
        }
        line.pieceCount = out_.pieces.size() - line.firstPiece;
        const std::size_t styleUnit = a < inked ? a : std::min(endUnit, units_.size() - 1);
        const ItemMetrics* endMetrics = nullptr;
        if (line.pieceCount == 0) {
            // An empty line is as tall as the text it would hold.
            if (!units_.empty()) endMetrics = &metrics_[units_[std::min(endUnit, units_.size() - 1)].item];
            ascent = endMetrics ? endMetrics->ascent : TTF_FontAscent(fonts_.Get(baseKey_));
            descent = endMetrics ? endMetrics->descent : -TTF_FontDescent(fonts_.Get(baseKey_));
        }
        line.width = x;
        line.height = ascent + descent;
        line.baseline = ascent;

        Align align = style_.align;
        std::optional<TagLength> spacing;
        if (!units_.empty()) {
            if (auto tagAlign = text_.items[units_[styleUnit].item].style.align) align = *tagAlign;
            const std::size_t spacingUnit =
                endUnit < units_.size() ? endUnit : (b > a ? b - 1 : units_.size() - 1);
            spacing = text_.items[units_[spacingUnit].item].style.lineHeight;
        }
        aligns_.push_back(align);
        advances_.push_back(spacing ? std::max(0, static_cast<int>(std::lround(
                                                      spacing->Resolve(static_cast<float>(baseLineHeight_)))))
                                    : line.height);
        out_.lines.push_back(line);
    }

    void Finish() {
        int top = 0;
        for (const LayoutLine& line : out_.lines)
            out_.width = std::max(out_.width, line.width);
        out_.boxWidth = bounded_ ? std::max(maxWidth_, out_.width) : out_.width;
        for (std::size_t l = 0; l < out_.lines.size(); ++l) {
            LayoutLine& line = out_.lines[l];
            line.top = top;
            int offset = 0;
            if (aligns_[l] == Align::Center) offset = (out_.boxWidth - line.width) / 2;
            if (aligns_[l] == Align::Right) offset = out_.boxWidth - line.width;
            for (std::size_t p = line.firstPiece; p < line.firstPiece + line.pieceCount; ++p) {
                out_.pieces[p].x += offset;
                out_.pieces[p].y += top + line.baseline;
            }
            line.baseline += top;
            out_.height = std::max(out_.height, top + line.height);
            top += advances_[l];
        }
    }

    const RichText& text_;
    const TextStyle& style_;
    FontLibrary& fonts_;
    const IconAtlas* icons_;
    bool bounded_ = false;
    int maxWidth_ = 0;
    FontKey baseKey_;
    int baseLineHeight_ = 0;
    std::vector<ItemMetrics> metrics_;
    std::vector<Unit> units_;
    std::vector<long long> prefix_;  // Estimate's running sums, made on first use
    std::vector<Align> aligns_;
    std::vector<int> advances_;
    TextLayout out_;
};

}  // namespace

bool TextStyle::operator==(const TextStyle& o) const {
    return fontSize == o.fontSize && SameColorValue(color, o.color) && bold == o.bold && italic == o.italic &&
           align == o.align && wrap == o.wrap && richText == o.richText && outlineWidth == o.outlineWidth &&
           SameColorValue(outlineColor, o.outlineColor);
}

TextLayout LayoutText(const RichText& text, const TextStyle& style, float maxWidth, FontLibrary& fonts,
                      const IconAtlas* icons) {
    return Layouter(text, style, maxWidth, fonts, icons).Run();
}

}  // namespace engine::text
