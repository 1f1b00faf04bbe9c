#pragma once

#include "engine/scene/Component.h"

namespace SystemModule {

// Drops the purchase counts of limited goods whose period has ended: at the start of the main scene
// and on every daily refresh. A dropped record counts as no purchases.
class ShopManager : public engine::Component {
public:
    static void RefreshShoppingData();
    void DailyRefresh() { RefreshShoppingData(); }

protected:
    void OnEnable() override;
    void OnStart() override { RefreshShoppingData(); }
    void OnDisable() override;
};

}  // namespace SystemModule
