#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/core/SdlHandles.h"
#include "engine/text/FontLibrary.h"

#include <cstdint>

#include <filesystem>

TEST(Fonts, FontconfigFindsAChineseFaceInACollection) {
    const auto face = engine::text::FindFontFace("sans:lang=zh-cn");
    ASSERT_TRUE(face.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(face->file)) << face->file;
    EXPECT_GE(face->index, 0);

    TTF_Font* font = textest::System().Fonts().Get({32});
    ASSERT_NE(font, nullptr);
    for (char32_t cp : {U'伤', U'害', U'，', U'。', U'（', U'A', U'9'}) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << unsigned(cp);
    }
}

TEST(Fonts, OneFontPerSizeAndStyle) {
    auto& fonts = textest::System().Fonts();
    TTF_Font* regular = fonts.Get({30});
    EXPECT_EQ(fonts.Get({30}), regular);
    EXPECT_NE(fonts.Get({31}), regular);
    EXPECT_NE(fonts.Get({30, true}), regular);
    EXPECT_NE(fonts.Get({30, false, false, 2}), regular);
    // Out-of-range sizes are clamped rather than handed to FreeType.
    EXPECT_EQ(fonts.Get({0}), fonts.Get({1}));
    EXPECT_EQ(fonts.Get({100000}), fonts.Get({512}));
    // Bold is the family's bold face when there is one, else the synthetic style: either way it is wider.
    EXPECT_GT(fonts.Measure({30, true}, "Bold 粗体"), fonts.Measure({30}, "Bold 粗体"));
}

TEST(Fonts, ItalicIsSlantedEvenWithoutAnItalicFace) {
    auto& fonts = textest::System().Fonts();
    const auto inkColumns = [&](bool italic) {
        engine::SurfacePtr s(TTF_RenderUTF8_Blended(fonts.Get({40, false, italic}), "l", {0, 0, 0, 255}));
        // Where the top and the bottom rows of the stroke are: a slanted stroke leans right at the top.
        int top = -1, bottom = -1;
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                if ((row[x] >> 24) > 128) {
                    if (top < 0) top = x;
                    bottom = x;
                    break;
                }
            }
        }
        return bottom - top;
    };
    EXPECT_LT(inkColumns(true), inkColumns(false) - 3);
}
