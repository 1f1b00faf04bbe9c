#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Player/EquipmentMethod.h"
#include "Player/PlayerManager.h"
#include "Service/PurchaseSave.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UISystem.h"

namespace economytest {

using Strings = std::vector<std::string>;

// Writes the name, and the amount when there is one, of every event raised while it lives.
class EventLog {
public:
    EventLog() {
#define ECONOMY_WATCH(name, ...) Watch(Core::EventSystem::Events::name, #name);
        TOLVANE_EVENTS(ECONOMY_WATCH)
#undef ECONOMY_WATCH
    }
    Strings seen;

    // The events seen of those named, in order.
    Strings Only(const Strings& names) const {
        Strings out;
        for (const std::string& s : seen)
            for (const std::string& n : names)
                if (s == n || s.starts_with(n + "(")) out.push_back(s);
        return out;
    }

private:
    template <class... Args>
    void Watch(Core::EventSystem::GameEvent<Args...>& e, std::string name) {
        e.Add(Core::EventSystem::Callback<Args...>(
            [this, name](Args... args) { seen.push_back(Text(name, args...)); }));
    }
    static std::string Text(const std::string& name) {
        return name;
    }
    static std::string Text(const std::string& name, int v) {
        return name + "(" + std::to_string(v) + ")";
    }
    static std::string Text(const std::string& name, BFN v) {
        return name + "(" + v.ToString() + ")";
    }
    template <class... Rest>
    static std::string Text(const std::string& name, Rest...) {
        return name;
    }
};

// A new game from the shipped tables with a ledger in the scene, a counted save and a seeded draw.
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
        ledger = engine::GameObject::Create("PlayerManager")->AddComponent<Player::PlayerManager>();
        Service::PurchaseSave::hook = [this] { ++saves; };
        auto generator = std::make_shared<std::mt19937>(12345);
        GameFormula::Random().Set(
            [generator] { return std::uniform_real_distribution<float>(0, 1)(*generator); });
        log = std::make_unique<EventLog>();
    }
    void TearDown() override {
        log.reset();
        Core::EventSystem::Events::Reset();
        Core::RedDot::RedDotSystem::Reset();
        GameData::Reset();
        engine::SceneManager::Reset();
        engine::ui::UISystem::Reset();  // after the scene, whose documents sit on the panel
        Service::PurchaseSave::hook = {};
        GameFormula::Random().Set({});
        Player::EquipmentMethod::canUseMoney = true;
    }

    using GameData = Data::GameData;
    static Data::PlayerData& p() { return GameData::Player(); }
    // The whole player save as it would be written.
    static std::string Saved() {
        nlohmann::ordered_json j = GameData::Player();
        return j.dump();
    }
    static void FixRandom(float value) {
        GameFormula::Random().Set([value] { return value; });
    }

    Player::PlayerManager* ledger = nullptr;
    std::unique_ptr<EventLog> log;
    int saves = 0;
};

// Runs a refused operation and checks that the save is byte for byte what it was, that no event was
// raised and nothing was saved.
#define EXPECT_REFUSED_UNCHANGED(call, message)                                   \
    do {                                                                          \
        const std::string before_ = Saved();                                      \
        const int saves_ = saves;                                                 \
        log->seen.clear();                                                        \
        const auto result_ = (call);                                              \
        EXPECT_FALSE(result_.Success) << #call;                                   \
        EXPECT_EQ(result_.Msg.value_or(""), std::string(message)) << #call;       \
        EXPECT_EQ(Saved(), before_) << #call;                                     \
        EXPECT_TRUE(log->seen.empty()) << #call << " raised " << log->seen.at(0); \
        EXPECT_EQ(saves, saves_) << #call;                                        \
    } while (0)

}  // namespace economytest
