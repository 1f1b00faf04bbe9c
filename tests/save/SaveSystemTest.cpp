/*
 * Takes records through the save format and back, then through the slot and JSON-file calls. A
 * record becomes JSON, is deflated and Base64-encoded, gets a five-character version prefix and,
 * when the flag is true, is encrypted with an IV spliced into the text; reading undoes this in
 * reverse order. A version hook decides what text of another version becomes. The encryption key
 * depends on the player id, a shared static, so a test that changes it changes what later calls
 * can read.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "Data/GameSetting.h"
#include "Data/PlayerData.h"
#include "Misc/CompressUtil.h"
#include "Misc/EncryptUtil.h"
#include "SaveTestSupport.h"

namespace {

using Data::GameSetting;
using Data::PlayerData;
using Misc::EncryptUtil;
using SystemModule::SaveSystem;

// The player save's reading: any other version reads as no save.
const SaveSystem::VersionHook playerHook = [](int, const std::string&) { return std::string(); };
// Hands back the compressed text unchanged, so text of another version is unpacked as if it were
// current.
const SaveSystem::VersionHook keepRest = [](int, const std::string& rest) { return rest; };

PlayerData SomePlayer() {
    PlayerData p;
    p.Diamond = 1234;
    p.Level = 31;
    p.Money = BFN(2.5, 12);
    p.PartRunes[Cfg::Equips::EquipPart::Weapon] = 3;
    p.HeroData[Cfg::Players::HeroKey{}] = 2;
    p.ArtifactData[7] = 12;
    p.Record.LastSaveTime = 1.7e9;
    p.Record.MaxAreaNumber = 150;
    // What the reader fills in on its own is filled in here too, so a read gives back an equal record.
    return nlohmann::ordered_json(p).get<PlayerData>();
}

// Records are compared by their dumps. The ordered type keeps keys in the order they were written,
// so a change of field order counts as a difference too.
std::string Json(const PlayerData& p) {
    return nlohmann::ordered_json(p).dump();
}

// Raw inflate without the game's helpers.
std::string Inflate(const std::string& bytes) {
    // Zeroing the stream leaves its allocator fields null, which makes zlib use its own allocator.
    z_stream s{};
    // Negative window bits select raw DEFLATE, with no zlib header or checksum, and a 32 KiB
    // window.
    inflateInit2(&s, -15);
    // The single Z_FINISH call needs room for the whole result. Output above 65536 bytes would not
    // end in Z_STREAM_END.
    std::string out(1 << 16, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    inflateEnd(&s);
    return out;
}

using SaveSystemTest = SaveTest;

TEST_F(SaveSystemTest, PlayerSaveRoundTripsThroughEveryLayer) {
    const PlayerData player = SomePlayer();
    const std::string stored = SaveSystem::DataToString(player, true);
    const auto json = SaveSystem::DataFromString(stored, true, playerHook);
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, Json(player));
    EXPECT_EQ(Json(*SaveSystem::ParseRecord<PlayerData>(json)), Json(player));

    // Layer by layer: S without the IV is the Base64 of the AES bytes of V, and V is "10000" + Z.
    const std::string iv = stored.substr(SaveSystem::iSID, 16);
    // Characters 32 to 47 hold the IV, so the cipher text is what stands before and after them.
    const std::string cipher = stored.substr(0, 32) + stored.substr(48);
    // The key is derived from the fixture key followed by the player id, so both must match what
    // SetUp stores.
    const std::string key = EncryptUtil::EncryptByMD5_16(std::string(FixtureKey) + "fixture-player");
    const std::string versioned = EncryptUtil::DecryptByAES(cipher, key, iv);
    ASSERT_EQ(versioned.substr(0, 5), "10000");
    EXPECT_EQ(Misc::CompressUtil::UnZipByDeflate(versioned.substr(5)), Json(player));
}

TEST_F(SaveSystemTest, IvStandsAt32To47AndIsFreshForEveryWrite) {
    const PlayerData player = SomePlayer();
    const std::string a = SaveSystem::DataToString(player, true);
    const std::string b = SaveSystem::DataToString(player, true);
    EXPECT_NE(a, b);  // same second, still two IVs
    for (const auto& s : {a, b}) {
        const std::string iv = s.substr(32, 16);
        EXPECT_EQ(iv.find_first_not_of("0123456789abcdef"), std::string::npos) << iv;
        EXPECT_NO_THROW(EncryptUtil::Base64Decode(s.substr(0, 32) + s.substr(48)));
        EXPECT_EQ(SaveSystem::DataFromString(s, true, playerHook), Json(player));
    }
    EXPECT_NE(a.substr(32, 16), b.substr(32, 16));
}

TEST_F(SaveSystemTest, SettingsTextIsVersionThenBase64OfDeflatedJsonWithBom) {
    const std::string stored = SaveSystem::DataToString(GameSetting{}, false);
    ASSERT_EQ(stored.substr(0, 5), "10000");
    const std::string inflated = Inflate(EncryptUtil::Base64Decode(stored.substr(5)));
    // The exact text fixes the byte order mark, the key names and order, the default values and
    // the form of whole floats, 1.0 and not 1.
    EXPECT_EQ(inflated,
              "\xEF\xBB\xBF{\"musicVolume\":1.0,\"soundEffectVolume\":1.0,\"language\":\"Chinese\","
              "\"isScientificNotation\":false}");
}

TEST_F(SaveSystemTest, VersionPrefixRules) {
    const std::string z = *Misc::CompressUtil::ZipByDeflate(R"({"language":"English"})");
    // The same text meets three hooks: one returning the rest gets it unpacked, one returning an
    // empty string makes it read as no save, and a null hook makes the unknown version an error.
    EXPECT_EQ(SaveSystem::DataFromString("10001" + z, false, keepRest), R"({"language":"English"})");
    EXPECT_EQ(SaveSystem::DataFromString("10001" + z, false, playerHook), std::nullopt);
    EXPECT_THROW(SaveSystem::DataFromString("10001" + z, false, nullptr), std::runtime_error);
    // A prefix that is no number: the whole text is the compressed layer.
    EXPECT_EQ(SaveSystem::DataFromString(z, false, playerHook), R"({"language":"English"})");
    // A hook that cannot read its text falls back to the text after the prefix.
    const SaveSystem::VersionHook failing = [](int, const std::string&) -> std::string {
        throw SaveSystem::FormatError("old layout");
    };
    // 09999 still parses as a number, so the hook is called, and its FormatError does not reach
    // the caller.
    EXPECT_EQ(SaveSystem::DataFromString("09999" + z, false, failing), R"({"language":"English"})");
    // Empty and blank texts mean no save, not a damaged one, with or without encryption.
    EXPECT_EQ(SaveSystem::DataFromString("", true, playerHook), std::nullopt);
    EXPECT_EQ(SaveSystem::DataFromString("   ", false, playerHook), std::nullopt);
}

TEST_F(SaveSystemTest, HandMadeStoredTextsRead) {
    // Fixed files catch a change made alike to writer and reader, which a round trip would miss.
    // This one decrypts under the fixture's key and player id, so changing either breaks it.
    const auto player = SaveSystem::ParseRecord<PlayerData>(
        SaveSystem::DataFromString(ReadData("handmade_player_save.txt"), true, playerHook));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Diamond, 42);
    EXPECT_EQ(player->Level, 7);
    EXPECT_EQ(player->Money, BFN(1.5, 3));
    EXPECT_EQ(player->PartRunes.at(Cfg::Equips::EquipPart::Weapon), 2);
    EXPECT_EQ(player->PartRunes.at(Cfg::Equips::EquipPart::Ring), 1);
    EXPECT_EQ(player->ArtifactData.at(5), 4);
    EXPECT_EQ(player->Record.LastSaveTime, 1000.0);

    const auto setting = SaveSystem::ParseRecord<GameSetting>(
        SaveSystem::DataFromString(ReadData("handmade_settings.txt"), false, keepRest));
    ASSERT_TRUE(setting);
    // 0.5 and 0.25 are exact in binary, so plain equality works.
    EXPECT_EQ(setting->MusicVolume, 0.5f);
    EXPECT_EQ(setting->SoundEffectVolume, 0.25f);
    EXPECT_TRUE(setting->IsScientificNotation);
}

TEST_F(SaveSystemTest, DamagedTextsAreClearErrors) {
    const std::string good = SaveSystem::DataToString(SomePlayer(), true);
    std::string flipped = good;
    // Index 60 lies behind the IV, so this alters the cipher text. Picking B when the character is
    // already A makes sure that it changes and stays valid Base64.
    flipped[60] = flipped[60] == 'A' ? 'B' : 'A';
    // EncryptData builds an intact outer layer, so decryption succeeds and the fault shows up in a
    // layer further in.
    const std::string unzippable =
        SaveSystem::EncryptData("10000" + EncryptUtil::Base64Encode("not deflate"));
    const std::string notBase64 = SaveSystem::EncryptData("10000" + std::string(40, '*'));
    // This passes all the text layers as valid JSON and fails when a record is made from the
    // array.
    const std::string notFitting =
        SaveSystem::EncryptData("10000" + *Misc::CompressUtil::ZipByDeflate("[1,2,3]"));
    const std::string wrongType =
        SaveSystem::EncryptData("10000" + *Misc::CompressUtil::ZipByDeflate(R"({"diamond":"many"})"));
    struct Case {
        const char* what;
        std::string text;
    };
    // The first case overwrites characters 48 and 49, the first after the IV. The third keeps 47
    // characters, one fewer than the 48 needed to reach the end of the IV.
    const Case cases[] = {
        {"bad Base64", good.substr(0, 48) + "!!" + good.substr(50)},
        {"flipped bit", flipped},
        {"too short for the IV", good.substr(0, 47)},
        {"bad DEFLATE", unzippable},
        {"bad inner Base64", notBase64},
        {"JSON not an object", notFitting},
        {"JSON of the wrong type", wrongType},
    };
    for (const auto& c : cases) {
        // Reading and parsing stand in one expression because, depending on the case, either may
        // throw.
        EXPECT_THROW(
            SaveSystem::ParseRecord<PlayerData>(SaveSystem::DataFromString(c.text, true, playerHook)),
            std::runtime_error)
            << c.what;
    }
    // Neither blank nor long enough for the five-character prefix, so it is an error and not a
    // missing save.
    EXPECT_THROW(SaveSystem::DataFromString("100", false, playerHook), std::runtime_error);
    // The text is intact, but another id gives another key. This comes last because the id stays
    // changed until TearDown.
    Data::GameData::PlayerId = "someone-else";
    EXPECT_THROW(SaveSystem::DataFromString(good, true, playerHook), std::runtime_error);
}

TEST_F(SaveSystemTest, KeyFollowsThePlayerId) {
    SaveSystem::SaveBySlot("GD-a", SomePlayer(), true, false);
    Data::GameData::PlayerId = "second-player";
    PlayerData second;
    second.Diamond = 2;
    SaveSystem::SaveBySlot("GD-b", second, true, false);
    EXPECT_EQ(SaveSystem::LoadBySlot<PlayerData>("GD-b", true, playerHook)->Diamond, 2);
    // GD-a was written under this id, so its key must be back before the slot can be read.
    Data::GameData::PlayerId = "fixture-player";
    EXPECT_EQ(SaveSystem::LoadBySlot<PlayerData>("GD-a", true, playerHook)->Diamond, 1234);
    Data::GameData::PlayerId.clear();
    // Without an id there is no key to derive. The logic_error marks a caller's mistake, apart
    // from the runtime_error of damaged text.
    EXPECT_THROW(SaveSystem::SaveBySlot("GD-c", second, true, false), std::logic_error);
}

TEST_F(SaveSystemTest, SlotsReadAndWriteThroughThePreferenceStore) {
    EXPECT_FALSE(SaveSystem::LoadBySlot<GameSetting>("GameSetting", false, keepRest));
    GameSetting setting;
    setting.Language = "English";
    setting.MusicVolume = 0.3f;
    SaveSystem::SaveBySlot("GameSetting", setting, false, false);
    const auto read = SaveSystem::LoadBySlot<GameSetting>("GameSetting", false, keepRest);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Language, "English");
    EXPECT_EQ(read->MusicVolume, 0.3f);
    // The float must be written in its own short form: widened to double, 0.3f would print as
    // 0.30000001192092896.
    EXPECT_EQ(
        *SaveSystem::LoadStringBySlot("GameSetting", false),
        R"({"musicVolume":0.3,"soundEffectVolume":1.0,"language":"English","isScientificNotation":false})");
    SaveSystem::DeleteSlot("GameSetting");
    EXPECT_FALSE(SaveSystem::ReadSlot("GameSetting"));
    SaveSystem::WriteSlot("x", "y");
    SaveSystem::ClearSlots();
    EXPECT_FALSE(SaveSystem::ReadSlot("x"));
}

TEST_F(SaveSystemTest, ConverterDictionariesAndNameKeyedMaps) {
    PlayerData p;
    p.PartRunes[Cfg::Equips::EquipPart::Weapon] = 5;
    p.HeroData[static_cast<Cfg::Players::HeroKey>(1)] = 4;
    p.EquipDict[Cfg::Equips::EquipPart::Ring].Part = Cfg::Equips::EquipPart::Ring;
    Data::Model::BuffData buff;
    buff.SkillKey = "DoubleMoney";
    p.BuffDict[Enums::SkillKey::DoubleMoney] = buff;
    const auto json = nlohmann::ordered_json::parse(
        *SaveSystem::DataFromString(SaveSystem::DataToString(p, true), true, playerHook));
    // Enum keys are stored as their numbers, Weapon as 1 and Ring as 8, so renumbering the enum
    // would change what existing saves mean. Buffs are stored by name, with a small first letter.
    EXPECT_EQ(json["partRunes"].dump(), R"({"1":5})");
    EXPECT_EQ(json["heroData"].dump(), R"({"1":4})");
    EXPECT_TRUE(json["equipDict"].contains("8"));
    EXPECT_TRUE(json["buffDict"].contains("doubleMoney"));
    const auto back = json.get<PlayerData>();
    EXPECT_EQ(back.PartRunes.at(Cfg::Equips::EquipPart::Weapon), 5);
    EXPECT_EQ(back.HeroData.at(static_cast<Cfg::Players::HeroKey>(1)), 4);
}

TEST_F(SaveSystemTest, JsonFilesStayInTheDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer. Later the pointer only tells
    // whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    SaveSystem::SaveByJson("player.json", SomePlayer());
    EXPECT_EQ(SaveSystem::LoadByJson<PlayerData>("player.json")->Diamond, 1234);
    // A name that climbs out of the folder does not throw: the write leaves no file here, and the
    // read below gives an empty result.
    SaveSystem::SaveByJson("../escape.json", SomePlayer());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "escape.json"));
    EXPECT_FALSE(SaveSystem::LoadByJson<PlayerData>("../player.json"));
    SaveSystem::DeleteSaveFile("player.json");
    EXPECT_FALSE(SaveSystem::LoadByJson<PlayerData>("player.json"));
    // The environment belongs to the whole process, so later tests would otherwise see this
    // folder.
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
