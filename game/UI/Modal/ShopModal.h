#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Cfg/Shop/Goods.h"
#include "UI/Library/GoodsItem.h"
#include "UI/Modal/ModalBaseController.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class GameObject;
}

// The shop: goods paid by watching an advert and goods paid with diamonds, each within its daily
// limit. A purchase is confirmed, paid, granted, counted and saved, then shown in a dialog.
class ShopModal : public ModalBaseController<ShopModal> {
public:
    static constexpr const char* kDocument = "ShopModal";

    // Scene set-up: the modal's layout document (above the main screen, below the shared popups)
    // and this component.
    static ShopModal* AddTo(engine::GameObject& owner, int sortOrder = 50);

    std::string ModalName() const override { return "ShopModal"; }
    void Show() override;

    void UpdateGoodsUI();
    void UpdateGoodsViewInfo();
    void UpdateCanBuy();
    void ScrollingHandle(float value);
    static void SetGoodsItem(Tolvane::UI::Library::GoodsItem& cell, const Cfg::Shop::Goods& goods,
                             std::int32_t boughtCount);
    static void SetGoodsEnable(Tolvane::UI::Library::GoodsItem& cell, const Cfg::Shop::Goods& goods,
                               std::int32_t boughtCount);
    void BuyGoods(Tolvane::UI::Library::GoodsItem& cell, const Cfg::Shop::Goods& goods);
    // Pays (diamond goods), grants, counts, saves and shows the result. A payment the ledger refuses
    // (the balance fell after the button was pressed) plays the refusal sound and changes nothing.
    void ShowItem(const Cfg::Shop::Goods& goods);
    static void GrantGoods(const Cfg::Shop::Goods& goods);
    // Today's count of a goods item with a daily limit, 0 for the others.
    static std::int32_t BoughtCount(const Cfg::Shop::Goods& goods);

    engine::ui::ScrollView* scrollView = nullptr;
    engine::ui::Element* diamondContent = nullptr;
    engine::ui::Element* adContent = nullptr;
    std::map<std::int32_t, Tolvane::UI::Library::GoodsItem*> goodsItems;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::ui::Signal<const engine::ui::ChangeEvent<float>&>::Id scrollHandler_ = 0;
};
