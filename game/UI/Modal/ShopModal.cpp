/*
 * Builds one cell per configured goods item, keeps the cells in step with balance and daily count,
 * and carries a purchase from button to reward. A click runs BuyGoods, which checks and asks; the
 * player's answer leads to ShowItem, which takes payment, grants through GrantGoods, counts and
 * saves. The goodsItems map, keyed by goods id, links table rows to live cells, and UpdateGoodsUI
 * replaces both together. Anything that runs later therefore looks up goods and cell by id instead
 * of holding on to them.
 */
#include "UI/Modal/ShopModal.h"

#include <stdexcept>

#include "Cfg/ConfigTable.h"
#include "Cfg/ConfigTableText.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Data/Model/BuffData.h"
#include "Misc/LogUtil.h"
#include "Misc/ResourceUtil.h"
#include "Player/PlayerManager.h"
#include "Service/PurchaseSave.h"
#include "Service/RuneService.h"
#include "SystemModule/ADManager.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/GameBtnText.h"
#include "UI/GlobalUI.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDocument.h"

using Cfg::Shop::BuyMethod;
using Cfg::Shop::Goods;
using Cfg::Shop::GoodsContent;
using Cfg::Shop::GoodsType;
using Core::EventSystem::Events;
using Data::GameData;
using Tolvane::UI::Library::GoodsItem;

namespace {

// Replaces the first occurrence of the token only; text without it comes back unchanged. With
// "{0}" and "20", "通过{0}关" becomes "通过20关".
std::string Replace(std::string text, std::string_view token, const std::string& value) {
    if (auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

}  // namespace

ShopModal* ShopModal::AddTo(engine::GameObject& owner, int sortOrder) {
    return AddWithDocument(owner, kDocument, sortOrder);
}

// Both containers are looked up inside the scroll view, and a layout without them throws here, so
// the other methods use these pointers without testing them.
void ShopModal::OnCreate() {
    ModalBaseController::OnCreate();
    scrollView = modal->Q<engine::ui::ScrollView>();
    engine::ui::Element* content = scrollView ? scrollView->ContentContainer() : nullptr;
    diamondContent = content ? content->Q("DiamondContainer") : nullptr;
    adContent = content ? content->Q("ADContainer") : nullptr;
    if (!diamondContent || !adContent)
        throw std::runtime_error("ui/ShopModal.xml needs a scroll view holding \"DiamondContainer\" and \"ADContainer\"");
}

// Each subscription made here has its counterpart in OnDisable. A balance change only touches the
// buttons, while a daily refresh rebuilds the cells.
void ShopModal::OnEnable() {
    ModalBaseController::OnEnable();
    Events::OnDiamondChange.Add(this, &ShopModal::UpdateCanBuy);
    Events::OnDailyRefresh.Add(this, &ShopModal::UpdateGoodsUI);
    // The listener is a lambda, so the returned id is the only handle by which OnDisable can
    // remove it.
    scrollHandler_ = scrollView->VerticalScroller().onValueChanged.Add(
        [this](const engine::ui::ChangeEvent<float>& e) { ScrollingHandle(e.newValue); });
}

void ShopModal::OnDisable() {
    ModalBaseController::OnDisable();
    Events::OnDiamondChange.Remove(this, &ShopModal::UpdateCanBuy);
    Events::OnDailyRefresh.Remove(this, &ShopModal::UpdateGoodsUI);
    scrollView->VerticalScroller().onValueChanged.Remove(scrollHandler_);
    scrollHandler_ = 0;
}

void ShopModal::OnStart() {
    UpdateGoodsUI();
}

// Texts, icons and buttons are refreshed before the modal appears, so it opens with current
// counts. Until OnStart has built the cells the map is empty and the refresh does nothing.
void ShopModal::Show() {
    UpdateGoodsViewInfo();
    ModalBaseController::Show();
}

std::int32_t ShopModal::BoughtCount(const Goods& goods) {
    return goods.DailyLimit > 0 ? GameData::GetShoppingCountById(goods.Id) : 0;
}

// The sections own the cells and goodsItems holds plain pointers to them, so the containers and
// the map must be emptied together.
void ShopModal::UpdateGoodsUI() {
    diamondContent->Clear();
    adContent->Clear();
    goodsItems.clear();
    for (const Goods& goods : Cfg::ConfigTable::GoodsTable().Values()) {
        // The buy method alone picks the section; a value other than AD or Diamond is treated as a
        // configuration error and throws.
        engine::ui::Element* section = goods.BuyMethod == BuyMethod::AD        ? adContent
                                       : goods.BuyMethod == BuyMethod::Diamond ? diamondContent
                                                                               : nullptr;
        if (!section)
            throw std::out_of_range("goods " + std::to_string(goods.Id) + ": buy method " +
                                    std::to_string(static_cast<int>(goods.BuyMethod)) + " is out of range");
        auto* cell = section->Add(std::make_unique<GoodsItem>());
        SetGoodsItem(*cell, goods, BoughtCount(goods));
        // The callbacks keep the id and query the table when they fire, so an item no longer in
        // the table makes the click or the tooltip do nothing.
        const std::int32_t id = goods.Id;
        cell->SetBtnListener([this, cell, id] {
            if (const Goods* g = Cfg::ConfigTable::GoodsTable().GetOrDefault(id)) BuyGoods(*cell, *g);
        });
        cell->AddIconFocusEvent([this, id](engine::ui::Rect rect) {
            const Goods* g = Cfg::ConfigTable::GoodsTable().GetOrDefault(id);
            if (auto* tooltip = GlobalUI::Tooltip(); tooltip && g)
                tooltip->Show(rect, *modal, Cfg::ConfigTableText::GetRealName(*g),
                              Cfg::ConfigTableText::GetRealDesc(*g));
        });
        cell->AddIconBlurEvent([] {
            if (auto* tooltip = GlobalUI::Tooltip()) tooltip->Hide();
        });
        goodsItems[id] = cell;
    }
}

// Updates existing cells in place, without rebuilding them or their listeners; goods that have no
// cell are skipped.
void ShopModal::UpdateGoodsViewInfo() {
    for (const Goods& goods : Cfg::ConfigTable::GoodsTable().Values())
        if (auto it = goodsItems.find(goods.Id); it != goodsItems.end())
            SetGoodsItem(*it->second, goods, BoughtCount(goods));
}

void ShopModal::UpdateCanBuy() {
    for (const Goods& goods : Cfg::ConfigTable::GoodsTable().Values())
        if (auto it = goodsItems.find(goods.Id); it != goodsItems.end())
            SetGoodsEnable(*it->second, goods, BoughtCount(goods));
}

// The tooltip was placed by the icon's rectangle at focus time, which no longer fits once the list
// moves.
void ShopModal::ScrollingHandle(float) {
    if (auto* tooltip = GlobalUI::Tooltip()) tooltip->Hide();
}

void ShopModal::SetGoodsItem(GoodsItem& cell, const Goods& goods, std::int32_t boughtCount) {
    cell.SetName(Cfg::ConfigTableText::GetRealName(goods));
    cell.SetDesc(Cfg::ConfigTableText::GetRealDesc(goods));
    cell.SetIcon(Misc::ResourceUtil::LoadShopIcon(goods.GoodsContent));
    cell.SetBtnText(GameBtnText::GetGoodsBtnText(goods, boughtCount));
    SetGoodsEnable(cell, goods, boughtCount);
}

// The daily limit comes first and overrides the balance: with a limit of 3 and 3 bought, the
// button is off however many diamonds there are. Otherwise advert goods are on, and diamond goods
// are on from an exact match upwards, so 100 diamonds are enough for a price of 100.
void ShopModal::SetGoodsEnable(GoodsItem& cell, const Goods& goods, std::int32_t boughtCount) {
    if (goods.DailyLimit > 0 && boughtCount >= goods.DailyLimit) {
        cell.SetBtnEnabled(false);
        return;
    }
    cell.SetBtnEnabled(goods.BuyMethod != BuyMethod::Diamond || GameData::Player().Diamond >= goods.Price);
}

// Repeats the limit and balance checks of the button, since its state may lag behind the data,
// then checks the area unlocks. Nothing is paid or granted here; that waits for the answer to the
// confirmation.
void ShopModal::BuyGoods(GoodsItem& /*cell: found again by id when the answer comes*/, const Goods& goods) {
    const std::int32_t count = GameData::GetShoppingCountById(goods.Id);
    if (goods.DailyLimit > 0 && count >= goods.DailyLimit) return;
    if (goods.BuyMethod == BuyMethod::Diamond && GameData::Player().Diamond < goods.Price) return;
    const auto& global = Cfg::ConfigTable::Global();
    const int reached = GameData::Record().MaxAreaNumber;
    auto toast = [this](const std::string& text) {
        if (auto* tip = GlobalUI::MessageTip()) tip->Show(*this, text, 3);
    };
    // The minimum itself is enough: with a minimum of 20, a record of 19 is refused and 20 passes.
    if (goods.GoodsContent == GoodsContent::SoulStorage && reached < global.MinDropSoulArea()) {
        toast(Replace("通过{0}关解锁神器系统后才可购买", "{0}", std::to_string(global.MinDropSoulArea())));
        return;
    }
    if ((goods.GoodsContent == GoodsContent::Runes || goods.GoodsContent == GoodsContent::RuneFragments) &&
        reached < global.MinDropRunesArea()) {
        toast(Replace("通过{0}关解锁符文系统后才可购买", "{0}", std::to_string(global.MinDropRunesArea())));
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnConfirm();
    // Without a message box the player can't confirm, so nothing is bought.
    auto* box = GlobalUI::MessageBox();
    if (!box) return;

    const std::int32_t id = goods.Id;
    // The answer may arrive after this modal is gone, so the callbacks hold a Ref and test it
    // before use.
    engine::Ref<ShopModal> self(this);
    // The goods and the cell are found again when the player answers: the lists may have been
    // rebuilt by a daily refresh in between.
    auto goodsNow = [id]() { return Cfg::ConfigTable::GoodsTable().GetOrDefault(id); };
    if (goods.BuyMethod == BuyMethod::AD) {
        box->Confirm("提示", "确认观看广告获得特殊效果吗？（BUFF类未结束时，重复观看时间不会累计）", [self, id, goodsNow] {
            if (!self) return;
            // The button goes off before the advert is requested, so a second click can't ask for
            // another one meanwhile. UpdateCanBuy or the cell refresh in ShowItem later sets it
            // again from limit and balance.
            if (auto it = self->goodsItems.find(id); it != self->goodsItems.end()) it->second->SetBtnEnabled(false);
            auto* ads = SystemModule::ADManager::Instance();
            if (!ads) {
                self->UpdateCanBuy();
                return;
            }
            // The first callback leads to the reward; the second grants nothing and only
            // recalculates the buttons.
            ads->ShowAD(
                [self, goodsNow] {
                    if (const Goods* g = goodsNow(); self && g) self->ShowItem(*g);
                },
                [self] {
                    if (self) self->UpdateCanBuy();
                },
                nullptr);
        });
        return;
    }
    const std::string content = "确认花费 " + std::to_string(goods.Price) + " 钻石购买商品 <b>" +
                                Cfg::ConfigTableText::GetRealName(goods) + "</b>？";
    box->Confirm("提示", content, [self, goodsNow] {
        if (const Goods* g = goodsNow(); self && g) self->ShowItem(*g);
    });
}

// Payment comes first, and a refusal returns before anything is granted, counted or saved. Advert
// goods skip the payment step, as BuyGoods calls this for them only from the advert's callback.
void ShopModal::ShowItem(const Goods& goods) {
    if (goods.BuyMethod == BuyMethod::Diamond) {
        auto* ledger = Player::PlayerManager::Instance();
        if (!ledger || !ledger->ReduceDiamond(goods.Price)) {
            // The balance is checked at the button; it may have dropped before the confirmation.
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayPayFail();
            return;
        }
    }
    GrantGoods(goods);
    // The count returned here already includes this purchase and feeds the cell refresh below, so
    // the last permitted purchase turns the button off at once.
    const std::int32_t boughtCount = goods.DailyLimit > 0 ? GameData::AddShoppingCount(goods.Id, 1) : 0;
    // Saving comes before the cell lookup, so the purchase is kept even if the cell is gone and
    // the method returns early.
    Service::PurchaseSave::WithoutCloud();
    auto it = goodsItems.find(goods.Id);
    if (it == goodsItems.end()) return;
    SetGoodsItem(*it->second, goods, boughtCount);
    if (auto* dialog = GlobalUI::ItemDialog())
        dialog->Show("购买成功", Cfg::ConfigTableText::GetRealName(goods), Cfg::ConfigTableText::GetRealDesc(goods),
                     it->second->GetIcon(), false, nullptr, nullptr);
}

// Buff goods go to the player's buffs and return; for the rest GoodsContent picks the receiver.
void ShopModal::GrantGoods(const Goods& goods) {
    auto* ledger = Player::PlayerManager::Instance();
    if (goods.GoodsType == GoodsType::Buff) {
        Data::Model::BuffData buff = Data::Model::BuffData::FromGoods(goods);
        // The remaining time starts at the full duration, because the countdown runs on this
        // field.
        buff.DurationRemainTime = buff.Duration;
        // The event makes SkillUIController start a countdown, so it is raised only when AddBuff
        // returns true. A second countdown for a running buff would use up its time twice as fast.
        if (GameData::Player().AddBuff(buff)) Events::OnBuyBuff.Invoke(buff);
        return;
    }
    switch (goods.GoodsContent) {
        case GoodsContent::Money:
            if (ledger) {
                // Money is granted as offline income for a span of time: a GoodsValue of 2 asks
                // for 2 * 60 * 60 = 7200. The kills value is required by the call and is not used
                // afterwards.
                BFN kills;
                ledger->IncreaseMoney(GameData::Player().GetOfflineMoney(goods.GoodsValue * 60.0 * 60.0, kills));
            }
            break;
        case GoodsContent::Diamond:
            if (ledger) ledger->IncreaseDiamond(goods.GoodsValue);
            break;
        case GoodsContent::SoulStorage:
            if (ledger) ledger->IncreaseSoulStorage(BFN(goods.GoodsValue));
            break;
        case GoodsContent::Runes:
            Service::RuneService::IncreaseOriginalRunes(goods.GoodsValue);
            break;
        case GoodsContent::RuneFragments:
            Service::RuneService::IncreaseRuneFragments(goods.GoodsValue);
            break;
        default:
            break;
    }
}
