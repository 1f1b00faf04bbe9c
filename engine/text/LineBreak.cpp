#include "engine/text/LineBreak.h"

#include <algorithm>
#include <array>

namespace engine::text {
namespace {

constexpr std::array kClosing = {
    U',',      U'.',      U'!',      U'?',      U':',      U';',      U')',      U']',      U'}',
    U'%',      U'\'',     U'"',      U'\u2019', U'\u201D', U'\u2026', U'\u2014', U'\u00B7',  // ’ ” … — ·
    U'\u3001', U'\u3002', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015', U'\u3017',
    U'\u3019', U'\u301B', U'\u301E', U'\u301F',  // 、。〉》」』】〕〗〙〛〞〟
    U'\u3005', U'\u303B', U'\u309D', U'\u309E', U'\u30FC', U'\u30FD', U'\u30FE',  // iteration marks, ー
    U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D',
    U'\uFF05', U'\uFF5E', U'\uFF60', U'\uFF63',  // ！），．：；？］｝％～｠｣
};

constexpr std::array kOpening = {
    U'(',      U'[',      U'{',      U'\u2018', U'\u201C',  // ‘ “
    U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016', U'\u3018', U'\u301A',
    U'\u301D',  // 〈《「『【〔〖〘〚〝
    U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF5F', U'\uFF62', U'\uFFE5', U'\uFF04',  // （［｛｟｢￥＄
};

bool Contains(const auto& table, char32_t cp) {
    return std::find(table.begin(), table.end(), cp) != table.end();
}

bool IsIdeographic(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FDF)        // radicals
           || (cp >= 0x3000 && cp <= 0x303F)     // CJK symbols and punctuation
           || (cp >= 0x3040 && cp <= 0x30FF)     // kana
           || (cp >= 0x3100 && cp <= 0x31FF)     // bopomofo, kana extensions
           || (cp >= 0x3200 && cp <= 0x4DBF)     // enclosed, compatibility, extension A
           || (cp >= 0x4E00 && cp <= 0x9FFF)     // unified ideographs
           || (cp >= 0xAC00 && cp <= 0xD7AF)     // hangul
           || (cp >= 0xF900 && cp <= 0xFAFF)     // compatibility ideographs
           || (cp >= 0xFE30 && cp <= 0xFE4F)     // vertical forms
           || (cp >= 0xFF00 && cp <= 0xFFEF)     // full-width forms
           || (cp >= 0x20000 && cp <= 0x3FFFF)   // supplementary ideographs
           || (cp >= 0x1F300 && cp <= 0x1FAFF);  // emoji behave like ideographs
}

}  // namespace

BreakClass ClassOf(char32_t cp) {
    // The common cases first: Latin letters and digits, and the unified ideographs.
    if ((cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9')) {
        return BreakClass::Alphabetic;
    }
    if (cp >= 0x4E00 && cp <= 0x9FFF) return BreakClass::Ideograph;
    if (cp == U' ' || cp == U'\t' || cp == U'\u3000') return BreakClass::Space;
    if (Contains(kClosing, cp)) return BreakClass::Closing;
    if (Contains(kOpening, cp)) return BreakClass::Opening;
    if (IsIdeographic(cp)) return BreakClass::Ideograph;
    return BreakClass::Alphabetic;
}

bool CanBreakBetween(char32_t before, char32_t after) {
    const BreakClass a = ClassOf(before);
    const BreakClass b = ClassOf(after);
    if (b == BreakClass::Space || b == BreakClass::Closing) return false;
    if (a == BreakClass::Opening) return false;
    if (a == BreakClass::Space) return true;
    // Full-width marks are ideographic themselves; Latin ones stay glued to Latin text ("1.5K", "f(x)").
    return IsIdeographic(before) || IsIdeographic(after);
}

}  // namespace engine::text
