/*
 * Fills three tabs with rows of player figures and refreshes them on demand. Creation finds the
 * tabs and the elements that take the rows; OnStart then adds the rows, each stored in values_
 * with a function that reads its value. A new row has only its title: the value text comes from
 * UpdateInfo, which runs when the modal opens and when the tab changes. It refreshes the rows of
 * all tabs, and nothing here updates them while a tab just stays open.
 */
#include "UI/Modal/InfoModal.h"

#include <algorithm>
#include <stdexcept>

#include "Cfg/ConfigTable.h"
#include "Data/GameData.h"
#include "Misc/DefaultText.h"
#include "Misc/LocalizeUtil.h"
#include "Misc/Utils.h"
#include "SystemModule/GameMethods/AffixUtil.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "engine/ui/ScrollView.h"

using Cfg::Players::PlayerAffix;
using Data::GameData;
using Misc::LocalizeUtil;
using Tolvane::UI::Library::InfoText;

namespace UI::Modal {

namespace {

// Rows go into the content container when the element has one and otherwise straight into the
// element, so a tab may be a scroll view or a plain panel.
engine::ui::Element& ContentOf(engine::ui::Element& panel) {
    engine::ui::Element* content = panel.ContentContainer();
    return content ? *content : panel;
}

std::string Number(const BFN& value) { return value.ToString(); }

std::string Affix(PlayerAffix affix, float value) { return AffixUtil::ValueToString(affix, value); }

}  // namespace

InfoModal* InfoModal::AddTo(engine::GameObject& owner, int sortOrder) {
    return AddWithDocument(owner, kDocument, sortOrder);
}

// Buttons and panels are paired by position, button i opening panel i, so the document must list
// both in the same order.
void InfoModal::OnCreate() {
    ModalBaseController<InfoModal>::OnCreate();
    tabButtons = modal->QueryAll<engine::ui::Button>({}, tabBtnUssSelector);
    for (std::size_t i = 0; i < tabButtons.size(); ++i)
        tabButtons[i]->SetClickAction([this, i] { SwitchPanel(static_cast<int>(i)); });
    tabPanels = modal->QueryAll<engine::ui::Element>({}, tabPanelUssSelector);
    // The first tab's rows go into a named scroll view inside the panel, not into the panel itself
    // as in the other two tabs.
    auto* baseView = tabPanels.empty() ? nullptr : tabPanels[0]->Q<engine::ui::ScrollView>("OtherInfoContent");
    // More than three matching pairs pass this check too, but only the first three panels are
    // given rows.
    if (!baseView || tabPanels.size() < 3 || tabButtons.size() != tabPanels.size())
        throw std::runtime_error("ui/InfoModal.xml needs three tabs and three panels, \"OtherInfoContent\" in the first");
    baseContent = &ContentOf(*baseView);
    affixContent = &ContentOf(*tabPanels[1]);
    recordContent = &ContentOf(*tabPanels[2]);
    // Sets every tab once to agree with currentTabIndex. MoveTab later touches only the old and
    // the new tab, so the others must be right from here on.
    for (std::size_t i = 0; i < tabPanels.size(); ++i) {
        tabPanels[i]->SetDisplayed(static_cast<int>(i) == currentTabIndex);
        tabButtons[i]->EnableClass(tabBtnSelectedUss, static_cast<int>(i) == currentTabIndex);
    }
}

// The order of these calls is the order of the rows on screen, and the shading depends on it as
// well.
void InfoModal::OnStart() {
    // Asks GameData again at every reading instead of holding a reference, so the rows follow
    // whatever player record is current at that moment.
    const auto player = []() -> const Data::PlayerData& { return GameData::Player(); };
    AddBaseInfo(LocalizeUtil::BaseDamage(), [player] { return Number(player().Damage); });
    AddBaseInfo(LocalizeUtil::AutoDamage(), [player] { return Number(player().AutoDamage); });
    AddBaseInfo(LocalizeUtil::TapDamage(), [player] { return Number(player().TapDamage); });
    AddBaseInfo(LocalizeUtil::MoveSpeed(), [player] { return Misc::DefaultText(player().MoveSpeed); });
    AddBaseInfo(LocalizeUtil::SkillPoint(), [player] { return std::to_string(player().SkillPoint); });
    AddBaseInfo(LocalizeUtil::Money(), [player] { return Number(player().Money); });
    AddBaseInfo(LocalizeUtil::SoulStorage(), [player] { return Number(player().SoulStorage); });
    AddBaseInfo(LocalizeUtil::Soul(), [player] { return Number(player().Soul); });
    AddBaseInfo(LocalizeUtil::Diamond(), [player] { return std::to_string(player().Diamond); });
    AddBaseInfo(LocalizeUtil::RuneFragment(), [player] { return std::to_string(player().RuneFragments); });
    AddBaseInfo(LocalizeUtil::OriginalRune(), [player] { return std::to_string(player().OriginalRunes); });

    // The level's multiplier is no affix of its own; it borrows the DamageMultiplier format so
    // that it reads like the affix rows below.
    AddAffixInfo(LocalizeUtil::LvDamageMultiple(), [player] {
        return "+" + Affix(PlayerAffix::DamageMultiplier,
                           static_cast<float>(GameFormula::GetLvDamageMultiple(player().Level)));
    });
    AddAffixInfo(LocalizeUtil::SoulDamageMultiple(), [player] {
        // The bonus is the soul held now times the table's factor: 50 soul at a factor of 0.1
        // gives 5. The product is formed in BFN and cast to float only for the formatting.
        const BFN multiple = player().Soul * static_cast<double>(Cfg::ConfigTable::Global().SoulDamageMultiplier());
        return "+" + Affix(PlayerAffix::DamageMultiplier, static_cast<float>(multiple));
    });
    std::vector<PlayerAffix> affixes;
    for (const auto& member : Cfg::EnumInfo<PlayerAffix>::Members)
        affixes.push_back(member.value);
    // Sorted by enum number, so the rows do not depend on the order in which Members lists them,
    // and the affixes shown with a minus (above 4999) come last.
    std::sort(affixes.begin(), affixes.end());
    for (PlayerAffix affix : affixes)
        AddAffixInfo(affix);

    const auto record = []() -> const Data::Model::RecordData& { return GameData::Record(); };
    AddRecordInfo(LocalizeUtil::PlayTime(), [record] {
        int second = 0, minute = 0, hour = 0;
        // The results come back with seconds first and hours last, while the text runs the other
        // way: second 5, minute 2 and hour 1 read 1小时2分钟5秒.
        Utils::SecondToHMS(record().PlayTime, second, minute, hour);
        return std::to_string(hour) + "小时" + std::to_string(minute) + "分钟" + std::to_string(second) + "秒";
    });
    AddRecordInfo(LocalizeUtil::MaxAreaNumber(), [record] { return std::to_string(record().MaxAreaNumber); });
    AddRecordInfo(LocalizeUtil::ReincarnationCount(),
                  [record] { return std::to_string(record().ReincarnationCount); });
    AddRecordInfo(LocalizeUtil::MoneySum(), [record] { return Number(record().MoneySum); });
    AddRecordInfo(LocalizeUtil::SoulSum(), [record] { return Number(record().SoulSum); });
    AddRecordInfo(LocalizeUtil::ExpSum(), [record] { return Number(record().ExpSum); });
    AddRecordInfo(LocalizeUtil::SkillPointSum(), [record] { return std::to_string(record().SkillPointSum); });
    AddRecordInfo(LocalizeUtil::KillEnemyNumber(), [record] { return Number(record().KillEnemyNumber); });
    AddRecordInfo(LocalizeUtil::KillBossNumber(), [record] { return Number(record().KillBossNumber); });
    AddRecordInfo(LocalizeUtil::KillEliteNumber(), [record] { return Number(record().KillEliteNumber); });
    AddRecordInfo(LocalizeUtil::KillChestNumber(), [record] { return Number(record().KillChestNumber); });
    AddRecordInfo(LocalizeUtil::CriticalNumber(), [record] { return Number(record().CriticalNumber); });
}

// Adds a titled row to the box, which takes ownership; infoTextDict and values_ hold plain
// pointers, so a row must not be removed while they still list it. The child count is taken after
// the row is added, so in a box that began empty the second, fourth and further even rows are
// shaded.
InfoText* InfoModal::AddInfoText(const std::string& key, const std::string& title, engine::ui::Element& box) {
    auto* row = box.Add(std::make_unique<InfoText>());
    row->SetLabelText(title);
    // Every other row shaded, so a long list reads along its lines.
    row->EnableClass(altRowUss, box.ChildCount() % 2 == 0);
    // A key used twice keeps only the later row here, while both rows stay in values_ and go on
    // being refreshed.
    infoTextDict[key] = row;
    return row;
}

// A phrase without a translation shows its own name as the title.
void InfoModal::AddBaseInfo(const Misc::LocalizePhrase& phrase, Value value) {
    values_.emplace_back(AddInfoText(phrase.Name(), phrase.Translate().value_or(phrase.Name()), *baseContent),
                         std::move(value));
}

void InfoModal::AddAffixInfo(const Misc::LocalizePhrase& phrase, Value value) {
    values_.emplace_back(AddInfoText(phrase.Name(), phrase.Translate().value_or(phrase.Name()), *affixContent),
                         std::move(value));
}

// The enum name serves both as the key of the row and as the key into the translation group, and
// is the title when no translation is found.
void InfoModal::AddAffixInfo(PlayerAffix affix) {
    const std::string name(Cfg::EnumName(affix));
    const std::string title = LocalizeUtil::AffixGroup().Translate(name).value_or(name);
    values_.emplace_back(AddInfoText(name, title, *affixContent), [affix] {
        // The sign follows from the affix number alone: 4999 still shows "+", 5000 shows "-".
        const bool lowers = static_cast<int>(affix) > 4999;
        return (lowers ? "-" : "+") + Affix(affix, GameData::Player().GetAffixValue(affix));
    });
}

void InfoModal::AddRecordInfo(const Misc::LocalizePhrase& phrase, Value value) {
    values_.emplace_back(AddInfoText(phrase.Name(), phrase.Translate().value_or(phrase.Name()), *recordContent),
                         std::move(value));
}

// While LoadData is false no value function is called, and the rows keep the text they had.
void InfoModal::UpdateInfo() {
    if (!GameData::LoadData) return;
    for (auto& [row, value] : values_)
        row->SetValueText(value());
}

// MoveTab does not check its indexes, so bad ones are refused here. A click on the open tab
// returns early too and therefore does not refresh the values.
void InfoModal::SwitchPanel(int index) {
    if (index == currentTabIndex || index < 0 || index >= static_cast<int>(tabPanels.size())) return;
    UpdateInfo();
    MoveTab(tabButtons, tabPanels, currentTabIndex, index, tabBtnSelectedUss);
    currentTabIndex = index;
}

// Refreshes before the base shows the modal, so it does not open with the values of last time.
void InfoModal::Show() {
    UpdateInfo();
    ModalBaseController<InfoModal>::Show();
}

}  // namespace UI::Modal
