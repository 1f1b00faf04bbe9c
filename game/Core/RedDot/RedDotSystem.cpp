/*
 * Owns the badge tree and carries changes upward through it. A node that changes has its parent
 * queued by MarkDirty, and the next Update sets each queued node to the sum of its children, which
 * in turn queues the parent above for the following pass.
 */
#include "Core/RedDot/RedDotSystem.h"

#include <algorithm>
#include <memory>

namespace Core::RedDot {

namespace {
constexpr const char* kRootName = "Root";
// Held by pointer so Reset can destroy the tree and the next Instance call build a new one.
// References and node pointers taken before a Reset are dangling afterwards.
std::unique_ptr<RedDotSystem>& Slot() {
    static std::unique_ptr<RedDotSystem> instance;
    return instance;
}
}  // namespace

RedDotSystem::RedDotSystem() : root_(kRootName, nullptr, this) {}

RedDotSystem& RedDotSystem::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new RedDotSystem());
    return *slot;
}

void RedDotSystem::Reset() {
    Slot().reset();
}

RedDotTreeNode* RedDotSystem::AddListener(const RedDotTreeNode::Listener& onChangeValue,
                                          std::span<const std::string> path) {
    if (!onChangeValue) return nullptr;
    RedDotTreeNode* node = &root_;
    for (const std::string& name : path)
        node = node->GetOrAddChild(name);
    node->OnValueChanged().Add(onChangeValue);
    return node;
}

void RedDotSystem::RemoveListener(const RedDotTreeNode::Listener& onChangeValue,
                                  std::span<const std::string> path) {
    if (!onChangeValue) return;
    if (RedDotTreeNode* node = GetTreeNode(path)) node->OnValueChanged().Remove(onChangeValue);
}

RedDotTreeNode* RedDotSystem::GetTreeNode(std::span<const std::string> path) const {
    const RedDotTreeNode* node = &root_;
    for (const std::string& name : path) {
        node = node->GetChild(name);
        if (!node) return nullptr;
    }
    return const_cast<RedDotTreeNode*>(node);
}

void RedDotSystem::MarkDirty(RedDotTreeNode* node) {
    // Matched by name, as the tree always has: a node called "Root" is never recomputed.
    if (!node || node->Name() == kRootName) return;
    // A node is queued once however many children change: five skills changing in one frame cost
    // SkillTab a single sum.
    if (std::find(dirtyNodes_.begin(), dirtyNodes_.end(), node) != dirtyNodes_.end()) return;
    dirtyNodes_.push_back(node);
}

void RedDotSystem::Update() {
    if (dirtyNodes_.empty()) return;
    tempDirtyNodes_.clear();
    // Changing a node below queues its parent in dirtyNodes_. Looping over that same vector could
    // invalidate the iteration as it grows, and would carry a change up several levels in one
    // pass.
    tempDirtyNodes_.swap(dirtyNodes_);
    for (RedDotTreeNode* node : tempDirtyNodes_) {
        if (!node->HasChildren()) continue;
        node->ActuallyChangeValue(node->ChildrenSum());
    }
}

}  // namespace Core::RedDot
