#pragma once

#include <span>
#include <string>
#include <vector>

#include "Core/RedDot/RedDotTreeNode.h"

namespace Core::RedDot {

using RedDotPath = std::vector<std::string>;

// The badge tree. Inner nodes are recomputed one level per frame (Update), so a leaf change reaches
// its top-level node after as many frames as it is deep.
class RedDotSystem {
public:
    static RedDotSystem& Instance();
    // Tests start from an empty tree.
    static void Reset();

    // Creates the path as needed and subscribes the listener to its last node; an empty listener
    // creates nothing and gives null.
    RedDotTreeNode* AddListener(const RedDotTreeNode::Listener& onChangeValue,
                                std::span<const std::string> path);
    void RemoveListener(const RedDotTreeNode::Listener& onChangeValue, std::span<const std::string> path);
    // The node at the path, null as soon as a name is missing; the empty path is the root.
    RedDotTreeNode* GetTreeNode(std::span<const std::string> path) const;
    // The node at the path takes the value; a path no badge has listened to yet has no node to set.
    void SetValue(std::span<const std::string> path, int value) const {
        if (RedDotTreeNode* node = GetTreeNode(path)) node->ChangeValue(value);
    }

    // One recomputation pass; the main-scene clock runs it once a frame.
    void Update();

    RedDotTreeNode& Root() { return root_; }

private:
    friend class RedDotTreeNode;
    RedDotSystem();
    void MarkDirty(RedDotTreeNode* node);

    RedDotTreeNode root_;
    std::vector<RedDotTreeNode*> dirtyNodes_;
    std::vector<RedDotTreeNode*> tempDirtyNodes_;
};

}  // namespace Core::RedDot
