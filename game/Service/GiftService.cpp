/*
 * Sends a gift code to the store service and turns the reply into diamonds. HandleReply runs its
 * checks in order: error field, timestamp, signature, then every content item; the first failure
 * ends in the callback with a message. Nothing is credited until the whole list has passed and a
 * ledger is present. HandleFailure takes the request's error text and shows the service's message
 * when it holds one.
 */
#include "Service/GiftService.h"

#include <cstdint>
#include <limits>

#include "Api/StoreAPI.h"
#include "Data/GameData.h"
#include "Misc/InfoConst.h"
#include "Misc/LogUtil.h"
#include "Player/PlayerManager.h"
#include "SystemModule/SaveManager.h"

namespace Service {

namespace {

using Json = nlohmann::ordered_json;
using Cfg::Shop::GoodsContent;

// The pointer refers into the given object and is valid only while that object lives; null means
// the member is absent.
const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::int64_t> Integer(const Json* value) {
    if (!value || !value->is_number_integer()) return std::nullopt;
    // The JSON library counts unsigned values as integers too; one above the signed 64-bit maximum
    // would change its value in the cast.
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    return value->get<std::int64_t>();
}

}  // namespace

std::string GiftService::PlainText(std::string_view text) {
    // A zero-width space after each "<" keeps the text as written while no tag can match.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        if (c == '<') out += "\u200B";
    }
    return out;
}

void GiftService::GetGift(const std::string& giftCode, ResultCallback result) {
    const std::optional<std::string> playerId = Data::GameData::PlayerId.empty()
                                                    ? std::nullopt
                                                    : std::optional<std::string>(Data::GameData::PlayerId);
    // The callbacks hold their own copy of result, since the reply may arrive after this method
    // has returned.
    Api::StoreAPI::GetGift(giftCode, Misc::InfoConst::StoreClientId(), playerId)
        .Send([result](const Json& reply) { HandleReply(reply, result); },
              [result](const std::string& text) { HandleFailure(text, result); }, nullptr);
}

void GiftService::HandleReply(const Json& reply, const ResultCallback& result) {
    auto refuse = [&](const std::string& message) { result(false, message, std::nullopt); };

    // A missing error field counts as 0, success; one that is present but not an integer is a
    // failure.
    const auto error =
        Member(reply, "error") ? Integer(Member(reply, "error")) : std::optional<std::int64_t>(0);
    if (!error) return refuse(Failed);
    if (*error != 0) {
        const Json* message = Member(reply, "message");
        return refuse(message && message->is_string() ? PlainText(message->get<std::string>()) : Failed);
    }

    const auto timestamp = Integer(Member(reply, "timestamp"));
    // Range-checked before subtracting: a hostile stamp near the 64-bit limits would overflow.
    const std::int64_t now = Api::StoreAPI::NowUnixSeconds();
    // With now at 1000, stamps from 940 to 1060 pass.
    if (!timestamp || *timestamp < now - MaxReplyAgeSeconds || *timestamp > now + MaxReplyAgeSeconds)
        return refuse(InvalidCode);
    const Json* nonce = Member(reply, "nonce_str");
    const Json* sign = Member(reply, "sign");
    if (!nonce || !nonce->is_string() || !sign || !sign->is_string()) return refuse(InvalidCode);
    const std::string& signText = sign->get_ref<const std::string&>();
    // An already used signature is refused with the same text as a wrong one.
    if (signText !=
            Api::StoreAPI::GetSign(*timestamp, nonce->get<std::string>(), Misc::InfoConst::StoreClientId()) ||
        giftSigns.contains(signText))
        return refuse(InvalidCode);

    const Json* content = Member(reply, "content_obj");
    if (!content || !content->is_array()) return refuse(InvalidContent);
    std::vector<Model::GiftModel> gifts;
    std::int64_t total = 0;  // items that each fit could still sum past the counter
    for (const Json& item : *content) {
        if (!item.is_object()) return refuse(InvalidContent);
        const auto name = Integer(Member(item, "name"));
        const auto number = Integer(Member(item, "number"));
        if (!name || *name != static_cast<std::int64_t>(GoodsContent::Diamond)) return refuse(InvalidContent);
        if (!number || *number <= 0 || *number > std::numeric_limits<std::int32_t>::max())
            return refuse(InvalidContent);
        total += *number;
        // 2000000000 and 200000000 each fit in 32 bits, but their sum of 2200000000 does not.
        if (total > std::numeric_limits<std::int32_t>::max()) return refuse(InvalidContent);
        Model::GiftModel gift;
        gift.Content = GoodsContent::Diamond;
        gift.Number = static_cast<std::int32_t>(*number);
        gift.Name = "钻石 x" + std::to_string(gift.Number);
        gifts.push_back(std::move(gift));
    }

    // Looked up before the signature is recorded, so a reply that could not be credited is not
    // marked as used.
    auto* ledger = Player::PlayerManager::Instance();
    if (!ledger) {
        LogUtil::Error("gift reply not credited: no player ledger in this scene");
        return refuse(Failed);
    }
    giftSigns.insert(signText);
    for (const auto& gift : gifts)
        ledger->IncreaseDiamond(gift.Number);
    // The diamonds are already in the ledger, so a missing save manager is logged and the
    // redemption still reports success.
    if (auto* saves = SystemModule::SaveManager::Instance())
        saves->Save(false);
    else
        LogUtil::Warn("gift credited but not saved: no save manager");
    result(true, std::nullopt, std::move(gifts));
}

void GiftService::HandleFailure(const std::string& text, const ResultCallback& result) {
    // Parsing without exceptions yields a discarded value for text that is not JSON; it is no
    // object and falls through to the general message.
    const auto json = Json::parse(text, nullptr, false);
    if (json.is_object()) {
        const Json* message = Member(json, "message");
        if (message && message->is_string())
            return result(false, PlainText(message->get<std::string>()), std::nullopt);
    }
    result(false, std::string(Failed), std::nullopt);
}

}  // namespace Service
