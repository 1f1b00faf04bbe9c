/*
 * Pins down the order of component callbacks and the effect of activation, enabling and
 * destruction on them. Recorder components write entries such as "a:update" into a shared log,
 * which the tests clear between phases and compare as a whole, so a callback too many fails as
 * surely as a missing one. Creating and enabling happen inside AddComponent on an active object,
 * while start waits for the first frame.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

using engine::GameObject;
using Log = std::vector<std::string>;

class Lifecycle : public SceneTest {};

TEST_F(Lifecycle, CallbacksRunInEngineOrderAcrossEnableDisableDestroy) {
    // With a fixed step as long as a frame, each frame holds one fixed update and the log can be
    // predicted.
    engine::Time::SetFixedDeltaTime(1.f / 60);
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Log{"a:create", "a:enable"}));
    log.clear();

    Step();
    EXPECT_EQ(log, (Log{"a:start", "a:fixed", "a:update", "a:late"}));
    log.clear();

    go->SetActive(false);
    Step();
    go->SetActive(true);
    // Nothing is logged for the frame stepped while inactive, and coming back gives no second
    // create.
    EXPECT_EQ(log, (Log{"a:disable", "a:enable"}));
    log.clear();

    // Destroyed from inside a frame: the frame's updates still reach it, then it goes.
    struct Killer : engine::Component {
        engine::GameObject* victim;
        explicit Killer(engine::GameObject* v) : victim(v) {}
        void OnUpdate() override { victim->Destroy(); }
    };
    GameObject::Create("K")->AddComponent<Killer>(go);
    // The log ends without a:late, because the destroy came during the update phase. Only one step
    // is taken: Killer keeps a plain pointer and would call Destroy on it again in the next frame.
    Step();
    EXPECT_EQ(log, (Log{"a:fixed", "a:update", "a:disable", "a:destroy"}));
}

TEST_F(Lifecycle, InactiveObjectCreatesItsComponentsOnlyWhenFirstActivated) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>(log, "c");
    Step();
    EXPECT_TRUE(log.empty());
    // The child's own flag stays true under an inactive parent; only the state in the hierarchy
    // turns false, and that is what holds its callbacks back.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c:create", "c:enable"}));

    // Destroying an object that never came to life gives no callbacks.
    log.clear();
    GameObject* sleeper = GameObject::Create("S", parent);
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>(log, "s");
    sleeper->Destroy();
    Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:destroy"), 0);
}

TEST_F(Lifecycle, DisabledComponentKeepsStartUntilEnabled) {
    GameObject* go = GameObject::Create();
    auto* r = go->AddComponent<Recorder>(log, "r");
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(log, (Log{"r:create", "r:enable", "r:disable"}));
    log.clear();
    // The frame passed while disabled didn't use up the start, so it comes now, after the enable
    // and before the first update.
    r->SetEnabled(true);
    engine::Time::SetFixedDeltaTime(10);  // no fixed step this frame
    Step();
    EXPECT_EQ(log, (Log{"r:enable", "r:start", "r:update", "r:late"}));
}

TEST_F(Lifecycle, DestroyingParentTakesChildrenAndClearsRefs) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    parent->AddComponent<Recorder>(log, "p");
    child->AddComponent<Recorder>(log, "c");
    engine::Ref<GameObject> childRef(child);
    engine::Ref<Recorder> compRef(child->GetComponent<Recorder>());
    log.clear();
    parent->Destroy();
    // Destroy only marks the objects; flushing carries it out without a frame, so no update
    // entries get into the log.
    engine::SceneManager::FlushDestroyed();
    // The whole tree is disabled first, parent before child, and only then destroyed in the same
    // order.
    EXPECT_EQ(log, (Log{"p:disable", "c:disable", "p:destroy", "c:destroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(engine::SceneManager::ActiveScene().RootCount(), 0);
}

// A component that switches its own object off in OnEnable must not see callbacks afterwards.
class SwitchOffOnEnable : public engine::Component {
public:
    int enables = 0, disables = 0;

protected:
    void OnEnable() override {
        ++enables;
        Owner().SetActive(false);
    }
    void OnDisable() override { ++disables; }
};

TEST_F(Lifecycle, ReentrantDeactivationInsideEnable) {
    GameObject* go = GameObject::Create();
    // The whole sequence runs inside AddComponent: OnEnable switches the object off, which calls
    // OnDisable once before the call returns.
    auto* c = go->AddComponent<SwitchOffOnEnable>();
    GameObject* child = GameObject::Create("child", go);
    EXPECT_EQ(c->enables, 1);
    EXPECT_EQ(c->disables, 1);
    EXPECT_FALSE(go->ActiveInHierarchy());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(engine::SceneManager::LiveComponentCount(), 0);
}

TEST_F(Lifecycle, ComponentLookupOnSelfParentsAndChildren) {
    struct Marker : engine::Component {};
    struct Other : engine::Component {};
    GameObject* root = GameObject::Create("Root");
    auto* m = root->AddComponent<Marker>();
    GameObject* mid = GameObject::Create("Mid", root);
    GameObject* leaf = GameObject::Create("Leaf", mid);
    auto* o = leaf->AddComponent<Other>();

    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), o);
    EXPECT_EQ(root->GetComponent<Other>(), nullptr);
    EXPECT_EQ(root->Find("Mid/Leaf"), leaf);
    // Find takes a path from the object's direct children, so a grandchild's bare name isn't
    // found.
    EXPECT_EQ(root->Find("Leaf"), nullptr);

    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    // Passing true includes inactive objects, which the lookup otherwise skips.
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), o);
    EXPECT_EQ(root->Find("Mid/Leaf"), leaf) << "find sees inactive objects";
}
