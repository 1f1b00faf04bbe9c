#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Core/EventSystem/GameEvent.h"

namespace Core::RedDot {

class RedDotSystem;

// One badge node: a leaf holds the value game logic set, an inner node the sum of its children.
class RedDotTreeNode {
public:
    using Listener = EventSystem::Callback<int>;

    RedDotTreeNode(std::string name, RedDotTreeNode* parent, RedDotSystem* system);
    RedDotTreeNode(const RedDotTreeNode&) = delete;
    RedDotTreeNode& operator=(const RedDotTreeNode&) = delete;

    const std::string& Name() const { return name_; }
    int Value() const { return value_; }
    RedDotTreeNode* Parent() const { return parent_; }
    bool HasChildren() const { return children_ && !children_->empty(); }
    // Children by name; null until the first child is added.
    const std::map<std::string, std::unique_ptr<RedDotTreeNode>, std::less<>>* Children() const {
        return children_.get();
    }

    EventSystem::GameEvent<int>& OnValueChanged() { return onValueChanged_; }

    // Sets a leaf; a node with children keeps the sum of them.
    void ChangeValue(int newValue);

    RedDotTreeNode* GetChild(std::string_view name) const;
    RedDotTreeNode* GetOrAddChild(std::string_view name);
    // Throws std::invalid_argument when a child of that name exists.
    RedDotTreeNode* AddChild(std::string_view name);

private:
    friend class RedDotSystem;
    void ActuallyChangeValue(int newValue);
    int ChildrenSum() const;

    std::string name_;
    int value_ = 0;
    RedDotTreeNode* parent_;
    RedDotSystem* system_;
    std::unique_ptr<std::map<std::string, std::unique_ptr<RedDotTreeNode>, std::less<>>> children_;
    EventSystem::GameEvent<int> onValueChanged_;
    bool isFirstChange_ = true;
};

}  // namespace Core::RedDot
