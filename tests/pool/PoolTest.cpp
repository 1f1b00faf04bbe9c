/*
 * Exercises object pools: handing out copies, placing them, taking them back and finding the pool
 * of a template. The manager's arrays are filled while its host is inactive, and activating the
 * host builds the pools and makes them available to the static Find and Release. A copy is given
 * back simply by deactivating it. A pool acts as a queue that looks at its head alone, so its size
 * depends on the order in which copies come free.
 */
#include <gtest/gtest.h>

#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/scene/Template.h"
#include "engine_scene/SceneTestSupport.h"

using engine::GameObject;
using engine::Template;
using engine::Vec3;
using SystemModule::PoolSystem::Pool;
using SystemModule::PoolSystem::PoolManager;

class Pools : public SceneTest {
protected:
    // The scale of 2 differs from the usual 1, so the placement test can tell a copy that kept its
    // template's scale from one that was reset.
    const Template& spark = Template::Register("Effect/Spark", [](GameObject& o) {
        o.SetLocalScale({2, 2, 2});
    });
    const Template& coin = Template::Register("Item/Coin", [](GameObject&) {});

    PoolManager* MakeManager(int sparks = 3) {
        GameObject* host = GameObject::Create("PoolManager");
        host->SetActive(false);  // fill the arrays before it comes to life, as a scene does
        auto* m = host->AddComponent<PoolManager>();
        m->effects = {Pool(&spark, sparks)};
        m->items = {Pool(&coin, 1)};
        host->SetActive(true);
        return m;
    }
    void TearDown() override {
        // The scene goes first because its pools hold pointers to the templates that Reset then
        // drops.
        SceneTest::TearDown();
        Template::Reset();
    }
};

TEST_F(Pools, ReusesTheHeadWhenFreeAndGrowsWhenItIsNot) {
    MakeManager(3);
    Pool& pool = *PoolManager::Find(spark);
    ASSERT_EQ(pool.RuntimeSize(), 3);

    GameObject* a = PoolManager::Release(spark);
    GameObject* b = PoolManager::Release(spark);
    GameObject* c = PoolManager::Release(spark);
    // The queue is a, b, c with a at its head. Since a is still active, the pool makes a fourth
    // copy and appends it.
    GameObject* d = PoolManager::Release(spark);  // all three in use
    EXPECT_EQ(pool.RuntimeSize(), 4);
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf() && c->ActiveSelf() && d->ActiveSelf());
    EXPECT_NE(d, a);

    a->SetActive(false);
    // Handing out a moves it to the back, so the queue becomes b, c, d, a.
    EXPECT_EQ(PoolManager::Release(spark), a) << "the oldest copy, once free, is handed out again";

    c->SetActive(false);  // the head (b) is still in use
    // Free copy c is passed over because b, ahead of it, is busy. A fifth copy is made instead of
    // searching the queue.
    GameObject* e = PoolManager::Release(spark);
    EXPECT_NE(e, c);
    EXPECT_EQ(pool.RuntimeSize(), 5);
    // The container is named after the last part of the template's path, so "Effect/Spark" gives
    // "Pool:Spark".
    EXPECT_EQ(a->Parent()->Name(), "Pool:Spark");
}

TEST_F(Pools, SixReleaseFormsPlaceTheCopy) {
    MakeManager(1);
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetLocalPosition({10, 0, 0});
    auto release = [&](int form) -> GameObject* {
        GameObject* o = nullptr;
        switch (form) {
            case 0:
                o = PoolManager::Release(spark);
                break;
            case 1:
                o = PoolManager::Release(spark, enemy);
                break;
            case 2:
                o = PoolManager::Release(spark, enemy, Vec3{1, 1, 0});
                break;
            case 3:
                o = PoolManager::Release(spark, Vec3{5, 6, 0});
                break;
            case 4:
                o = PoolManager::Release(spark, Vec3{5, 6, 0}, 90);
                break;
            default:
                o = PoolManager::Release(spark, Vec3{5, 6, 0}, 90, Vec3{3, 3, 1});
                break;
        }
        return o;
    };
    struct Expect {
        bool underEnemy;
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    // One row per form, in the order of the switch. With a parent, the vector is an offset: the
    // enemy at x 10 plus {1, 1, 0} gives {11, 1, 0}. Without one it is the position itself.
    // Rotation and scale that are not passed stay as the template has them.
    const Expect expected[] = {
        {false, {0, 0, 0}, 0, {2, 2, 2}},  {true, {10, 0, 0}, 0, {2, 2, 2}},
        {true, {11, 1, 0}, 0, {2, 2, 2}},  {false, {5, 6, 0}, 0, {2, 2, 2}},
        {false, {5, 6, 0}, 90, {2, 2, 2}}, {false, {5, 6, 0}, 90, {3, 3, 1}},
    };
    for (int form = 0; form < 6; ++form) {
        SCOPED_TRACE(form);
        GameObject* o = release(form);
        const Expect& x = expected[form];
        // Rows without a parent check placement alone and make no claim about who the parent is.
        if (x.underEnemy) {
            EXPECT_EQ(o->Parent(), enemy);
        }
        const Vec3 p = o->Position();
        EXPECT_NEAR(p.x, x.position.x, 1e-4);
        EXPECT_NEAR(p.y, x.position.y, 1e-4);
        EXPECT_NEAR(o->Rotation(), x.rotation, 1e-4);
        EXPECT_EQ(o->LocalScale(), x.scale);
        // Give it back at a neutral place for the next form.
        o->SetParent(nullptr, false);
        o->SetLocalPosition({});
        o->SetLocalRotation(0);
        o->SetLocalScale({2, 2, 2});
        // With one copy in the pool, the next form receives this same object, so any rotation,
        // scale or parent left on it would show up in that form's result.
        o->SetActive(false);
    }
}

TEST_F(Pools, CopyDestroyedWithItsParentLeavesThePool) {
    MakeManager(1);
    GameObject* enemy = GameObject::Create("Enemy");
    GameObject* a = PoolManager::Release(spark, enemy);
    a->SetActive(false);
    // Destruction finishes during the next Step. Until then a is inactive and still at the head of
    // the queue, so the pool must recognise that it is on its way out.
    enemy->Destroy();
    GameObject* b = PoolManager::Release(spark);
    EXPECT_NE(b, a) << "the copy going with its parent is not handed out";
    Step();
    // Once a is gone, the replacement b is the single copy left.
    EXPECT_EQ(PoolManager::Find(spark)->RuntimeSize(), 1);
    b->SetActive(false);
    EXPECT_EQ(PoolManager::Release(spark), b);
}

TEST_F(Pools, RegistryBelongsToItsScene) {
    engine::SceneManager::Register("Main", [this](engine::Scene&) { MakeManager(2); });
    engine::SceneManager::LoadAsync("Main");
    Step();
    GameObject* first = PoolManager::Release(spark);
    // Loads the same scene again, which builds a second manager for the same template while the
    // first one goes away with its scene.
    engine::SceneManager::LoadAsync("Main");
    Step();
    GameObject* second = PoolManager::Release(spark);
    // The path runs from the copy to its pool container, then to the manager, whose scene must be
    // the loaded one.
    EXPECT_EQ(second->Parent()->Parent()->OwnerScene().Name(), "Main");
    EXPECT_EQ(PoolManager::Find(spark)->RuntimeSize(), 2) << "the new scene's own pool";
    (void)first;

    PoolManager::Find(spark);
    engine::SceneManager::ActiveScene().FindRoot("PoolManager")->Destroy();
    Step();
    // Without a manager, Release throws for a template that worked a moment ago. It does not
    // return null.
    EXPECT_THROW(PoolManager::Release(spark), std::out_of_range);
}

TEST_F(Pools, TemplateListedTwiceStopsTheSetUp) {
    GameObject* host = GameObject::Create("PoolManager");
    host->SetActive(false);
    auto* m = host->AddComponent<PoolManager>();
    m->effects = {Pool(&spark, 1)};
    // Lists spark a second time in another array. The first pool stays usable, but set-up ends at
    // the repeat and coin is left without a pool.
    m->chests = {Pool(&spark, 1)};
    m->items = {Pool(&coin, 1)};
    host->SetActive(true);
    EXPECT_NE(PoolManager::Find(spark), nullptr);
    EXPECT_THROW(PoolManager::Release(coin), std::out_of_range)
        << "pools after the second listing are not made";
    EXPECT_THROW(PoolManager::Release(Template::Register("Other", [](GameObject&) {})), std::out_of_range);
}

TEST_F(Pools, AddressablePoolsLookUpTheirTemplate) {
    GameObject* host = GameObject::Create("PoolManager");
    host->SetActive(false);
    auto* m = host->AddComponent<PoolManager>();
    // Refers to the template by its registered name, so that name must be registered before the
    // host is activated. The fixture does this for "Item/Coin".
    m->addressablePool = {{"Item/Coin", 2}};
    host->SetActive(true);
    ASSERT_NE(PoolManager::Find(coin), nullptr);
    EXPECT_EQ(PoolManager::Find(coin)->RuntimeSize(), 2);
}
