/*
 * Resolves a fontconfig pattern to a regular face and, where real ones exist, bold, italic and
 * bold italic faces, then opens them through SDL_ttf on demand. The constructor does the matching
 * once; Get picks a face for a key, maps its file and keeps the opened font, and Measure calls Get
 * and remembers the widths. Opened fonts keep reading from the mapped files, so the mappings have
 * to outlive them.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace engine::text {
namespace {

struct DestroyPattern {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, DestroyPattern>;
struct DestroyConfig {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
// A configuration of our own rather than fontconfig's global one, which is never freed.
using ConfigPtr = std::unique_ptr<FcConfig, DestroyConfig>;

ConfigPtr LoadConfig() {
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) spdlog::error("text: fontconfig has no configuration");
    return config;
}

std::optional<FontFace> Match(FcConfig* config, FcPattern* pattern) {
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults for whatever is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern, &result));
    if (!match || result != FcResultMatch) return std::nullopt;

    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FontFace face;
    // The string belongs to the match pattern, which is freed on return, so the face takes a copy.
    face.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) == FcResultMatch) {
        // Demibold already counts as bold, so a family whose heaviest face is demibold isn't
        // emboldened a second time by SDL_ttf.
        face.bold = weight >= FC_WEIGHT_DEMIBOLD;
    }
    int slant = FC_SLANT_ROMAN;
    if (FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant) == FcResultMatch) {
        face.italic = slant != FC_SLANT_ROMAN;
    }
    // fontconfig fakes a missing style by asking the renderer to shear or embolden; SDL_ttf doesn't read
    // those hints, so such a face is plain and gets SDL_ttf's own style instead.
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch) face.italic = false;
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden)
        face.bold = false;
    return face;
}

// A null config, which LoadConfig gives on failure, ends as no face, the same as a pattern that
// can't be parsed.
std::optional<FontFace> FindStyled(FcConfig* config, std::string_view pattern, bool bold, bool italic) {
    if (!config) return std::nullopt;
    PatternPtr p(FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str())));
    if (!p) return std::nullopt;
    if (bold) FcPatternAddInteger(p.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    if (italic) FcPatternAddInteger(p.get(), FC_SLANT, FC_SLANT_ITALIC);
    auto face = Match(config, p.get());
    // fontconfig always answers with its nearest face; only a real bold or italic face counts.
    if (face && ((bold && !face->bold) || (italic && !face->italic))) return std::nullopt;
    return face;
}

}  // namespace

std::optional<FontFace> FindFontFace(std::string_view pattern) {
    // The temporary config lives until the end of this expression, after FindStyled has returned.
    return FindStyled(LoadConfig().get(), pattern, false, false);
}

// SDL_ttf counts its inits. A throw here means the destructor doesn't run, so TTF_Quit is paired
// with successful inits.
FontLibrary::TtfSession::TtfSession() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf init failed: ") + TTF_GetError());
}

FontLibrary::TtfSession::~TtfSession() {
    TTF_Quit();
}

FontLibrary::FontLibrary(std::string_view pattern) {
    const ConfigPtr config = LoadConfig();
    auto regular = FindStyled(config.get(), pattern, false, false);
    if (!regular) throw std::runtime_error("fontconfig found no font for \"" + std::string(pattern) + "\"");
    regular_ = *regular;
    // A missing styled face is no error: it stays empty and Get falls back to a nearer face plus a
    // synthetic style.
    bold_ = FindStyled(config.get(), pattern, true, false);
    italic_ = FindStyled(config.get(), pattern, false, true);
    boldItalic_ = FindStyled(config.get(), pattern, true, true);
    spdlog::info("text: font {} face {}{}", regular_.file, regular_.index,
                 bold_ ? ", bold " + bold_->file + " face " + std::to_string(bold_->index) : "");
    // Fail now, not at the first label, when the face can't be opened.
    if (!TTF_GlyphIsProvided32(Get(FontKey{16}), U'\u4E2D')) {
        spdlog::error("text: {} has no Chinese glyphs; is fonts-noto-cjk installed?", regular_.file);
    }
}

FontLibrary::~FontLibrary() {
    // Closes the fonts while their mapped files and the SDL_ttf session are still alive.
    fonts_.clear();
}

TTF_Font* FontLibrary::Get(const FontKey& requested) {
    FontKey key = requested;
    // Clamping comes before the lookup, so sizes 0 and 1 share one font instead of opening two.
    key.size = std::clamp(key.size, 1, 512);
    key.outline = std::clamp(key.outline, 0, 64);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();

    // With no bold italic face, a bold italic key takes the bold face, then the italic one, then
    // the regular one; the style flags below add what the chosen face lacks.
    const FontFace* face = &regular_;
    if (key.bold && key.italic && boldItalic_) {
        face = &*boldItalic_;
    } else if (key.bold && bold_) {
        face = &*bold_;
    } else if (key.italic && italic_) {
        face = &*italic_;
    }
    auto& file = files_[face->file];
    // Faces of one collection share a mapping. If mapping throws, the entry stays null and the
    // next call tries again.
    if (!file) file = std::make_unique<MappedFile>(face->file);
    SDL_RWops* rw = SDL_RWFromConstMem(file->Data(), static_cast<int>(file->Size()));
    // The 1 hands the SDL_RWops to SDL_ttf, which closes it; the memory behind it still belongs to
    // files_.
    std::unique_ptr<TTF_Font, CloseFont> font(TTF_OpenFontIndexRW(rw, 1, key.size, face->index));
    if (!font) {
        throw std::runtime_error("cannot open font " + face->file + " face " + std::to_string(face->index) +
                                 ": " + TTF_GetError());
    }
    int style = TTF_STYLE_NORMAL;
    if (key.bold && !face->bold) style |= TTF_STYLE_BOLD;
    if (key.italic && !face->italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font.get(), style);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    if (key.outline > 0) TTF_SetFontOutline(font.get(), key.outline);
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

int FontLibrary::Measure(const FontKey& key, std::string_view utf8) {
    if (utf8.empty()) return 0;
    auto& table = widths_[key];
    if (auto it = table.find(utf8); it != table.end()) return it->second;
    // SDL_ttf needs a terminated string, which a string_view doesn't promise.
    std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(Get(key), text.c_str(), &w, &h) != 0) {
        spdlog::warn("text: cannot measure \"{}\": {}", text, TTF_GetError());
        // A failed measurement is remembered as 0, so the warning isn't repeated at each relayout.
        w = 0;
    }
    // Labels show a bounded set of texts; the bound only guards against a stream of unique numbers.
    if (++widthCount_ > 65536) {
        // The 65537th width drops all the earlier ones and becomes the first of a new count.
        widths_.clear();
        widthCount_ = 1;
    }
    // The table is looked up again because the clear above destroys the one the reference points
    // to.
    widths_[key][std::move(text)] = w;
    return w;
}

}  // namespace engine::text
