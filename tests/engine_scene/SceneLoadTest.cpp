/*
 * Checks how scenes are swapped and how objects are built from templates, mostly by reading the
 * order of component callbacks in the fixture's log. The fixture registers two scene builders; a
 * test asks for one by name and then steps frames, since the swap happens during a step and not in
 * the LoadAsync call. Templates follow a similar idea: a builder fills the object first, and its
 * components wake afterwards.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/Template.h"

using engine::GameObject;
using engine::SceneManager;
using Log = std::vector<std::string>;

class SceneLoad : public SceneTest {
protected:
    void SetUp() override {
        // The builder captures the fixture, so it may only run while this test's log is alive.
        SceneManager::Register("Title", [this](engine::Scene&) {
            GameObject::Create("Old")->AddComponent<Recorder>(log, "old");
        });
        SceneManager::Register("Main", [this](engine::Scene&) {
            GameObject* root = GameObject::Create("Root");
            root->AddComponent<Recorder>(log, "root");
            GameObject::Create("Child", root)->AddComponent<Recorder>(log, "child");
        });
    }
    void TearDown() override {
        engine::Template::Reset();
        // This override replaces the base version, so the engine is reset only because of this
        // call.
        SceneTest::TearDown();
    }
};

TEST_F(SceneLoad, ActivationHeldBackUntilAllowed) {
    SceneManager::LoadAsync("Title");
    Step();
    ASSERT_EQ(SceneManager::ActiveScene().Name(), "Title");
    log.clear();

    auto op = SceneManager::LoadAsync("Main");
    // Has to be set before the next step: one step is enough to finish a load that is not held, as
    // with Title above.
    op->SetAllowActivation(false);
    bool completed = false, oldOwnerCalled = false;
    op->OnCompleted([&] { completed = true; });
    // This callback is tied to an object of the outgoing scene and is dropped with it, while the
    // one without an owner still runs.
    op->OnCompleted(*SceneManager::ActiveScene().FindRoot("Old"), [&] { oldOwnerCalled = true; });
    EXPECT_EQ(op->Progress(), 0.f);
    Step(3);
    // A scene that is built but waiting reports 0.9; 1 is reached only by activation.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Title");
    // Built but held: the new objects have had no callbacks; the old scene still updates.
    EXPECT_EQ(std::count(log.begin(), log.end(), "root:create"), 0);
    EXPECT_GT(std::count(log.begin(), log.end(), "old:update"), 0);

    log.clear();
    op->SetAllowActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FALSE(oldOwnerCalled) << "its owner went with the old scene";
    EXPECT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Main");
    // The old scene is fully taken down before the new one wakes, and parents wake before
    // children. Only the last six entries count, as updates of the old scene may come before them.
    const Log tail(log.end() - 6, log.end());
    EXPECT_EQ(tail, (Log{"old:disable", "old:destroy", "root:create", "root:enable", "child:create",
                         "child:enable"}));
    EXPECT_EQ(SceneManager::ActiveScene().FindRoot("Old"), nullptr);
}

TEST_F(SceneLoad, KeptObjectsSurviveLoadsAndUnknownScenesFail) {
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* child = GameObject::Create("KeeperChild", keeper);
    child->AddComponent<Recorder>(log, "keep");
    SceneManager::KeepAcrossLoads(*child);  // takes its root along
    SceneManager::LoadAsync("Main");
    Step();
    SceneManager::LoadAsync("Title");
    Step();
    // Only the child was passed to KeepAcrossLoads, yet its root has moved to the persistent
    // scene.
    EXPECT_EQ(&keeper->OwnerScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(std::count(log.begin(), log.end(), "keep:destroy"), 0);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_THROW(SceneManager::LoadAsync("Nowhere"), std::out_of_range);
}

// Reads a field that the template sets after adding the component.
class Configured : public engine::Component {
public:
    int value = 0;
    // Stays at -1 if OnCreate never ran, which tells that apart from reading the default 0.
    int seenAtCreate = -1;
    bool siblingSeen = false;

protected:
    void OnCreate() override {
        seenAtCreate = value;
        // The builder adds Part after this component, so finding it shows that OnCreate waited for
        // the whole builder.
        siblingSeen = Owner().Find("Part") != nullptr;
    }
};

TEST_F(SceneLoad, TemplateCopiesComeToLifeOnceBuiltAndPlaced) {
    const auto& t = engine::Template::Register("Effects/Spark", [](GameObject& o) {
        o.AddComponent<Configured>()->value = 7;
        GameObject::Create("Part", &o)->SetLocalPosition({1, 0, 0});
    });
    GameObject* parent = GameObject::Create("Parent");
    parent->SetLocalPosition({10, 0, 0});
    // The position is in world space even with a parent: the copy lands at x = 3 under a parent at
    // 10, and Part, 1 further along, at 4.
    GameObject* copy = engine::Instantiate(t, {3, 4, 0}, 0, parent);
    EXPECT_EQ(copy->Name(), "Spark");
    EXPECT_EQ(copy->Parent(), parent);
    auto* c = copy->GetComponent<Configured>();
    EXPECT_EQ(c->seenAtCreate, 7);
    EXPECT_TRUE(c->siblingSeen);
    EXPECT_FLOAT_EQ(copy->Position().x, 3);
    EXPECT_FLOAT_EQ(copy->Find("Part")->Position().x, 4);
    EXPECT_EQ(&engine::Template::Get("Effects/Spark"), &t);
    EXPECT_THROW(engine::Template::Get("Effects/None"), std::out_of_range);
}

TEST_F(SceneLoad, FailedTemplateBuildLeavesNothingBehind) {
    const auto& t = engine::Template::Register("Broken", [](GameObject& o) {
        o.AddComponent<Configured>();
        throw std::runtime_error("bad template");
    });
    EXPECT_THROW(engine::Instantiate(t), std::runtime_error);
    // The component was already added when the builder threw, so both zeros show that the
    // half-built object was removed.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
    EXPECT_EQ(SceneManager::LiveComponentCount(), 0);
}
