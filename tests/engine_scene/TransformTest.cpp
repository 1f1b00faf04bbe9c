/*
 * Checks how position, rotation and scale combine down the object tree, and how changing the
 * parent or the sibling order affects them. Expected values are worked out by hand from small
 * whole numbers.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

using engine::GameObject;
using engine::Vec3;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

class Transform : public SceneTest {};

TEST_F(Transform, WorldPlacementFollowsParents) {
    GameObject* parent = GameObject::Create("P");
    parent->SetLocalPosition({10, 0, 1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", parent);
    child->SetLocalPosition({1, 0, 0});
    // Scaling (1, 0) by 2 and turning it 90 degrees gives (0, 2); adding the parent's (10, 0)
    // gives (10, 2).
    ExpectNear(child->Position(), {10, 2, 1});
    EXPECT_FLOAT_EQ(child->Rotation(), 90);
    ExpectNear(child->LossyScale(), {2, 2, 1});

    parent->SetLocalPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 2, 0});  // a moved parent moves the cached child

    child->SetPosition({4, 4, 0});
    // The way back: (4, 4) turned by -90 degrees is (4, -4), and halved (2, -2).
    ExpectNear(child->LocalPosition(), {2, -2, 0});
    ExpectNear(child->Position(), {4, 4, 0});
}

TEST_F(Transform, ReparentKeepsWorldOrLocalPlacement) {
    GameObject* a = GameObject::Create("A");
    a->SetLocalPosition({5, 5, 0});
    GameObject* b = GameObject::Create("B");
    b->SetLocalPosition({1, 2, 0});

    b->SetParent(a);
    ExpectNear(b->Position(), {1, 2, 0});
    // The world place is kept by default, so the local one becomes 1 - 5 and 2 - 5.
    ExpectNear(b->LocalPosition(), {-4, -3, 0});

    // With false the local numbers are kept instead, and without a parent they become the world
    // position.
    b->SetParent(nullptr, false);
    ExpectNear(b->Position(), {-4, -3, 0});
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_THROW(a->SetParent(a), std::invalid_argument);
}

TEST_F(Transform, SiblingOrder) {
    GameObject* p = GameObject::Create("P");
    GameObject* x = GameObject::Create("x", p);
    GameObject* y = GameObject::Create("y", p);
    GameObject* z = GameObject::Create("z", p);
    z->SetAsFirstSibling();
    EXPECT_EQ(p->Child(0), z);
    EXPECT_EQ(p->Child(1), x);
    // The order goes from z, x, y to z, y, x.
    x->SetAsLastSibling();
    EXPECT_EQ(x->SiblingIndex(), 2);
    EXPECT_EQ(y->SiblingIndex(), 1);
}
