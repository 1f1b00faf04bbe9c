/*
 * Pins down two rules for components with a global instance. With Singleton the newest component
 * takes the instance, while PersistentSingleton keeps the first, moves it to the persistent scene
 * and lets later copies destroy themselves. Loads and destruction are completed by Step, so the
 * checks come after it.
 */
#include <gtest/gtest.h>

#include "Core/Base/PersistentSingleton.h"
#include "Core/Base/Singleton.h"
#include "engine_scene/SceneTestSupport.h"

using engine::GameObject;

namespace {
struct SceneManagerLike : Core::Base::Singleton<SceneManagerLike> {};
struct RunManager : Core::Base::PersistentSingleton<RunManager> {
    int setUps = 0;
    void OnCreate() override {
        PersistentSingleton::OnCreate();
        ++setUps;
    }
};
}  // namespace

class Singletons : public SceneTest {};

TEST_F(Singletons, LastCreatedWinsAndDestroyClearsInstance) {
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
    auto* first = GameObject::Create("A")->AddComponent<SceneManagerLike>();
    auto* second = GameObject::Create("B")->AddComponent<SceneManagerLike>();
    EXPECT_EQ(SceneManagerLike::Instance(), second);
    // The first manager is still alive at this point, yet the instance does not fall back to it.
    second->Owner().Destroy();
    Step();
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr) << "never a dead manager, not even the older one";
    first->Owner().Destroy();
    Step();
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
}

TEST_F(Singletons, PersistentFirstStaysAndSurvivesLoads) {
    engine::SceneManager::Register("Main", [](engine::Scene&) {
        GameObject* root = GameObject::Create("Root");
        // Created below a root on purpose: the check that it lands in the persistent scene then
        // also covers an object that starts out with a parent.
        GameObject::Create("RunManager", root)->AddComponent<RunManager>();
        GameObject::Create("Other");
    });
    engine::SceneManager::LoadAsync("Main");
    Step();
    RunManager* first = RunManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(engine::SceneManager::ActiveScene().FindRoot("Other")->ActiveInHierarchy())
        << "the roots after the one that moved away still come to life";
    EXPECT_EQ(&first->Owner().OwnerScene(), &engine::SceneManager::PersistentScene());

    engine::SceneManager::LoadAsync("Main");
    // Allows a second frame because the reloaded scene first creates its own RunManager, and that
    // copy's destruction must then be completed.
    Step(2);
    EXPECT_EQ(RunManager::Instance(), first);
    EXPECT_EQ(engine::SceneManager::PersistentScene().RootCount(), 1)
        << "the later copy destroyed its object";
    EXPECT_NE(engine::SceneManager::ActiveScene().FindRoot("Other"), nullptr);

    first->Owner().Destroy();
    Step();
    EXPECT_EQ(RunManager::Instance(), nullptr);
    auto* next = GameObject::Create("Again")->AddComponent<RunManager>();
    EXPECT_EQ(RunManager::Instance(), next) << "a new one takes over once the old one is gone";
}
