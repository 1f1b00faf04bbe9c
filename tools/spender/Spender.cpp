/*
 * Turns the player's current money, skill points, diamonds and souls into purchases until nothing
 * more is bought or a cap is met. Spend runs four steps in turn, and they share one output list,
 * so its lines stand in order of purchase. Equipment is chosen by damage gained per coin, heroes
 * and artifacts by the cheapest next level, skills by going round the list. The class keeps no
 * data of its own: the steps read and change the shared player data, so a choice is worked out
 * again after a purchase.
 */
#include "Spender.h"

#include "Cfg/ConfigTable.h"
#include "Cfg/EnumInfo.h"
#include "Data/GameData.h"
#include "Player/EquipmentMethod.h"
#include "Player/PlayerManager.h"
#include "Service/ArtifactService.h"
#include "Service/HeroService.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace spender {

using Cfg::Equips::EquipPart;
using Data::GameData;
using Player::EquipmentMethod;

namespace {

// Bounds the equipment loop and the artifact level loop separately, so one Spend can make up to
// 2000 of each. What is still affordable then waits for the next call.
constexpr int kMostPurchasesPerCall = 2000;

std::string PartName(EquipPart part) {
    return Cfg::EnumNameOrNumber(part);
}

}  // namespace

std::vector<Spender::Option> Spender::EquipmentOptions() const {
    Data::PlayerData& p = GameData::Player();
    std::vector<Option> options;
    for (auto& [part, piece] : p.EquipDict) {
        for (int count : {1, 0}) {
            // The quote is written into the piece itself, so LvUpDamage and LvUpMoney must be read
            // before the next count overwrites them. After the loop the piece holds the quote for
            // 0.
            EquipmentMethod::QuoteLevelUp(piece, count);
            const BFN gain = p.GetEquipMultiple(part, piece.LvUpDamage);
            options.push_back({static_cast<int>(part), count, piece.LvUpMoney, gain / piece.LvUpMoney});
        }
    }
    for (std::size_t i = 0; i < p.EnhanceEquipList.size(); ++i) {
        auto& candidate = p.EnhanceEquipList[i];
        EquipmentMethod::QuoteEnhance(candidate);
        const BFN gain = p.GetEquipMultiple(candidate.Part, candidate.Damage);
        // Part 0 tells the buyer to read count as an index into EnhanceEquipList. The index is
        // good only while that list is unchanged, which is why the options are built afresh for
        // each purchase.
        options.push_back({0, static_cast<int>(i), candidate.BuyPrice, gain / candidate.BuyPrice});
    }
    return options;
}

bool Spender::BuyBestEquipment(std::vector<std::string>& out) {
    Data::PlayerData& p = GameData::Player();
    const std::vector<Option> options = EquipmentOptions();
    // Higher gain per coin wins and a tie goes to the lower price; if both are equal, the earlier
    // option stays.
    auto better = [](const Option& a, const Option* b) {
        return !b || a.perCoin > b->perCoin || (a.perCoin == b->perCoin && a.price < b->price);
    };
    const Option* top = nullptr;
    for (const Option& o : options)
        if (better(o, top)) top = &o;
    // The top option is sought among all options, affordable or not, because it sets the bar for
    // the affordable ones. With a top of 8 per coin the floor is 2: an affordable option at 3 can
    // be bought, one at 1.5 is refused and the coins are kept.
    if (!top) return false;
    // The best affordable upgrade, unless it is far worse than the best one: then it saves up.
    const BFN floor = top->perCoin * kWorthBuyingShare;
    const Option* best = nullptr;
    for (const Option& o : options)
        if (o.price <= p.Money && o.perCoin >= floor && better(o, best)) best = &o;
    if (!best) return false;
    if (best->part == 0) {
        // Taken before the purchase, so the message does not depend on what BuyEquip does to the
        // candidate list.
        const EquipPart part = p.EnhanceEquipList[static_cast<std::size_t>(best->count)].Part;
        if (!EquipmentMethod::BuyEquip(best->count).Success) return false;
        out.push_back("advance " + PartName(part) + " to " +
                      std::to_string(p.EquipDict.at(part).Enhancement));
        return true;
    }
    const auto part = static_cast<EquipPart>(best->part);
    auto& piece = p.EquipDict.at(part);
    // Building the options left the quote for 0 in the piece, so the chosen count is quoted again
    // before buying.
    EquipmentMethod::QuoteLevelUp(piece, best->count);
    if (!EquipmentMethod::EquipLevelUp(part, best->count).Success) return false;
    out.push_back("level " + PartName(part) + " to " + std::to_string(piece.Level));
    return true;
}

void Spender::SpendSkillPoints(std::vector<std::string>& out) {
    Player::PlayerManager* ledger = Player::PlayerManager::Instance();
    if (!ledger) return;
    Data::PlayerData& p = GameData::Player();
    // A pass buys at most one level per skill, which spreads the points. With 3 points and two
    // skills costing 1 a level, the first gets two levels and the second one. The loop ends after
    // a pass without a purchase.
    for (bool bought = true; bought;) {
        bought = false;
        for (std::size_t i = 0; i < p.SkillList.size(); ++i) {
            auto& skill = p.SkillList[i];
            if (skill.UnlockLevel > p.Level) continue;
            skill.lvUpPoint = GameFormula::getLvUpSkillPoint(skill);
            if (skill.lvUpPoint > p.SkillPoint) continue;
            const int level = skill.Level;
            ledger->SkillLevelUp(i);
            // An unchanged level means nothing was bought. Counting it as a purchase would repeat
            // the pass forever.
            if (skill.Level == level) continue;
            out.push_back("skill " + skill.SkillKey + " to " + std::to_string(skill.Level));
            bought = true;
        }
    }
}

void Spender::SpendDiamonds(std::vector<std::string>& out) {
    Data::PlayerData& p = GameData::Player();
    // New heroes come before levels and are tried in table order; one that is too dear is skipped,
    // so a cheaper one further down can still be bought.
    for (const auto& hero : Cfg::ConfigTable::Heroes())
        if (!p.HeroData.contains(hero.Key) && p.Diamond >= hero.Price &&
            Service::HeroService::Buy(hero).Success)
            out.push_back("hero " + Cfg::EnumNameOrNumber(hero.Key));
    for (bool bought = true; bought;) {
        bought = false;
        const Cfg::Players::Hero* cheapest = nullptr;
        int price = 0;
        for (const auto& hero : Cfg::ConfigTable::Heroes()) {
            auto it = p.HeroData.find(hero.Key);
            if (it == p.HeroData.end()) continue;
            const int next = GameFormula::GetHeroLvUpPrice(it->second, hero);
            if (!cheapest || next < price) {
                cheapest = &hero;
                price = next;
            }
        }
        // If the cheapest level is too dear, so are the others, and the loop ends. A refused
        // purchase ends it too.
        if (cheapest && p.Diamond >= price && Service::HeroService::LvUp(*cheapest).Success) {
            out.push_back("hero " + Cfg::EnumNameOrNumber(cheapest->Key) + " to " +
                          std::to_string(p.HeroData.at(cheapest->Key)));
            bought = true;
        }
    }
}

void Spender::SpendSouls(std::vector<std::string>& out) {
    Data::PlayerData& p = GameData::Player();
    for (;;) {
        const std::int32_t* cost = Service::ArtifactService::SummonCost();
        // The cost is fetched again for each summon, and null stops the summoning. Levels get only
        // the souls left over.
        if (!cost || GameData::NotOwnedArtifactCount() <= 0 || p.Soul < BFN(*cost)) break;
        auto summoned = Service::ArtifactService::Summon();
        if (!summoned.Success) break;
        out.push_back("artifact " + summoned.Result->Name);
    }
    for (int n = 0; n < kMostPurchasesPerCall; ++n) {
        const Cfg::Players::Artifact* cheapest = nullptr;
        BFN price;
        for (const auto& [id, level] : p.ArtifactData) {
            const auto* row = Cfg::ConfigTable::ArtifactDict().GetOrDefault(id);
            // An owned artifact without a table row has no price to compute and is passed over.
            if (!row) continue;
            const BFN next = GameFormula::GetArtifactLvUpSoul(level, *row, 1);
            if (!cheapest || next < price) {
                cheapest = row;
                price = next;
            }
        }
        if (!cheapest || p.Soul < price || !Service::ArtifactService::LvUp(cheapest->Id, 1).Success) break;
        out.push_back("artifact " + cheapest->Name + " to " +
                      std::to_string(p.ArtifactData.at(cheapest->Id)));
    }
}

std::vector<std::string> Spender::Spend() {
    std::vector<std::string> out;
    // The purchase happens in the loop condition, after the cap is tested, so the body is empty.
    for (int n = 0; n < kMostPurchasesPerCall && BuyBestEquipment(out); ++n) {
    }
    SpendSkillPoints(out);
    SpendDiamonds(out);
    SpendSouls(out);
    return out;
}

bool Spender::ReincarnationPays(double secondsSinceNewArea) {
    const Data::PlayerData& p = GameData::Player();
    // With 100 usable souls, 50 stored are enough and 49 are not. The minimum of one matters when
    // no souls are usable, since zero stored would otherwise pass the last test.
    return secondsSinceNewArea >= kStalledSeconds && p.SoulStorage >= BFN::ONE &&
           p.SoulStorage * 2.0 >= p.Soul;
}

}  // namespace spender
