#pragma once

#include "engine/text/MappedFile.h"

#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::text {

// A face of a font file, as fontconfig names it: collections hold several, picked by index.
struct FontFace {
    std::string file;
    int index = 0;
    bool bold = false;    // the face itself is bold
    bool italic = false;  // the face itself is slanted
};

// The best face fontconfig has for a pattern such as "sans:lang=zh-cn"; none when nothing matches.
std::optional<FontFace> FindFontFace(std::string_view pattern);

struct FontKey {
    int size = 0;  // pixels (SDL_ttf points at 72 dpi)
    bool bold = false;
    bool italic = false;
    int outline = 0;  // stroke width in pixels

    auto operator<=>(const FontKey&) const = default;
};

// Opened fonts for one family, one per size, style and outline, kept for the library's lifetime.
// Bold and italic use the family's own faces where fontconfig finds them and SDL_ttf's synthetic styles
// where it doesn't.
class FontLibrary {
public:
    // Throws std::runtime_error when fontconfig finds no face or SDL_ttf can't open it.
    explicit FontLibrary(std::string_view pattern = "sans:lang=zh-cn");
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Sizes are clamped to [1, 512]; throws std::runtime_error when the font can't be opened. The font stays
    // valid for the library's lifetime. Every size is a font of its own: animate a text's size by drawing it
    // scaled, not by changing its style every frame.
    TTF_Font* Get(const FontKey& key);

    // The shaped advance width of a text in pixels, remembered per font so relayout is cheap.
    int Measure(const FontKey& key, std::string_view utf8);

    const FontFace& RegularFace() const { return regular_; }
    bool HasBoldFace() const { return bold_.has_value(); }
    bool HasItalicFace() const { return italic_.has_value(); }

private:
    struct TtfSession {
        TtfSession();
        ~TtfSession();
    };
    struct CloseFont {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };

    TtfSession session_;
    FontFace regular_;
    std::optional<FontFace> bold_;
    std::optional<FontFace> italic_;
    std::optional<FontFace> boldItalic_;
    std::map<std::string, std::unique_ptr<MappedFile>> files_;  // before fonts_: they read from it
    std::map<FontKey, std::unique_ptr<TTF_Font, CloseFont>> fonts_;
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::map<FontKey, std::unordered_map<std::string, int, StringHash, std::equal_to<>>> widths_;
    std::size_t widthCount_ = 0;
};

}  // namespace engine::text
