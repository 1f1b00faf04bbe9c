/*
 * Erases purchase records by end time, once per daily refresh while the component is enabled.
 */
#include "SystemModule/ShopManager.h"

#include <vector>

#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"

namespace SystemModule {

using Core::EventSystem::Events;
using Data::GameData;

void ShopManager::RefreshShoppingData() {
    const double now = GameData::NowTime();
    auto& records = GameData::Player().ShoppingData;
    // A record ending exactly now stays: with EndTime 100 it is kept at 100 and dropped at 101.
    std::erase_if(records, [now](const auto& entry) { return entry.second.EndTime < now; });
}

void ShopManager::OnEnable() {
    Events::OnDailyRefresh.Add(this, &ShopManager::DailyRefresh);
}

void ShopManager::OnDisable() {
    Events::OnDailyRefresh.Remove(this, &ShopManager::DailyRefresh);
}

}  // namespace SystemModule
