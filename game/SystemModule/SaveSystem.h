#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/sdk/StoreSdk.h"

namespace SystemModule {

// The save codec and its stores. A record becomes one line of JSON, then raw DEFLATE as Base64 behind the
// version prefix "10000"; the player save is then AES-encrypted with the player's key text and carries its
// IV text at characters 32 to 47. Texts live in the preference store, one per slot key; the player save
// also has a copy in the cloud object of class "SaveData".
//
// Reads of damaged texts throw std::runtime_error (bad Base64, bad DEFLATE, wrong key, too short, JSON that
// does not fit the record); nothing here writes over a slot while reading it.
class SaveSystem {
public:
    static constexpr int version = 10000;
    static constexpr size_t iSID = 32;
    static constexpr size_t iEID = 48;
    static constexpr const char* CloudClass = "SaveData";

    // Thrown by a version-patch hook that cannot read its text: the text after the prefix is used as it is.
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // (version, text after the prefix) -> the text to inflate; an empty text reads as no save.
    using VersionHook = std::function<std::string(int version, const std::string& rest)>;

    static std::string EncryptData(std::string_view text);
    static std::string DecryptData(std::string_view text);
    // Makes the key text for the current player id; it is made again whenever the player id changes.
    static void Generate();

    template <class T>
    static std::string DataToString(const T& record, bool encrypt) {
        return Encode(nlohmann::ordered_json(record).dump(), encrypt);
    }
    // The JSON text, or nothing for an absent or blank text.
    static std::optional<std::string> DataFromString(std::string_view text, bool decrypt,
                                                     const VersionHook& hook);

    template <class T>
    static void SaveBySlot(const std::string& key, const T& record, bool encrypt, bool withCloud) {
        WriteSlot(key, DataToString(record, encrypt), withCloud);
    }
    template <class T>
    static std::optional<T> LoadBySlot(const std::string& key, bool decrypt, const VersionHook& hook) {
        Generate();
        return ParseRecord<T>(LoadStringBySlot(key, decrypt, hook));
    }
    static std::optional<std::string> LoadStringBySlot(const std::string& key, bool decrypt,
                                                       const VersionHook& hook = nullptr);
    // The slot's stored text as it is.
    static std::optional<std::string> ReadSlot(const std::string& key);
    static void WriteSlot(const std::string& key, const std::string& text, bool withCloud = false);

    // The first "SaveData" object of the current player, or nothing; the error text is empty on success.
    static void FindCloud(engine::IStoreSdk::ObjectCallback done);
    // Writes the text to the player's cloud object and raises OnCloudSaveSuccess when that completes.
    static void SaveByCloud(const std::string& text);
    template <class T>
    static void LoadByCloud(const VersionHook& hook,
                            std::function<void(std::optional<T> record, const std::string& error)> done) {
        LoadStringByCloud(
            hook, [done = std::move(done)](std::optional<std::string> json, const std::string& error) {
                if (!error.empty()) return done(std::nullopt, error);
                std::optional<T> record;
                try {
                    record = ParseRecord<T>(json);
                } catch (const std::exception& e) {
                    return done(std::nullopt, e.what());
                }
                done(std::move(record), "");
            });
    }
    static void LoadStringByCloud(
        const VersionHook& hook,
        std::function<void(std::optional<std::string> json, const std::string& error)> done);

    // Plain JSON files in the user's data folder; errors are logged and otherwise ignored.
    template <class T>
    static void SaveByJson(const std::string& fileName, const T& record) {
        try {
            WriteJsonFile(fileName, nlohmann::ordered_json(record).dump());
        } catch (const std::exception& e) {
            LogIgnored("SaveByJson", e);
        }
    }
    template <class T>
    static std::optional<T> LoadByJson(const std::string& fileName) {
        try {
            return ParseRecord<T>(ReadJsonFile(fileName));
        } catch (const std::exception& e) {
            LogIgnored("LoadByJson", e);
            return std::nullopt;
        }
    }
    static void DeleteSaveFile(const std::string& fileName);
    static void DeleteSlot(const std::string& key);
    static void ClearSlots();

    // Reads JSON into a new T with the reader's defaults; a text that does not fit throws std::runtime_error.
    template <class T>
    static std::optional<T> ParseRecord(const std::optional<std::string>& json) {
        if (!json || IsBlank(*json)) return std::nullopt;
        try {
            const auto parsed = nlohmann::ordered_json::parse(*json);
            // Every saved record is a JSON object; the records' own readers let other roots through.
            if (!parsed.is_object()) throw std::invalid_argument("the root is not an object");
            return parsed.get<T>();
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("save JSON does not fit the record: ") + e.what());
        }
    }

    static bool IsBlank(std::string_view text);
    // Forgets the key text (tests).
    static void Reset();

private:
    static std::string Encode(const std::string& json, bool encrypt);
    static std::string Key();
    static void WriteJsonFile(const std::string& fileName, const std::string& json);
    static std::optional<std::string> ReadJsonFile(const std::string& fileName);
    static void LogIgnored(const char* operation, const std::exception& e);
};

}  // namespace SystemModule
