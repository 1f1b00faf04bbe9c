/*
 * Holds one badge's value, its listeners and its children, which it owns. A change is stored, told
 * to the listeners and then reported to the system, so the parent is summed in a later pass and
 * not at once.
 */
#include "Core/RedDot/RedDotTreeNode.h"

#include <stdexcept>

#include "Core/RedDot/RedDotSystem.h"

namespace Core::RedDot {

RedDotTreeNode::RedDotTreeNode(std::string name, RedDotTreeNode* parent, RedDotSystem* system)
    : name_(std::move(name)), parent_(parent), system_(system) {}

void RedDotTreeNode::ChangeValue(int newValue) {
    // A value set on a node with children is silently dropped, as the next sum would overwrite it.
    if (HasChildren()) return;
    ActuallyChangeValue(newValue);
}

void RedDotTreeNode::ActuallyChangeValue(int newValue) {
    // The first change always notifies, so a badge drawn before any value learns its state.
    if (!isFirstChange_ && newValue == value_) return;
    isFirstChange_ = false;
    // Stored before the listeners run, so one that reads Value() sees the new number.
    value_ = newValue;
    onValueChanged_.Invoke(newValue);
    if (system_) system_->MarkDirty(parent_);
}

// Needs children_ to exist; Update checks HasChildren before calling. Children of 1, 0 and 2 give
// 3.
int RedDotTreeNode::ChildrenSum() const {
    int sum = 0;
    for (const auto& [name, child] : *children_)
        sum += child->value_;
    return sum;
}

RedDotTreeNode* RedDotTreeNode::GetChild(std::string_view name) const {
    if (!children_) return nullptr;
    // The map's std::less<> comparator allows lookup by string_view without building a string.
    auto it = children_->find(name);
    return it == children_->end() ? nullptr : it->second.get();
}

RedDotTreeNode* RedDotTreeNode::GetOrAddChild(std::string_view name) {
    if (RedDotTreeNode* child = GetChild(name)) return child;
    return AddChild(name);
}

RedDotTreeNode* RedDotTreeNode::AddChild(std::string_view name) {
    if (!children_)
        children_ = std::make_unique<std::map<std::string, std::unique_ptr<RedDotTreeNode>, std::less<>>>();
    if (children_->contains(name))
        throw std::invalid_argument("添加子节点失败，不允许重复添加:" + std::string(name));
    auto child = std::make_unique<RedDotTreeNode>(std::string(name), this, system_);
    // Taken before the move empties child. The pointer stays valid as the map grows, because the
    // map holds the node through a unique_ptr.
    RedDotTreeNode* raw = child.get();
    children_->emplace(std::string(name), std::move(child));
    return raw;
}

}  // namespace Core::RedDot
