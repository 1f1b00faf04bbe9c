/*
 * Checks a tree of counters whose leaves are set directly and whose inner nodes are summed from
 * their children. ChangeValue on a leaf notifies its listeners at once and marks the parent dirty;
 * Update then recomputes dirty nodes, one level per call, and notifies theirs. The tree is a
 * single shared instance, so the fixture resets it before and after each test. A path has to be
 * created by adding a listener or a child before GetTreeNode can find it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Core/RedDot/RedDotSystem.h"

using Core::RedDot::RedDotPath;
using Core::RedDot::RedDotSystem;
using Core::RedDot::RedDotTreeNode;

namespace {

// Records each value it is called with, so the vector shows the number of calls as well as their
// values. Listener() binds the object's address: two calls on one Badge name the same listener,
// which removal depends on, and the Badge must outlive any notification.
struct Badge {
    std::vector<int> seen;
    void Show(int value) { seen.push_back(value); }
    RedDotTreeNode::Listener Listener() { return RedDotTreeNode::Listener(this, &Badge::Show); }
};

class RedDotTest : public ::testing::Test {
protected:
    void TearDown() override { RedDotSystem::Reset(); }
    // The comma expression resets first and takes the reference afterwards, so it refers to the
    // tree as it stands after the reset.
    RedDotSystem& tree = (RedDotSystem::Reset(), RedDotSystem::Instance());
    Badge spare;
};

const RedDotPath kEquip0{"EnhanceTab", "Equip0"};
const RedDotPath kEquip1{"EnhanceTab", "Equip1"};
const RedDotPath kEnhanceTab{"EnhanceTab"};

TEST_F(RedDotTest, FirstChangeNotifiesEvenWithoutADifference) {
    Badge leaf;
    RedDotTreeNode* node = tree.AddListener(leaf.Listener(), kEquip0);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(leaf.seen.empty());  // subscribing does not call

    node->ChangeValue(0);
    EXPECT_EQ(leaf.seen, std::vector<int>{0});
    node->ChangeValue(0);
    EXPECT_EQ(leaf.seen, std::vector<int>{0});

    // The parent was marked dirty by the first change: its own first recomputation notifies too.
    Badge tab;
    tree.AddListener(tab.Listener(), kEnhanceTab);
    tree.Update();
    EXPECT_EQ(tab.seen, std::vector<int>{0});
}

TEST_F(RedDotTest, SiblingsChangedBetweenPassesCostOneRecomputation) {
    Badge tab;
    tree.AddListener(tab.Listener(), kEnhanceTab);
    tree.AddListener(spare.Listener(), kEquip0);  // paths exist once a listener was added
    tree.AddListener(spare.Listener(), kEquip1);
    // Both leaves change before the pass, so the tab hears 2 once and not 1 followed by 2. The
    // second Update finds nothing dirty and stays silent.
    tree.GetTreeNode(kEquip0)->ChangeValue(1);
    tree.GetTreeNode(kEquip1)->ChangeValue(1);
    EXPECT_TRUE(tab.seen.empty());
    tree.Update();
    EXPECT_EQ(tab.seen, std::vector<int>{2});
    EXPECT_EQ(tree.GetTreeNode(kEnhanceTab)->Value(), 2);
    tree.Update();
    EXPECT_EQ(tab.seen, std::vector<int>{2});
}

TEST_F(RedDotTest, SumsClimbOneLevelPerPass) {
    const RedDotPath quest{"QuestBtn", "DailyTab", "101"};
    Badge top;
    tree.AddListener(top.Listener(), RedDotPath{"QuestBtn"});
    tree.AddListener(spare.Listener(), quest);
    tree.GetTreeNode(quest)->ChangeValue(1);

    // The first pass brings the leaf's 1 to DailyTab, and only the second brings it to QuestBtn.
    tree.Update();
    EXPECT_EQ(tree.GetTreeNode(RedDotPath{"QuestBtn", "DailyTab"})->Value(), 1);
    EXPECT_TRUE(top.seen.empty());
    tree.Update();
    EXPECT_EQ(top.seen, std::vector<int>{1});
    EXPECT_EQ(tree.Root().Value(), 0);  // the root is never recomputed
}

TEST_F(RedDotTest, InnerNodesIgnoreDirectChanges) {
    tree.AddListener(spare.Listener(), kEquip0);
    // A node with children takes its value from them, so the 5 is dropped.
    tree.GetTreeNode(kEnhanceTab)->ChangeValue(5);
    EXPECT_EQ(tree.GetTreeNode(kEnhanceTab)->Value(), 0);
}

TEST_F(RedDotTest, EmptyListenerCreatesNothing) {
    // The empty listener is turned down before the path is built, so not even the parent node
    // exists afterwards.
    EXPECT_EQ(tree.AddListener(RedDotTreeNode::Listener(), kEquip0), nullptr);
    EXPECT_EQ(tree.GetTreeNode(kEnhanceTab), nullptr);
    EXPECT_EQ(tree.GetTreeNode(RedDotPath{}), &tree.Root());
}

TEST_F(RedDotTest, RemovedListenerIsNotCalled) {
    Badge leaf;
    RedDotTreeNode* node = tree.AddListener(leaf.Listener(), kEquip0);
    tree.RemoveListener(leaf.Listener(), kEquip0);
    // Removing from a path that was never created must pass quietly.
    tree.RemoveListener(leaf.Listener(), RedDotPath{"Nowhere"});
    node->ChangeValue(1);
    EXPECT_TRUE(leaf.seen.empty());
}

TEST_F(RedDotTest, NodeNamedRootIsNeverRecomputed) {
    // The exception goes by the node's name, not its place: this "Root" lies below SkillTab and
    // still stays at 0 after two passes, although its leaf holds 1.
    const RedDotPath leafUnderRoot{"SkillTab", "Root", "Leaf"};
    tree.AddListener(spare.Listener(), leafUnderRoot);
    tree.GetTreeNode(leafUnderRoot)->ChangeValue(1);
    tree.Update();
    tree.Update();
    EXPECT_EQ(tree.GetTreeNode(RedDotPath{"SkillTab", "Root"})->Value(), 0);
}

TEST_F(RedDotTest, DuplicateChildIsRefused) {
    RedDotTreeNode* tab = tree.Root().AddChild("EnhanceTab");
    try {
        tab->Parent()->AddChild("EnhanceTab");
        FAIL() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "添加子节点失败，不允许重复添加:EnhanceTab");
    }
    // GetOrAddChild is the call for a name that may exist already; it hands back the same node.
    EXPECT_EQ(tree.Root().GetOrAddChild("EnhanceTab"), tab);
}

}  // namespace
