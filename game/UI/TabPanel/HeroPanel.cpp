/*
 * Shows one hero per page, sells its unlock or next level for diamonds and records the hero for
 * the next reincarnation. OnCreate binds the elements, OnEnable wires events and buttons, and
 * OnStart opens the page of the hero in play; from then on pages change through SwitchHero. The
 * page is currentHeroIndex, from which UpdateInfo derives currentHeroKey, and the selection state
 * and the sprites are read by that key. The picture runs as a routine that is stopped when the
 * panel is hidden or disabled and restarted on a page change.
 */
#include "UI/TabPanel/HeroPanel.h"

#include <stdexcept>
#include <string>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Misc/ResourceUtil.h"
#include "Service/HeroService.h"
#include "Service/PurchaseSave.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/AffixUtil.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "UI/GlobalUI.h"

namespace UI::TabPanel {

using Core::EventSystem::Events;
using Data::GameData;

namespace {

AudioManager* Audio() { return AudioManager::Instance(); }

// A hero missing from the player's map has level 0, which the rest of the panel reads as not
// unlocked.
std::int32_t HeroLevel(Cfg::Players::HeroKey key) {
    const auto& heroes = GameData::Player().HeroData;
    auto it = heroes.find(key);
    return it == heroes.end() ? 0 : it->second;
}

// The hero's sheet is the battle's and holds every clip; the picture stands in its idle pose.
std::vector<engine::Sprite> IdleFrames(Cfg::Players::HeroKey key) {
    const std::vector<engine::Sprite>& sheet = Misc::ResourceUtil::LoadHeroSpriteSheet(key);
    std::vector<engine::Sprite> idle;
    for (const engine::Sprite& frame : sheet)
        if (frame.name.starts_with("Idle_")) idle.push_back(frame);
    // A sheet with no "Idle_" frame is played whole, so the picture stays empty only when the
    // sheet itself is empty.
    return idle.empty() ? sheet : idle;
}

}  // namespace

void HeroPanel::OnCreate() {
    TabPanelBase::OnCreate();
    titleLabel = panel->Q<engine::ui::Label>("ContentTitle");
    heroImg = panel->Q("HeroImg");
    infoContent = panel->Q<engine::ui::Label>("InfoContent");
    lvUpBtn = panel->Q<engine::ui::Button>("LvUpBtn");
    prevBtn = panel->Q<engine::ui::Button>("PagePrevBtn");
    nextBtn = panel->Q<engine::ui::Button>("PageNextBtn");
    nextSelectRdo = panel->Q<engine::ui::RadioButton>("NextSelectRdo");
    currentSelectLabel = panel->Q<engine::ui::Label>("CurrentSelect");
    // Failing here lets the other methods use these pointers without null checks.
    if (!titleLabel || !heroImg || !infoContent || !lvUpBtn || !prevBtn || !nextBtn || !nextSelectRdo ||
        !currentSelectLabel)
        throw std::runtime_error("HeroPanel: the layout lacks one of its named elements");
    heroStage_ = heroImg->Parent();
}

void HeroPanel::OnEnable() {
    Events::OnDiamondChange.Add(this, &HeroPanel::UpdateInfo);
    Events::OnBuyHeroSuccess.Add(this, &HeroPanel::UpdateSelect);
    lvUpBtn->SetClickAction([this] { BtnClick(); });
    prevBtn->SetClickAction([this] { PrevHero(); });
    nextBtn->SetClickAction([this] { NextHero(); });
    // The id is kept because OnDisable needs it to remove this very handler.
    rdoHandler_ = nextSelectRdo->onValueChanged.Add(
        [this](const engine::ui::ChangeEvent<bool>& e) { NextSelectChanged(e.newValue); });
}

void HeroPanel::OnDisable() {
    Events::OnDiamondChange.Remove(this, &HeroPanel::UpdateInfo);
    Events::OnBuyHeroSuccess.Remove(this, &HeroPanel::UpdateSelect);
    // Empty actions drop the lambdas, which hold a raw pointer to this panel.
    lvUpBtn->SetClickAction({});
    prevBtn->SetClickAction({});
    nextBtn->SetClickAction({});
    nextSelectRdo->onValueChanged.Remove(rdoHandler_);
    StopAnimation();
}

void HeroPanel::OnStart() {
    const auto heroes = Cfg::ConfigTable::Heroes();
    // The last valid index, not the count: four heroes give 3. An empty table gives -1, and
    // SwitchHero then rejects every index.
    maxHeroIndex = static_cast<int>(heroes.size()) - 1;
    const auto current = GameData::Player().CurrentHero;
    for (std::size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i].Key == current) {
            // Loads the frames and draws the first one, but starts no loop; that is left to OnShow
            // or a later page change.
            SwitchHero(static_cast<int>(i), false);
            return;
        }
    // A hero in play the table does not know: no page is open, the next button leads to the first.
    prevBtn->SetVisible(false);
    // currentHeroIndex is still -1 here, so NextHero opens index 0; an empty table has no such
    // page and hides the button.
    nextBtn->SetVisible(maxHeroIndex >= 0);
    lvUpBtn->SetEnabled(false);
    nextSelectRdo->SetVisible(false);
    currentSelectLabel->SetVisible(false);
}

void HeroPanel::OnShow() { StartAnimation(); }
void HeroPanel::OnHide() { StopAnimation(); }

void HeroPanel::SwitchHero(int index, bool playAnimation) {
    if (index < 0 || index > maxHeroIndex) return;
    currentHeroIndex = index;
    // Must run before UpdateSelect and IdleFrames: it sets currentHeroKey, and both would
    // otherwise work with the previous page's hero.
    UpdateInfo();
    prevBtn->SetVisible(index > 0);
    nextBtn->SetVisible(index < maxHeroIndex);
    UpdateSelect();
    currentHeroSprites = IdleFrames(currentHeroKey);
    ShowFrame(0);
    if (playAnimation) {
        // The running loop counts over its own copy of the old frames, and StartAnimation does
        // nothing while one is running, so it has to be stopped first.
        StopAnimation();
        StartAnimation();
    }
}

void HeroPanel::PrevHero() {
    if (currentHeroIndex - 1 >= 0) SwitchHero(currentHeroIndex - 1, true);
}

void HeroPanel::NextHero() {
    if (currentHeroIndex + 1 <= maxHeroIndex) SwitchHero(currentHeroIndex + 1, true);
}

void HeroPanel::UpdateInfo() {
    const auto heroes = Cfg::ConfigTable::Heroes();
    // A diamond change can arrive while no page is open (index -1); the labels are then left
    // alone.
    if (currentHeroIndex < 0 || static_cast<std::size_t>(currentHeroIndex) >= heroes.size()) return;
    const Cfg::Players::Hero& hero = heroes[static_cast<std::size_t>(currentHeroIndex)];
    currentHeroKey = hero.Key;
    const std::int32_t lv = HeroLevel(hero.Key);
    const int price = GameFormula::GetHeroLvUpPrice(lv, hero);
    std::string info = "英雄被动(拥有即生效)：";
    if (lv == 0) {
        titleLabel->SetText("<sprite=8>" + hero.Name);
        lvUpBtn->SetText("未解锁<br><sprite=5>" + std::to_string(price) + "购买");
        // A locked hero lists the base values, without a next-level preview.
        for (const auto& [affix, base] : hero.Affix)
            info += "\n" + DescriptionText::GetAffixDesc(affix, base, true);
    } else {
        titleLabel->SetText(hero.Name + " " + std::to_string(lv) + "级");
        lvUpBtn->SetText("升级英雄<br><sprite=5>" + std::to_string(price));
        // Each affix shows its value at the current level and, smaller and grey, at the next: a
        // level 3 hero shows the values for 3 and 4.
        for (const auto& [affix, base] : hero.Affix)
            info += "\n" + DescriptionText::GetAffixDesc(affix, GameFormula::GetHeroAffixValue(lv, base, hero), true) +
                    "<size=80%><#777777>(下级：" +
                    AffixUtil::ValueToString(affix, GameFormula::GetHeroAffixValue(lv + 1, base, hero)) +
                    ")</color></size>";
    }
    infoContent->SetText(info);
    // Runs again on every diamond change, so the button follows the balance. A balance equal to
    // the price is enough.
    lvUpBtn->SetEnabled(GameData::Player().Diamond >= price);
}

void HeroPanel::UpdateSelect() {
    const auto& player = GameData::Player();
    // Without the index test, the default key held before any page is open would be compared as if
    // it were a hero on show.
    currentSelectLabel->SetVisible(currentHeroIndex >= 0 && currentHeroKey == player.CurrentHero);
    const bool owned = currentHeroIndex >= 0 && HeroLevel(currentHeroKey) > 0;
    nextSelectRdo->SetVisible(owned);
    const bool chosen = owned && currentHeroKey == player.NextHero;
    // A notifying set would reach NextSelectChanged and open its confirmation merely because the
    // page was turned.
    nextSelectRdo->SetValueWithoutNotify(chosen);
    // A chosen hero is not un-chosen: another one is chosen instead.
    nextSelectRdo->SetEnabled(!chosen);
}

void HeroPanel::BtnClick() {
    if (auto* audio = Audio()) audio->PlayBtnConfirm();
    const auto heroes = Cfg::ConfigTable::Heroes();
    auto* box = GlobalUI::MessageBox();
    if (!box || currentHeroIndex < 0 || static_cast<std::size_t>(currentHeroIndex) >= heroes.size()) return;
    const Cfg::Players::Hero* hero = &heroes[static_cast<std::size_t>(currentHeroIndex)];
    // Shared by unlock and level-up. Success redraws level, price and affixes; failure shows the
    // service's message, or an empty text if it gave none.
    auto handle = [this](const Service::Model::ServiceResult<std::string>& result) {
        if (result.Success) {
            UpdateInfo();
            if (auto* audio = Audio()) audio->PlayPaySuccess();
        } else {
            if (auto* alert = GlobalUI::MessageBox()) alert->Alert(result.Msg.value_or(""));
            if (auto* audio = Audio()) audio->PlayPayFail();
        }
    };
    const std::int32_t lv = HeroLevel(hero->Key);
    // The level at the click picks the service call: 0 unlocks through Buy, anything above goes
    // through LvUp.
    if (lv == 0) {
        // The hero is captured instead of the page index, so the one named in the question is the
        // one bought even if the page has changed by the time it is answered.
        box->Confirm("提示", "是否确认花费<sprite=5>" + std::to_string(hero->Price) + "解锁英雄<b>" + hero->Name + "</b>?",
                     [hero, handle] { handle(Service::HeroService::Buy(*hero)); });
    } else {
        box->Confirm("提示",
                     "是否确认花费<sprite=5>" + std::to_string(GameFormula::GetHeroLvUpPrice(lv, *hero)) + "升级英雄<b>" +
                         hero->Name + "</b>?",
                     [hero, handle] { handle(Service::HeroService::LvUp(*hero)); });
    }
}

void HeroPanel::NextSelectChanged(bool value) {
    if (!value) return;
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    // Copied now, since currentHeroKey moves on if the page is turned while the question is open.
    const Cfg::Players::HeroKey chosen = currentHeroKey;
    // Nothing is stored until the player confirms. Cancelling only clears the radio button again,
    // silently, so that no further change event follows.
    box->Confirm(
        "提示", "确认将该英雄设置为下次转生后使用吗(勾选后不会立即生效，转生后人物才会真正切换)？",
        [this, chosen] {
            GameData::Player().NextHero = chosen;
            Service::PurchaseSave::WithoutCloud();
            UpdateSelect();
        },
        [this] { nextSelectRdo->SetValueWithoutNotify(false); });
}

void HeroPanel::StartAnimation() {
    // Keeps a single loop alive; two would both write frames to the same element.
    if (animating_) return;
    animating_ = true;
    animationCoroutine = StartRoutine(Animate(this));
}

void HeroPanel::StopAnimation() {
    // Hiding and disabling both come here, and the second call finds the flag cleared and does
    // nothing.
    if (!animating_) return;
    animating_ = false;
    StopRoutine(animationCoroutine);
    animationCoroutine = {};
}

engine::Routine HeroPanel::Animate(HeroPanel* self) {
    // A copy, so replacing currentHeroSprites cannot change the frame count under a suspended
    // loop. ShowFrame still draws from the member, which is why a page change restarts the
    // routine.
    const std::vector<engine::Sprite> frames = self->currentHeroSprites;
    if (frames.empty()) co_return;
    // Loops until StopRoutine ends it: four frames run 0, 1, 2, 3, 0. The empty check above also
    // keeps the modulo from dividing by zero.
    for (std::size_t index = 0;; index = (index + 1) % frames.size()) {
        self->ShowFrame(static_cast<int>(index));
        co_await engine::WaitSeconds(frameSeconds);
    }
}

// Trimmed frames differ in size: each is placed by its pivot so the feet stay on the stage's ground line.
void HeroPanel::ShowFrame(int index) {
    // An index outside the list clears the picture, as SwitchHero's ShowFrame(0) does for an empty
    // sheet.
    if (index < 0 || static_cast<std::size_t>(index) >= currentHeroSprites.size()) {
        heroImg->Style().SetBackgroundImage({});
        shownFrame_ = -1;
        return;
    }
    const engine::Sprite& frame = currentHeroSprites[static_cast<std::size_t>(index)];
    const float w = static_cast<float>(frame.rect.w) * pictureScale;
    const float h = static_cast<float>(frame.rect.h) * pictureScale;
    auto& style = heroImg->Style();
    style.SetWidth(engine::ui::Length::Px(w));
    style.SetHeight(engine::ui::Length::Px(h));
    // The offsets use the scaled size. A 50 by 40 frame becomes 90 by 72, and a pivot of (0.5,
    // 0.25) then gives a translation of -45 and +18 pixels.
    style.Set(engine::ui::Property::Translate,
              engine::ui::Translate{engine::ui::Length::Px(-frame.pivotX * w), engine::ui::Length::Px(frame.pivotY * h)});
    style.SetBackgroundImage(engine::ui::ImageRef::FromSprite(frame));
    shownFrame_ = index;
}

}  // namespace UI::TabPanel
