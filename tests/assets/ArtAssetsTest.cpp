/*
 * Checks the built sprite sheets against what the battle expects of them: names, visible pixels,
 * event timing, collider data and tile widths. Small helpers list the sheets, parse their
 * descriptions and look up clips and events, and the tests combine them with the engine's cached
 * loaders. The last test draws a picture of the sprites for a person to look at. All of it reads
 * from the current resource root, which must already hold the built art.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/AnimatorAssets.h"
#include "engine/render/SpriteAssets.h"
#include "engine/resources/Resources.h"

// The built art as the battle world reads it: every sheet the templates name, its clips, events and
// data, and one contact sheet of every sprite to look at.
namespace {

namespace fs = std::filesystem;

// Finds the sheets by their .json descriptions and returns them in the form the loaders take, such
// as "Sprite/Enemy/Bat" for Sprite/Enemy/Bat.json under the root.
std::vector<std::string> AllSheets() {
    std::vector<std::string> sheets;
    const fs::path root = engine::Resources::Root();
    for (const auto& e : fs::recursive_directory_iterator(root / "Sprite")) {
        if (e.path().extension() != ".json") continue;
        // The generic form has forward slashes on every platform, which the "Sprite/Enemy/" prefix
        // test further down depends on.
        auto rel = fs::relative(e.path(), root).replace_extension("").generic_string();
        sheets.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting keeps the contact sheet's rows the same from
    // run to run.
    std::sort(sheets.begin(), sheets.end());
    return sheets;
}

nlohmann::json Description(const std::string& sheet) {
    return nlohmann::json::parse(engine::Resources::ReadText(sheet + ".json"));
}

// Tells whether a sprite has at least one pixel with alpha above 16 of 255, so a faint haze still
// counts as blank. Only the sprite's own rectangle is searched, as the image holds other frames
// too.
bool HasInk(const engine::Sprite& s) {
    SDL_Surface* surface = s.image->Surface();
    for (int y = s.rect.y; y < s.rect.y + s.rect.h; ++y) {
        // Rows are stepped by the pitch in bytes, since a surface may pad its rows beyond the
        // width.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = s.rect.x; x < s.rect.x + s.rect.w; ++x) {
            Uint8 r, g, b, a;
            // Four bytes are read per pixel, so the surface must have a 32-bit format.
            SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), surface->format, &r, &g, &b, &a);
            if (a > 16) return true;
        }
    }
    return false;
}

// Gives null for a clip the sheet lacks. Callers use the pointer after this returns, so the
// controller has to stay loaded meanwhile.
const engine::AnimationClip* Clip(const std::string& sheet, const std::string& name) {
    return engine::AnimatorAssets::Load(sheet)->Find(name);
}

// Frame of the first event that calls the function, or -1 when there is none. As -1 is below every
// real frame, a check such as "greater than 0" fails for a missing event as well.
int EventFrame(const engine::AnimationClip& clip, const std::string& function) {
    for (const auto& e : clip.events) {
        if (e.function == function) return e.frame;
    }
    return -1;
}

TEST(ArtAssets, EverySheetTheBattleNamesHasItsFramesAndClips) {
    const std::vector<std::string> heroClips = {"Idle", "Run", "Dash", "HolyLight", "Attack1", "Attack2", "Attack3", "SPAttack"};
    // Each entry applies all its clips and sprites to all its sheets, so the three heroes share
    // one list. Names are compared exactly and have to be spelled as the art spells them.
    const struct {
        std::vector<std::string> sheets;
        std::vector<std::string> clips, sprites;
    } expected[] = {
        {{"Sprite/Hero/FireKnight", "Sprite/Hero/SwiftBlade", "Sprite/Hero/ElfRanger"}, heroClips, {"DashShadow"}},
        {{"Sprite/Enemy/Slime", "Sprite/Enemy/Mushroom", "Sprite/Enemy/Bat", "Sprite/Enemy/Goblin", "Sprite/Enemy/Skeleton",
          "Sprite/Enemy/Wolf", "Sprite/Enemy/Golem", "Sprite/Enemy/Ghost", "Sprite/Enemy/Plant", "Sprite/Enemy/Chest"},
         {"Idle", "TakeHit", "Death"}, {}},
        {{"Sprite/Item/Pickup"}, {"CopperCoin", "SliverCoin", "GoldCoin"},
         {"ExpBall", "ExpBallBlue", "Soul", "RuneFragment", "OriginalRune", "Diamond"}},
        {{"Sprite/Bubble/Bubble"}, {"Energy", "Money", "EnergyBurst", "MoneyBurst"}, {"EnergyBubble", "MoneyBubble"}},
        {{"Sprite/Projectile/Arrow"}, {"Idle", "Hit"}, {}},
        {{"Sprite/Summon/HeavenSword"}, {"Start", "End"}, {}},
        {{"Sprite/Effect/SlashHit"}, {"SlashHit1", "SlashHit2", "SlashHit3"}, {}},
        {{"Sprite/Effect/TakeHit"}, {"TakeHit"}, {}},
        {{"Sprite/Effect/TouchEffect"}, {"TouchEffect"}, {}},
        {{"Sprite/Effect/Blood"}, {"Blood"}, {}},
        {{"Sprite/Effect/RecoverEnergy"}, {"RecoverEnergy"}, {}},
        {{"Sprite/Effect/BuffAura"}, {"BuffAura"}, {}},
        {{"Sprite/Effect/DashEffect"}, {"DashEffect"}, {}},
        {{"Sprite/Effect/HealthStrip"}, {"HealthStrip"}, {"StripFill", "StripLost"}},
        {{"Sprite/Effect/ReincarnationBall"}, {"Fly", "Land"}, {}},
        {{"Sprite/Effect/LevelUp"}, {}, {"LevelUpBurst"}},
        {{"Sprite/Particle/Particles"}, {},
         {"AuraWisp", "CureCross", "CureSparkle", "Spark", "Glow", "Dust", "RainDrop", "Snowflake", "WindStreak", "FogPuff", "Lightning"}},
        {{"Sprite/Environment/Forest", "Sprite/Environment/NightForest", "Sprite/Environment/Cave",
          "Sprite/Environment/Crystal", "Sprite/Environment/Rocky"},
         {}, {"Layer0", "Layer1", "Layer2", "Layer3", "Ground0", "Ground1"}},
    };
    for (const auto& e : expected) {
        for (const auto& sheet : e.sheets) {
            SCOPED_TRACE(sheet);
            const auto& frames = engine::SpriteAssets::LoadSheet(sheet);
            std::map<std::string, const engine::Sprite*> byName;
            for (const auto& f : frames)
                byName[f.name] = &f;
            for (const auto& name : e.sprites) {
                // This has to stop the test: operator[] on a missing name would insert a null
                // pointer, which the next line would dereference.
                ASSERT_TRUE(byName.contains(name)) << name;
                EXPECT_TRUE(HasInk(*byName[name])) << name << " is blank";
            }
            for (const auto& name : e.clips) {
                const auto* clip = Clip(sheet, name);
                ASSERT_NE(clip, nullptr) << name;
                // One visible frame is enough, so an effect may start or end on an empty one.
                EXPECT_TRUE(std::any_of(clip->frames.begin(), clip->frames.end(), HasInk)) << name << " is blank";
            }
        }
    }
}

// Checks that attack events fall at usable moments: the swing is seen before it hits, and the box
// is off again before the clip ends. Self-ending effects are checked at the exact end of their
// clips.
TEST(ArtAssets, HitEventsSitInsideTheirSwings) {
    for (const char* hero : {"Sprite/Hero/FireKnight", "Sprite/Hero/SwiftBlade", "Sprite/Hero/ElfRanger"}) {
        SCOPED_TRACE(hero);
        const bool ranged = std::string(hero).ends_with("ElfRanger");
        // The number of attack clips comes from the sheet's own data, so a hero with two segments
        // is asked only for Attack1 and Attack2.
        const int segments = Description(hero).at("meta").at("attackSegment").get<int>();
        for (int i = 1; i <= segments; ++i) {
            const auto* attack = Clip(hero, "Attack" + std::to_string(i));
            ASSERT_NE(attack, nullptr) << i;
            EXPECT_FALSE(attack->loop);
            const int last = static_cast<int>(attack->frames.size()) - 1;
            if (ranged) {
                const int release = EventFrame(*attack, "ThrowProjectile");
                // Strictly between first and last frame: in a six-frame clip the release may be on
                // frames 1 to 4.
                EXPECT_GT(release, 0);
                EXPECT_LT(release, last);
                EXPECT_EQ(EventFrame(*attack, "EnableAttackBox"), -1) << "arrows hit, not the box";
            } else {
                const int on = EventFrame(*attack, "EnableAttackBox"), off = EventFrame(*attack, "DisableAttackBox");
                EXPECT_GT(on, 0);
                EXPECT_GT(off, on);
                // In a six-frame clip, on at 2 and off at 4 passes. Off at 6, the clip's end,
                // fails, because the box has to close on a drawn frame.
                EXPECT_LE(off, last);
            }
        }
        const auto* sp = Clip(hero, "SPAttack");
        ASSERT_NE(sp, nullptr);
        // The special attack opens its box with a function of its own but closes it with the same
        // one as the normal attacks.
        EXPECT_GT(EventFrame(*sp, "DisableAttackBox"), EventFrame(*sp, "EnableSPAttackBox"));
        EXPECT_GT(EventFrame(*sp, "EnableSPAttackBox"), 0);
    }
    // Effects that end themselves do so at their clip's end.
    const struct {
        const char *sheet, *clip, *function;
    } ends[] = {
        {"Sprite/Effect/SlashHit", "SlashHit2", "DestroySelf"}, {"Sprite/Effect/TakeHit", "TakeHit", "DestroySelf"},
        {"Sprite/Effect/TouchEffect", "TouchEffect", "DestroySelf"}, {"Sprite/Effect/RecoverEnergy", "RecoverEnergy", "DisableSelf"},
        {"Sprite/Effect/HealthStrip", "HealthStrip", "DestroySelf"}, {"Sprite/Effect/ReincarnationBall", "Land", "DestorySelf"},
        {"Sprite/Projectile/Arrow", "Hit", "DestroySelf"}, {"Sprite/Summon/HeavenSword", "End", "DestroySelf"},
        {"Sprite/Summon/HeavenSword", "Start", "EnableGravity"},
    };
    for (const auto& e : ends) {
        const auto* clip = Clip(e.sheet, e.clip);
        ASSERT_NE(clip, nullptr) << e.sheet << " " << e.clip;
        // An event at the end has the frame count as its frame, one past the last index: 5 for a
        // clip with frames 0 to 4. An earlier one would cut off the last drawings.
        EXPECT_EQ(EventFrame(*clip, e.function), static_cast<int>(clip->frames.size())) << e.sheet << " " << e.clip;
    }
    const auto* land = Clip("Sprite/Effect/ReincarnationBall", "Land");
    // The callback has to come before the object ends itself. A missing callback would give -1 and
    // pass here, so this compares order only.
    EXPECT_LT(EventFrame(*land, "InvokeCallBack"), EventFrame(*land, "DestorySelf"));
}

TEST(ArtAssets, EnemiesAndTilesCarryTheirData) {
    for (const auto& sheet : AllSheets()) {
        // Goes by the folder and not by a list of names, so a newly added enemy sheet is checked
        // too.
        if (!sheet.starts_with("Sprite/Enemy/")) continue;
        SCOPED_TRACE(sheet);
        const auto meta = Description(sheet).at("meta");
        const auto size = meta.at("collider").at("size");
        // A lower bound on both sides catches colliders that are empty or far too small to hit.
        EXPECT_GT(size.at(0).get<float>(), 0.3f);
        EXPECT_GT(size.at(1).get<float>(), 0.3f);
        // The hero stops in front of the body, about half its width to the left of its centre.
        const float corrected = meta.at("correctedDistance").get<float>();
        EXPECT_LT(corrected, 0.0f);
        // For a collider 1.0 wide, half is 0.5, so a corrected distance from about -0.3 to -0.7
        // passes.
        EXPECT_NEAR(-corrected, size.at(0).get<float>() / 2, 0.2f);
    }
    for (const char* env : {"Forest", "NightForest", "Cave", "Crystal", "Rocky"}) {
        const std::string sheet = std::string("Sprite/Environment/") + env;
        SCOPED_TRACE(sheet);
        const float tile = Description(sheet).at("meta").at("tileWidth").get<float>();
        for (const auto& s : engine::SpriteAssets::LoadSheet(sheet))
            EXPECT_NEAR(s.WorldWidth(), tile, 1e-3) << s.name << ": layers and tiles wrap at one width";
    }
}

// Every still sprite and the middle frame of every clip, one row a sheet, on a mid-tone backdrop.
TEST(ArtAssets, ContactSheetOfEverySprite) {
    constexpr int kCell = 150, kColumns = 12;
    std::vector<std::vector<const engine::Sprite*>> rows;
    for (const auto& sheet : AllSheets()) {
        const auto& frames = engine::SpriteAssets::LoadSheet(sheet);
        // Frames that belong to a clip are remembered by name, so that only the clip's middle
        // frame stands for them and the rest are not listed as stills.
        std::set<std::string> inClips;
        std::vector<const engine::Sprite*> row;
        // Sheets made up of stills alone have no "clips" entry, and for them no controller is
        // loaded.
        if (Description(sheet).contains("clips")) {
            for (const auto& clip : engine::AnimatorAssets::Load(sheet)->states) {
                for (const auto& f : clip.frames)
                    inClips.insert(f.name);
                // Integer division picks index 2 of 4 frames and 2 of 5; the clip must have at
                // least one frame. The rows keep pointers into the loaded assets, which must stay
                // loaded until the drawing is done.
                row.push_back(&clip.frames[clip.frames.size() / 2]);
            }
        }
        for (const auto& f : frames) {
            if (!inClips.contains(f.name)) row.push_back(&f);
        }
        // Long sheets are broken into lines of 12: 30 sprites give rows of 12, 12 and 6.
        for (std::size_t i = 0; i < row.size(); i += kColumns)
            rows.emplace_back(row.begin() + i, row.begin() + std::min(row.size(), i + kColumns));
    }
    const int height = static_cast<int>(rows.size()) * kCell;
    // Declared before the renderer that draws into it, so it is destroyed after it.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> canvas(
        SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCell, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(SDL_CreateSoftwareRenderer(canvas.get()),
                                                                           SDL_DestroyRenderer);
    ASSERT_TRUE(renderer);
    SDL_SetRenderDrawColor(renderer.get(), 122, 150, 180, 255);
    SDL_RenderClear(renderer.get());
    std::map<const engine::Image*, SDL_Texture*> textures;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Alternate rows get a darker or lighter band, which keeps neighbouring rows apart.
        SDL_SetRenderDrawColor(renderer.get(), r % 2 ? 112 : 132, r % 2 ? 140 : 160, r % 2 ? 170 : 190, 255);
        SDL_Rect band{0, static_cast<int>(r) * kCell, kColumns * kCell, kCell};
        SDL_RenderFillRect(renderer.get(), &band);
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const engine::Sprite& s = *rows[r][c];
            // Sprites of one sheet share an image, so each image is uploaded once. A new map slot
            // starts as null, and the reference lets the next line fill it.
            auto& tex = textures[s.image.get()];
            if (!tex) tex = SDL_CreateTextureFromSurface(renderer.get(), s.image->Surface());
            ASSERT_NE(tex, nullptr);
            // Shrinks to fit 142 pixels, the cell less 8, and never enlarges: a sprite 284 wide is
            // halved, one 60 wide keeps its size.
            const float fit = std::min(1.0f, (kCell - 8.0f) / std::max(s.rect.w, s.rect.h));
            const int w = static_cast<int>(s.rect.w * fit), h = static_cast<int>(s.rect.h * fit);
            // Centred across the cell and standing 4 pixels above its lower edge, so the figures
            // of a row share one ground line. A width of 100 leaves 25 pixels on each side.
            SDL_Rect dst{static_cast<int>(c) * kCell + (kCell - w) / 2, static_cast<int>(r) * kCell + kCell - 4 - h, w, h};
            SDL_RenderCopy(renderer.get(), tex, &s.rect, &dst);
        }
    }
    // SDL may hold drawing commands back in a batch; presenting carries them out before the canvas
    // is saved.
    SDL_RenderPresent(renderer.get());
    // Textures belong to the renderer and have to go while it still exists.
    for (auto& [_, tex] : textures)
        SDL_DestroyTexture(tex);
    const auto file = fs::temp_directory_path() / "art_contact_sheet.png";
    ASSERT_EQ(IMG_SavePNG(canvas.get(), file.c_str()), 0) << IMG_GetError();
    std::printf("screenshot: %s\n", file.c_str());
    // A low count of rows would mean that the sheets were not found, which an empty picture alone
    // would not report.
    EXPECT_GT(rows.size(), 20u);
}

}  // namespace
