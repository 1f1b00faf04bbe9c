/*
 * Copies player values from GameData into the labels and bars found in the layout document.
 * OnCreate collects the elements by name and gives them tooltips, OnEnable ties each event to a
 * refresh method, and OnStart fills everything once. The refresh methods take no arguments: an
 * event only says that something changed, and the method reads the current value itself. The
 * element lists hold raw pointers into the document, so they are usable only as long as its
 * elements exist.
 */
#include "UI/DataUIController.h"

#include <stdexcept>
#include <string>

#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "UI/GlobalUI.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDocument.h"

using Core::EventSystem::Events;
using Data::GameData;

namespace {

// Souls below one show as a plain 0, not as a fraction.
std::string WholeSouls(const BFN& value) { return value < BFN::ONE ? "0" : value.ToString(); }

// For DataLabel lists: only the middle text is replaced, through SetMiddleText. An empty list is
// simply skipped, so a layout may leave a value out.
template <typename List>
void WriteMiddle(const List& labels, const std::string& text) {
    for (auto* label : labels)
        label->SetMiddleText(text);
}

// For plain labels, which have no middle part: the whole text is replaced.
template <typename List>
void WriteWhole(const List& labels, const std::string& text) {
    for (auto* label : labels)
        label->SetText(text);
}

// The events and their refreshes, one table for the subscribe and the exact unsubscribe.
struct Subscription {
    // A reference to the event itself, so Add and Remove act on the shared event and not on a
    // copy.
    Core::EventSystem::GameEvent<>& event;
    void (DataUIController::*refresh)();
};

// Built on the first call and shared by all controllers, since the entries name methods and no
// object. A refresh may stand under several events: skill points follow both OnSkillLvUp and
// OnSkillPointChange, and energy follows both its current value and its maximum. A new event needs
// just one row here to be both added and removed.
const std::vector<Subscription>& Subscriptions() {
    static const std::vector<Subscription> table{
        {Events::OnDamageCalc, &DataUIController::RefreshDamage},
        {Events::OnMoneyChange, &DataUIController::RefreshMoney},
        {Events::OnSoulChange, &DataUIController::RefreshSoul},
        {Events::OnSoulStorageChange, &DataUIController::RefreshSoulStorage},
        {Events::OnDiamondChange, &DataUIController::RefreshDiamond},
        {Events::OnSkillLvUp, &DataUIController::RefreshSkillPoint},
        {Events::OnSkillPointChange, &DataUIController::RefreshSkillPoint},
        {Events::OnLevelUp, &DataUIController::RefreshLevel},
        {Events::OnEnergyChange, &DataUIController::RefreshEnergy},
        {Events::OnMaxEnergyCalc, &DataUIController::RefreshEnergy},
        {Events::OnExpChange, &DataUIController::RefreshExp},
        {Events::OnRuneFragmentsChange, &DataUIController::RefreshRuneFragment},
        {Events::OnOriginalRunesChange, &DataUIController::RefreshRune},
    };
    return table;
}

}  // namespace

void DataUIController::OnCreate() {
    auto* document = Owner().GetComponent<engine::ui::UIDocument>();
    // Without a document there is nothing to query, so a wrongly built scene fails here and not
    // later with empty lists.
    if (!document) throw std::runtime_error("DataUIController: no layout document on its object");
    engine::ui::Element& root = document->Root();
    // The names must match the layout exactly. A name that matches no element gives an empty list
    // and no error, so that value is then just not shown.
    damageLabels = root.QueryAll<DataLabel>("DamageLabel");
    moneyLabels = root.QueryAll<DataLabel>("MoneyLabel");
    diamondLabels = root.QueryAll<DataLabel>("DiamondLabel");
    soulLabels = root.QueryAll<DataLabel>("SoulLabel");
    soulStorageLabels = root.QueryAll<DataLabel>("SoulStorageLabel");
    runeFragmentLabels = root.QueryAll<DataLabel>("RuneFragmentsLabel");
    runeLabels = root.QueryAll<DataLabel>("RunesLabel");
    skillPointLabels = root.QueryAll<engine::ui::Label>("SkillPointLabel");
    lvLabels = root.QueryAll<engine::ui::Label>("LvLabel");
    expBars = root.QueryAll<DataBar>("Exp");
    energyBars = root.QueryAll<DataBar>("Energy");

    // Generic over the list type, because labels, plain labels and bars are all passed in and each
    // converts to Element.
    auto tips = [this](const auto& list, std::string_view text) {
        for (auto* element : list)
            AddTooltip(*element, text);
    };
    tips(damageLabels, "自动攻击时对敌人造成的伤害");
    tips(moneyLabels, "金钱，可用于升级装备和进阶装备");
    tips(soulLabels, "可用魂每个提升10%伤害，可以升级和召唤神器");
    tips(soulStorageLabels, "存储魂，打败敌人后获得，转生后会变为可用魂");
    tips(diamondLabels, "钻石，用于商城购买商品或者购买、升级英雄");
    tips(skillPointLabels, "技能点，用于升级技能");
    tips(runeLabels, "原始符文石，鉴定后会成为装备符文石");
    tips(runeFragmentLabels, "符文石碎片，可合成为原始符文石");
    tips(lvLabels, "人物等级，等级越高最大能量越高，同时提升伤害");
    tips(energyBars, "能量值，点击攻击和使用技能会消耗，自动攻击可以恢复");
    tips(expBars, "经验值，满了后提升人物等级");
}

// Shows the text while the element has focus and hides it when focus leaves. The handlers capture
// the element and the text but not this controller, so they do not depend on its being enabled.
void DataUIController::AddTooltip(engine::ui::Element& element, std::string_view text) {
    // Makes the element able to take focus, which the two handlers below rely on.
    element.SetFocusable(true);
    // The handler runs long after this call, so it keeps its own string instead of a view into the
    // caller's text.
    std::string content(text);
    engine::ui::Element* target = &element;
    element.onFocusIn.Add([target, content] {
        // The bounds are read at the moment of focus, so the tooltip is placed by the current
        // layout. The tooltip is looked up each time too, and focus does nothing while there is
        // none.
        if (auto* tooltip = GlobalUI::Tooltip()) tooltip->Show(target->WorldBound(), *target, std::nullopt, content);
    });
    element.onFocusOut.Add([] {
        if (auto* tooltip = GlobalUI::Tooltip()) tooltip->Hide();
    });
}

void DataUIController::OnEnable() {
    for (const Subscription& s : Subscriptions())
        s.event.Add(this, s.refresh);
}

void DataUIController::OnDisable() {
    // Must pass the same event and method pairs as OnEnable, which sharing the table ensures.
    for (const Subscription& s : Subscriptions())
        s.event.Remove(this, s.refresh);
}

// Events report only later changes, so the values that already exist are written once here. A
// newly added value needs its refresh in this list as well as its row in the table.
void DataUIController::OnStart() {
    RefreshDamage();
    RefreshMoney();
    RefreshSoul();
    RefreshSoulStorage();
    RefreshDiamond();
    RefreshSkillPoint();
    RefreshRune();
    RefreshRuneFragment();
    RefreshEnergy();
    RefreshExp();
    RefreshLevel();
}

void DataUIController::RefreshDamage() { WriteMiddle(damageLabels, GameData::Player().AutoDamage.ToString()); }
void DataUIController::RefreshMoney() { WriteMiddle(moneyLabels, GameData::Player().Money.ToString()); }
void DataUIController::RefreshSoul() { WriteMiddle(soulLabels, WholeSouls(GameData::Player().Soul)); }
// Stored souls follow the same display rule as usable ones: an amount of 0.4 shows as 0.
void DataUIController::RefreshSoulStorage() {
    WriteMiddle(soulStorageLabels, WholeSouls(GameData::Player().SoulStorage));
}
void DataUIController::RefreshDiamond() { WriteMiddle(diamondLabels, std::to_string(GameData::Player().Diamond)); }
void DataUIController::RefreshRune() { WriteMiddle(runeLabels, std::to_string(GameData::Player().OriginalRunes)); }
void DataUIController::RefreshRuneFragment() {
    WriteMiddle(runeFragmentLabels, std::to_string(GameData::Player().RuneFragments));
}
void DataUIController::RefreshSkillPoint() {
    WriteWhole(skillPointLabels, std::to_string(GameData::Player().SkillPoint));
}
void DataUIController::RefreshLevel() { WriteWhole(lvLabels, std::to_string(GameData::Player().Level)); }

// Current and maximum go to the bar together, so a change of either one redraws the right
// proportion.
void DataUIController::RefreshEnergy() {
    const Data::PlayerData& player = GameData::Player();
    for (DataBar* bar : energyBars)
        bar->SetProgress(static_cast<float>(player.CurrentEnergy), static_cast<float>(player.MaxEnergy));
}

// The second value is the experience needed for the level-up, so the bar is full when CurrentExp
// reaches LvUpExp.
void DataUIController::RefreshExp() {
    const Data::PlayerData& player = GameData::Player();
    for (DataBar* bar : expBars)
        bar->SetProgress(player.CurrentExp, player.LvUpExp);
}
