/*
 * Turns records into stored texts and back, and moves those texts between the preference store,
 * the cloud object and plain JSON files. Saving runs from Encode through EncryptData to WriteSlot,
 * which can hand the same text on to SaveByCloud; loading runs the other way through DecryptData
 * and DataFromString, whichever store the text came from. Encryption and decryption share one
 * cached key text tied to the current player id, so that id must be set before either runs. Cloud
 * calls report through callbacks, while slot and file calls finish before they return.
 */
#include "SystemModule/SaveSystem.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Misc/AppSettings.h"
#include "Misc/CompressUtil.h"
#include "Misc/EncryptUtil.h"
#include "Misc/LogUtil.h"
#include "engine/prefs/Prefs.h"

namespace SystemModule {

namespace {

using Misc::CompressUtil;
using Misc::EncryptUtil;

// The flag is separate from the strings so that an empty cache is not taken for a key made for an
// empty player id.
struct KeyCache {
    std::string playerId;
    std::string key;
    bool set = false;
};

KeyCache& Cache() {
    static KeyCache cache;
    return cache;
}

// The version prefix read like a 32-bit integer in text: optional blanks and sign around the digits.
std::optional<int> ParseVersion(std::string_view prefix) {
    // std::from_chars takes a minus sign but neither leading blanks nor a plus, so both are
    // removed first.
    prefix = EncryptUtil::Trim(prefix);
    if (!prefix.empty() && prefix.front() == '+') prefix.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), value);
    // The whole prefix must be digits: "10000" gives 10000, while "1000a" stops early at the
    // letter and gives nothing.
    if (prefix.empty() || ec != std::errc() || end != prefix.data() + prefix.size()) return std::nullopt;
    return value;
}

std::filesystem::path JsonFilePath(const std::string& fileName) {
    // A plain file name only: the name never leads out of the data folder.
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                       fileName.find_first_of("/\\") == std::string::npos &&
                       fileName.find('\0') == std::string::npos;
    // A name such as "a/b.json" is refused by throwing, so callers need to be ready for an
    // exception before any file is touched.
    if (!plain) throw std::invalid_argument("not a plain file name");
    return engine::UserDataFolder() / fileName;
}

}  // namespace

bool SaveSystem::IsBlank(std::string_view text) {
    return EncryptUtil::Trim(text).empty();
}

void SaveSystem::Generate() {
    auto& cache = Cache();
    const std::string& playerId = Data::GameData::PlayerId;
    // Comparing the id here lets callers call this before each use: the hash is computed again
    // only after a change of player.
    if (cache.set && cache.playerId == playerId) return;
    cache.playerId = playerId;
    cache.key = EncryptUtil::EncryptByMD5_16(Misc::AppSettings::Get().gameDataKey + playerId);
    cache.set = true;
}

std::string SaveSystem::Key() {
    if (Data::GameData::PlayerId.empty())
        throw std::logic_error("the player id must be set before the player save is read or written");
    // Refreshing here means a player switch between two calls cannot leave the old player's key in
    // use.
    Generate();
    return Cache().key;
}

void SaveSystem::Reset() {
    Cache() = KeyCache{};
}

std::string SaveSystem::EncryptData(std::string_view text) {
    const std::string iv = EncryptUtil::RandomHex16();
    std::string cipher = EncryptUtil::EncryptByAES(text, Key(), iv);
    if (cipher.size() < iSID) throw std::runtime_error("cipher text too short to carry the IV");
    // The IV goes inside the cipher text: with 64 cipher characters, 0 to 31 stay in place, the IV
    // takes 32 to 47 and the remaining 32 move to 48 to 79. DecryptData cuts at the same two
    // offsets, so changing iSID or iEID makes existing saves unreadable.
    cipher.insert(iSID, iv);
    return cipher;
}

std::string SaveSystem::DecryptData(std::string_view text) {
    // An empty text passes through without needing a key, and DataFromString then reads it as no
    // save.
    if (text.empty()) return std::string(text);
    if (text.size() < iEID) throw std::runtime_error("stored text too short to hold the IV");
    const std::string iv(text.substr(iSID, iEID - iSID));
    std::string cipher(text.substr(0, iSID));
    cipher.append(text.substr(iEID));
    return EncryptUtil::DecryptByAES(cipher, Key(), iv);
}

std::string SaveSystem::Encode(const std::string& json, bool encrypt) {
    auto zipped = CompressUtil::ZipByDeflate(json);
    if (!zipped) throw std::invalid_argument("a record cannot be saved as a blank text");
    // The number must stay five characters long, because DataFromString cuts the prefix off at
    // exactly that length.
    std::string versioned = std::to_string(version) + *zipped;
    return encrypt ? EncryptData(versioned) : versioned;
}

std::optional<std::string> SaveSystem::DataFromString(std::string_view stored, bool decrypt,
                                                      const VersionHook& hook) {
    std::string text = decrypt ? DecryptData(stored) : std::string(stored);
    // Tested after decryption, so an encrypted blank also counts as no save and not as damage.
    if (IsBlank(text)) return std::nullopt;
    if (text.size() < 5) throw std::runtime_error("save text shorter than its version prefix");

    std::string taken;
    const auto number = ParseVersion(std::string_view(text).substr(0, 5));
    if (!number) {
        // Nothing is cut off here: the first five characters belong to the data and are inflated
        // with the rest.
        taken = std::move(text);  // written without a version prefix
    } else if (*number == version) {
        taken = text.substr(5);
    } else if (!hook) {
        throw std::runtime_error("save version " + std::to_string(*number) + " cannot be read");
    } else {
        try {
            // The hook gets a copy of the rest, so text is still whole if the hook throws
            // FormatError. Other exceptions pass on to the caller.
            taken = hook(*number, text.substr(5));
        } catch (const FormatError&) {
            taken = text.substr(5);
        }
    }
    return CompressUtil::UnZipByDeflate(taken);
}

std::optional<std::string> SaveSystem::ReadSlot(const std::string& key) {
    return engine::Prefs::Default().GetString(key);
}

std::optional<std::string> SaveSystem::LoadStringBySlot(const std::string& key, bool decrypt,
                                                        const VersionHook& hook) {
    const auto stored = ReadSlot(key);
    // A slot that was never written gives nothing, whereas a damaged one throws; callers can tell
    // a new player from a broken save.
    if (!stored) return std::nullopt;
    return DataFromString(*stored, decrypt, hook);
}

void SaveSystem::WriteSlot(const std::string& key, const std::string& text, bool withCloud) {
    auto& prefs = engine::Prefs::Default();
    prefs.SetString(key, text);
    // The local copy is flushed before the cloud request starts, so it does not depend on the
    // reply.
    prefs.Flush();
    if (withCloud) SaveByCloud(text);
}

void SaveSystem::FindCloud(engine::IStoreSdk::ObjectCallback done) {
    engine::StoreSdk().QueryFirst(CloudClass, "playerId", Data::GameData::PlayerId, std::move(done));
}

void SaveSystem::SaveByCloud(const std::string& text) {
    // Copied because the reply may come after this function has returned, when the global player
    // id may have changed.
    const std::string playerId = Data::GameData::PlayerId;
    FindCloud([text, playerId](std::optional<engine::CloudObject> found, const std::string& error) {
        if (!error.empty()) {
            LogUtil::Warn("cloud save not written: " + error);
            return;
        }
        // Moving out of *found leaves the optional itself engaged, so the test on the next line
        // still tells an existing object from a new one.
        engine::CloudObject object = found ? std::move(*found) : engine::StoreSdk().Create(CloudClass);
        if (!found) object.Set("playerId", playerId);
        object.Set("data", text);
        engine::StoreSdk().Save(std::move(object),
                                [](std::optional<engine::CloudObject> saved, const std::string& saveError) {
                                    if (!saved) {
                                        LogUtil::Warn("cloud save not written: " + saveError);
                                        return;
                                    }
                                    Core::EventSystem::Events::OnCloudSaveSuccess.Invoke();
                                });
    });
}

void SaveSystem::LoadStringByCloud(
    const VersionHook& hook,
    std::function<void(std::optional<std::string> json, const std::string& error)> done) {
    FindCloud(
        [hook, done = std::move(done)](std::optional<engine::CloudObject> found, const std::string& error) {
            if (!error.empty()) return done(std::nullopt, "cloud save cannot be read: " + error);
            // Nothing together with an empty error means there is no cloud save; a failure carries
            // a text.
            if (!found) return done(std::nullopt, "");
            const auto data = found->GetString("data");
            if (!data) return done(std::nullopt, "");
            std::optional<std::string> json;
            try {
                // Exceptions must not leave the callback, so key and decoding failures are turned
                // into an error text for done.
                Generate();
                json = DataFromString(*data, true, hook);
            } catch (const std::exception& e) {
                return done(std::nullopt, std::string("cloud save cannot be read: ") + e.what());
            }
            // Called outside the try block, so an exception thrown by done itself is not reported
            // as an unreadable save and done is not called a second time.
            done(std::move(json), "");
        });
}

void SaveSystem::WriteJsonFile(const std::string& fileName, const std::string& json) {
    std::ofstream out(JsonFilePath(fileName), std::ios::binary | std::ios::trunc);
    out << json;
    if (!out) throw std::runtime_error("cannot write " + fileName);
}

std::optional<std::string> SaveSystem::ReadJsonFile(const std::string& fileName) {
    std::ifstream in(JsonFilePath(fileName), std::ios::binary);
    // A file that cannot be opened, for instance a missing one, reads as no record and not as an
    // error.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SaveSystem::DeleteSaveFile(const std::string& fileName) {
    try {
        // A missing file is no error to remove; what gets logged is a refused name or a file
        // system failure.
        std::filesystem::remove(JsonFilePath(fileName));
    } catch (const std::exception& e) {
        LogIgnored("DeleteSaveFile", e);
    }
}

void SaveSystem::DeleteSlot(const std::string& key) {
    engine::Prefs::Default().DeleteKey(key);
}

void SaveSystem::ClearSlots() {
    engine::Prefs::Default().DeleteAll();
}

void SaveSystem::LogIgnored(const char* operation, const std::exception& e) {
    LogUtil::Warn(std::string(operation) + " failed: " + e.what());
}

}  // namespace SystemModule
