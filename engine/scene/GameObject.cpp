/*
 * Keeps objects in a tree in which parents own their children, and derives active state and world
 * placement from it. Each scene has a hidden root object whose transform is ignored and which
 * Parent reports as null. Changes of active state run down the tree through RefreshActive, calling
 * the components before the children. World matrices are cached: setters mark a subtree dirty and
 * WorldMatrix recomputes on demand.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneRuntime.h"

namespace engine {

GameObject* GameObject::constructing_ = nullptr;

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Children go first, while this object's components still exist.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return MakeChild(std::move(name), parent ? *parent : SceneRuntime::Get().CreationScene().Top());
}

GameObject* GameObject::MakeChild(std::string name, GameObject& parent) {
    std::unique_ptr<GameObject> made(new GameObject(std::move(name), parent.scene_));
    GameObject* raw = made.get();
    parent.AdoptChild(std::move(made), parent.children_.size());
    return raw;
}

GameObject* GameObject::Parent() const {
    return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr;
}

// Reads the parent's cached state, so a parent must be updated before its children. Without a
// parent, only a scene root can be active.
bool GameObject::WantsActive() const {
    return activeSelf_ && !holding_ && (parent_ ? parent_->activeInHierarchy_ : isSceneRoot_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const bool want = WantsActive();
    // With no change here the children's state can't change either, so the walk stops.
    if (want == activeInHierarchy_) return;
    // Stored before the callbacks, so they and the children see the new state.
    activeInHierarchy_ = want;
    // A callback may flip this object again; the nested call then finishes the job and we stop.
    for (size_t i = 0; i < components_.size(); ++i) {
        // A callback may attach components, which activate themselves; reaching them here again
        // does nothing.
        if (want) {
            components_[i]->Activate();
        } else {
            components_[i]->Deactivate();
        }
        if (activeInHierarchy_ != want) return;
    }
    if (children_.empty()) return;
    // A child's callback may move children away (a kept object leaves for the persistent scene).
    std::vector<GameObject*> children;
    children.reserve(children_.size());
    for (auto& c : children_)
        children.push_back(c.get());
    for (GameObject* child : children) {
        // A child that moved away was already refreshed by its new parent in AdoptChild.
        if (child->parent_ == this) child->RefreshActive();
        if (activeInHierarchy_ != want) return;
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // Activated only once it is in the list, so its callbacks run on an object that already owns
    // it.
    raw->Activate();
    return raw;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->Parent())
        o = o->Parent();
    return *o;
}

// Needs a parent. Ownership passes to the caller, and dropping the result destroys the object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, size_t index) {
    child->parent_ = this;
    if (child->scene_ != scene_) child->SetSceneRecursive(scene_);
    GameObject* raw = child.get();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                     std::move(child));
    raw->MarkDirty();
    // Comes last because activation runs callbacks, which may read the scene, parent or world
    // position.
    raw->RefreshActive();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_)
        c->SetSceneRecursive(scene);
}

// Moves the object to the end of the new parent's children; null means the top level of its scene.
// Without keepWorld the local values stay, so the object shifts along with its new parent.
void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    GameObject& target = parent ? *parent : scene_->Top();
    if (&target == parent_) return;
    // A cycle would cut the subtree off from its owner and make the walks up the parents endless.
    if (&target == this || target.IsChildOf(*this))
        throw std::invalid_argument("cannot parent an object under itself");
    // World values depend on the old parents, so they are read before detaching.
    const Vec3 pos = Position();
    const float rot = Rotation();
    const Vec3 scale = LossyScale();
    auto self = DetachFromParent();
    self->parent_ = &target;  // so the world placement below is computed against the new parent
    if (keepWorld) {
        const Vec3 parentScale = target.isSceneRoot_ ? Vec3::One() : target.LossyScale();
        // World scale 3 under a parent of scale 2 gives local 1.5; a zero parent scale gives 0
        // instead of a division by zero.
        localScale_ = {parentScale.x ? scale.x / parentScale.x : 0,
                       parentScale.y ? scale.y / parentScale.y : 0,
                       parentScale.z ? scale.z / parentScale.z : 0};
        // World rotation 90 under a parent turned by 30 gives local 60.
        localRotation_ = rot - (target.isSceneRoot_ ? 0.f : target.Rotation());
        const Vec3 local = target.isSceneRoot_ ? pos : target.InverseTransformPoint(pos);
        localPosition_ = local;
    }
    target.AdoptChild(std::move(self), target.children_.size());
}

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const size_t from = static_cast<size_t>(SiblingIndex());
    // The index is the final position, with negatives clamped to the first and large values to the
    // last. Moving A to 2 in A, B, C leaves B, C, which becomes B, C, A.
    const size_t to = std::min(static_cast<size_t>(std::max(index, 0)), s.size() - 1);
    if (from == to) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // Names may repeat, so a failed branch doesn't end the search: "Row/Icon" is found in a
        // second Row when the first has no Icon.
        if (GameObject* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameObject::MarkDirty() {
    if (worldDirty_) return;  // descendants of a dirty node are dirty already
    worldDirty_ = true;
    for (auto& c : children_)
        c->MarkDirty();
}

void GameObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void GameObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}
void GameObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const Affine2D& GameObject::WorldMatrix() const {
    if (worldDirty_) {
        const Affine2D local = Affine2D::Trs(localPosition_.Xy(), localRotation_, localScale_.Xy());
        if (parent_ && !parent_->isSceneRoot_) {
            // This call also refreshes the parent's worldZ_, read next. Cleaning the ancestors
            // first keeps clean nodes from sitting below dirty ones, which MarkDirty's early
            // return relies on.
            world_ = parent_->WorldMatrix() * local;
            worldZ_ = parent_->worldZ_ + localPosition_.z;
        } else {
            world_ = local;
            worldZ_ = localPosition_.z;
        }
        worldDirty_ = false;
    }
    return world_;
}

Vec3 GameObject::Position() const {
    // Must come before worldZ_ is read, since it refreshes that too.
    const Affine2D& m = WorldMatrix();
    return {m.tx, m.ty, worldZ_};
}

void GameObject::SetPosition(Vec3 p) {
    GameObject* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

// A plain sum of degrees that isn't wrapped: 350 under 20 gives 370.
float GameObject::Rotation() const {
    float r = localRotation_;
    for (const GameObject* o = Parent(); o; o = o->Parent())
        r += o->localRotation_;
    return r;
}

void GameObject::SetRotation(float degrees) {
    GameObject* parent = Parent();
    SetLocalRotation(degrees - (parent ? parent->Rotation() : 0.f));
}

// Multiplies axis by axis and ignores rotation, so it only approximates the size of a turned child
// under a parent scaled unevenly.
Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* o = Parent(); o; o = o->Parent())
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    const Vec2 p = WorldMatrix().Apply(local.Xy());
    return {p.x, p.y, worldZ_ + local.z};
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    const Vec2 p = WorldMatrix().Inverse().Apply(world.Xy());
    return {p.x, p.y, world.z - worldZ_};
}

void GameObject::Destroy() {
    // The flag keeps an object from being queued twice; a scene root can't be destroyed this way.
    if (destroying_ || isSceneRoot_) return;
    destroying_ = true;
    SceneRuntime::Get().QueueDestroy(this);
}

}  // namespace engine
