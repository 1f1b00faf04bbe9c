/*
 * Keeps a scene's roots as the children of one hidden top node, so every root query here reads
 * that node's child list, inactive roots included.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)), top_(new GameObject("", this)) {
    top_->isSceneRoot_ = true;
}

// Defaulted here, not in the header, because unique_ptr needs the complete GameObject to delete
// it.
Scene::~Scene() = default;

int Scene::RootCount() const {
    return top_->ChildCount();
}

GameObject* Scene::Root(int index) const {
    return top_->Child(index);
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (int i = 0; i < top_->ChildCount(); ++i)
        out.push_back(top_->Child(i));
    return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (int i = 0; i < top_->ChildCount(); ++i)
        if (top_->Child(i)->Name() == name) return top_->Child(i);
    return nullptr;
}

}  // namespace engine
