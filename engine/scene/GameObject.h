#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class Scene;
struct SceneRuntime;

// A node of a scene: name, tag, active flag, placement (position, z rotation in degrees, scale) relative
// to its parent, ordered children and components. Objects are owned by their scene (roots) or parent;
// hold a Ref<GameObject> to keep a handle that outlives them safely.
//
// Callbacks run only on objects that are active in the hierarchy: their own flag and every ancestor's on.
class GameObject final : public Object {
public:
    // A new object, as the last child of parent, or as a root of the active scene when parent is null.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Own flag, and the effective one (own flag and every ancestor's).
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene& OwnerScene() const { return *scene_; }
    // Null for a root object.
    GameObject* Parent() const;
    // keepWorld: the world placement stays and the local one is recomputed; otherwise the local one stays.
    void SetParent(GameObject* parent, bool keepWorld = true);
    bool IsChildOf(const GameObject& ancestor) const;
    GameObject& Root();

    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A descendant by name or by a path of names ("Body/Aura"); inactive ones included.
    GameObject* Find(std::string_view path) const;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    float Rotation() const;
    void SetRotation(float degrees);
    // The product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vec3 LossyScale() const;
    const Affine2D& WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Constructs T on this object (T's constructor may already use Owner()); its created and enabled
    // callbacks run at once when the object is live.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then each ancestor; only objects active in the hierarchy unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // Self first, then the descendants depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Destroys this object, its children and components at the next safe point.
    void Destroy() override;

private:
    friend class Component;
    friend class Scene;
    friend struct SceneRuntime;
    friend class SceneManager;

    GameObject(std::string name, Scene* scene);
    static GameObject* MakeChild(std::string name, GameObject& parent);
    Component* AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<GameObject> child, size_t index);
    void SetSceneRecursive(Scene* scene);
    void RefreshActive();
    bool WantsActive() const;
    void MarkDirty();
    template <class T, class Fn>
    void ForEachInChildren(bool includeInactive, Fn&& fn) const;

    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // True on a scene's hidden top node and on a template copy being built: callbacks wait.
    bool holding_ = false;
    bool isSceneRoot_ = false;

    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
    mutable Affine2D world_;
    mutable float worldZ_ = 0;
    mutable bool worldDirty_ = true;

    // Set while AddComponent constructs a component, so its constructor knows its owner.
    static GameObject* constructing_;
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    GameObject* outer = constructing_;
    constructing_ = this;
    std::unique_ptr<T> made;
    try {
        made = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        constructing_ = outer;
        throw;
    }
    constructing_ = outer;
    T* raw = made.get();
    AttachComponent(std::move(made));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->Parent())
        if (includeInactive || o->activeInHierarchy_)
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T, class Fn>
void GameObject::ForEachInChildren(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            if (!fn(t)) return;
    for (const auto& child : children_)
        child->ForEachInChildren<T>(includeInactive, fn);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInChildren<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace engine
