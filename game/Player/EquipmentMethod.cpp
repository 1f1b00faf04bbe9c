/*
 * Sells equipment for coins in two steps. The quote functions write a price, and for a level-up
 * also the gain, onto a record; the purchase functions later check that quote, take the lock, pay
 * through PlayerManager and only then change the worn piece. A level-up needs a quote for the same
 * level and count, so QuoteLevelUp has to run again after each purchase. BuyEquip also rebuilds
 * the candidates for the next part and saves. The success events come last because PlayerObj
 * recalculates the player's numbers from them.
 */
#include "Player/EquipmentMethod.h"

#include <algorithm>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Misc/LogUtil.h"
#include "Misc/ResourceUtil.h"
#include "Player/PlayerManager.h"
#include "Service/PurchaseSave.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/AffixUtil.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/EquipUtil.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "UI/GlobalUI.h"

namespace Player {

using Cfg::Equips::EquipPart;
using Cfg::Players::PlayerAffix;
using Core::EventSystem::Events;
using Data::GameData;
using Data::Model::EquipData;

namespace {

// Released on every way out of a purchase.
struct MoneyLock {
    // The destructor sets the flag to true rather than restoring an earlier value, so a lock may
    // only be taken after canUseMoney was found true. A nested lock, or a copy, would reopen the
    // purchase while the outer one still runs.
    MoneyLock() { EquipmentMethod::canUseMoney = false; }
    ~MoneyLock() { EquipmentMethod::canUseMoney = true; }
    MoneyLock(const MoneyLock&) = delete;
    MoneyLock& operator=(const MoneyLock&) = delete;
};

// For refusals made before the lock is taken and before anything has changed.
EquipmentMethod::Result Refuse(const char* why) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPayFail();
    return EquipmentMethod::Result::FailedResult(why);
}

// The coins go through the ledger; a scene without one (a tool) pays straight from the record.
bool Pay(const BFN& price) {
    // ReduceMoney tests the balance again itself; false means that nothing was deducted.
    if (PlayerManager* ledger = PlayerManager::Instance()) return ledger->ReduceMoney(price);
    LogUtil::Error("equipment purchase without a ledger in the scene");
    return false;
}

// A missing icon sheet must not stop a purchase the player already confirmed.
engine::Sprite Icon(EquipPart part, std::int32_t enhancement) {
    // On failure the dialog gets a default Sprite and the purchase goes on.
    try {
        return Misc::ResourceUtil::LoadEquipIcon(part, enhancement);
    } catch (const std::exception& e) {
        LogUtil::Error(std::string("advancement dialog without an icon: ") + e.what());
        return {};
    }
}

}  // namespace

std::int32_t EquipmentMethod::LevelsToNextMultiplier(std::int32_t level) {
    // The lower bound of 1 also covers a next level that is not above the given one, where the
    // difference would be zero or negative.
    return std::max(GameFormula::GetNextEquipMultiplierLv(level) - level, 1);
}

float EquipmentMethod::LvUpPitch(std::int32_t level) {
    const int next = GameFormula::GetNextEquipMultiplierLv(level);
    if (next < 1) return 1.0f;
    const int prev = GameFormula::GetPrevEquipMultiplierLv(level);
    // The share of the way from prev to next, halved and added to 1. With prev 10 and next 20,
    // level 15 gives (1 - 5/10) * 0.5 + 1 = 1.25.
    return (1.0f - static_cast<float>(next - level) / static_cast<float>(next - prev)) * 0.5f + 1.0f;
}

void EquipmentMethod::QuoteLevelUp(EquipData& piece, std::int32_t count) {
    const std::int32_t levels = count == 0 ? LevelsToNextMultiplier(piece.Level) : count;
    const float reduce = GameData::Player().GetAffixValue(PlayerAffix::EquipLvUpMoney);
    piece.LvUpMoney = GameFormula::GetEquipLvUpMoney(piece, levels, reduce);
    piece.LvUpDamage = GameFormula::GetEquipLvUpDamage(piece, levels, piece.LvUpBaseDamageMultiple);
    // Level and count are kept as the key of the quote. The count is stored resolved, not as 0: at
    // level 7 with the next multiplier at 10, a count of 0 is stored as 3, and EquipLevelUp then
    // accepts either 0 or 3.
    piece.LvUpQuoteLevel = piece.Level;
    piece.LvUpQuoteCount = levels;
}

void EquipmentMethod::QuoteEnhance(EquipData& candidate) {
    candidate.BuyPrice = GameFormula::GetEquipEnhancePrice(
        candidate, GameData::Player().GetAffixValue(PlayerAffix::EquipEnhanceMoney));
}

EquipmentMethod::Result EquipmentMethod::EquipLevelUp(EquipPart part, std::int32_t count) {
    Data::PlayerData& player = GameData::Player();
    auto found = player.EquipDict.find(part);
    // Must come before found is dereferenced. It also turns away negative counts, which would
    // lower the level.
    if (found == player.EquipDict.end() || count < 0) return Refuse(QuoteMismatch);
    EquipData& piece = found->second;
    if (!canUseMoney) return Refuse(PurchaseRunning);
    if (player.Money < piece.LvUpMoney) return Refuse(NotEnoughMoney);
    const std::int32_t level = piece.Level;
    const std::int32_t levels = count == 0 ? LevelsToNextMultiplier(level) : count;
    // A quote for other levels would charge one price and grant another purchase.
    if (piece.LvUpQuoteCount != levels || piece.LvUpQuoteLevel != level) return Refuse(QuoteMismatch);

    // Taken only after the checks. Declared earlier, a call refused with PurchaseRunning would
    // reopen the lock of the running purchase on its way out.
    MoneyLock lock;
    if (AudioManager* audio = AudioManager::Instance()) {
        if (piece.LvUpBaseDamageMultiple > BFN::ONE)
            audio->PlayBreakThrough();
        else
            audio->PlayLvUpEquipSE(LvUpPitch(level));
    }
    if (!Pay(piece.LvUpMoney)) return Result::FailedResult(NotEnoughMoney);
    piece.Damage += piece.LvUpDamage;
    // From here LvUpQuoteLevel no longer matches Level, so the same quote cannot be charged twice.
    piece.Level += levels;
    Events::OnLvUpEquip.Invoke(levels);
    // PlayerObj recalculates damage on this event, so Damage and Level must already be written.
    Events::OnLvUpEquipSuccess.Invoke();
    return Result::SuccessResult();
}

EquipmentMethod::Result EquipmentMethod::BuyEquip(std::int32_t index) {
    Data::PlayerData& player = GameData::Player();
    if (index < 0 || static_cast<std::size_t>(index) >= player.EnhanceEquipList.size())
        return Refuse(NoSuchCandidate);
    if (!canUseMoney) return Refuse(PurchaseRunning);
    // An unquoted candidate (price 0) would be free; every real quote is at least 1.
    EquipData candidate = player.EnhanceEquipList[static_cast<std::size_t>(index)];
    if (candidate.BuyPrice < BFN::ONE) return Refuse(QuoteMismatch);
    if (candidate.BuyPrice > player.Money) return Refuse(NotEnoughMoney);
    // The part comes from the player record, not from the candidate, and is read before the list
    // is replaced below.
    const EquipPart part = player.NowEnhanceEquipPart();
    auto old = player.EquipDict.find(part);
    if (old == player.EquipDict.end()) return Refuse(NoSuchCandidate);

    MoneyLock lock;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPaySuccess();
    // Filled before the merge, so the text describes the candidate's own damage and affixes, not
    // the sums with the old piece.
    if (auto* dialog = GlobalUI::ItemDialog())
        dialog->Show("进阶装备", EquipUtil::HandleNameColorByQuality(candidate, true),
                     DescriptionText::GetEquipDescText(candidate, false, true, false),
                     Icon(part, candidate.Enhancement), nullptr);

    if (!Pay(candidate.BuyPrice)) return Result::FailedResult(NotEnoughMoney);
    // Only damage and affixes carry over from the old piece; the other fields are the candidate's.
    // Old damage 500 and candidate damage 200 give 700.
    candidate.Damage += old->second.Damage;
    std::vector<Data::Model::AffixModel> merged;
    for (const auto& affix : old->second.Affixes)
        AffixUtil::MergeAffix(merged, affix);
    for (const auto& affix : candidate.Affixes)
        AffixUtil::MergeAffix(merged, affix);
    // Stable, so entries with equal Affix keep their merge order, the old piece's first.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const auto& a, const auto& b) { return a.Affix < b.Affix; });
    candidate.Affixes = std::move(merged);
    old->second = std::move(candidate);

    // Parts run from 1 to 8 in a ring: 3 is followed by 4, and 8 by 8 % 8 + 1 = 1.
    const auto nextPart = static_cast<EquipPart>(static_cast<int>(part) % 8 + 1);
    // The new candidates are one enhancement above the piece worn there: 4 leads to 5. The
    // dictionary must hold a piece for nextPart, since at throws otherwise.
    player.EnhanceEquipList =
        Data::DataUtil::BuildEnhanceEquip(nextPart, player.EquipDict.at(nextPart).Enhancement + 1);
    Events::OnEnhanceEquipSuccess.Invoke();
    // Saved last, so that the new piece and the next candidates are both in place.
    Service::PurchaseSave::WithoutCloud();
    return Result::SuccessResult();
}

}  // namespace Player
