/*
 * Hands out copies by rotation: each PreparedObject call takes one from AvailableObject, places it
 * while it is still off, and switches it on last. AvailableObject puts what it hands out at the
 * back, so the least recently used copy is at the front. No call gives a copy back; whoever holds
 * it switches it off.
 */
#include "SystemModule/PoolSystem/Pool.h"

#include <algorithm>
#include <stdexcept>

namespace SystemModule::PoolSystem {

using engine::GameObject;

namespace {
// A copy destroyed, or about to go with a destroyed parent, is as good as gone.
bool Gone(const engine::Ref<GameObject>& copy) {
    // The parents are checked as well, since a destroy mark on one of them takes the copy along.
    // An empty reference skips the loop and counts as gone.
    for (const GameObject* o = copy.Get(); o; o = o->Parent())
        if (o->IsDestroying()) return true;
    return !copy;
}
}  // namespace

int Pool::RuntimeSize() const {
    return static_cast<int>(
        std::count_if(queue.begin(), queue.end(), [](const auto& r) { return !Gone(r); }));
}

void Pool::Initialize(GameObject* parentTransform) {
    parent = engine::Ref<GameObject>(parentTransform);
    // Forgets earlier copies without destroying them. With a size of 0 the queue stays empty and
    // the first request makes a copy.
    queue.clear();
    for (int i = 0; i < size; ++i)
        queue.emplace_back(Copy());
}

GameObject* Pool::Copy() {
    if (!prefab) throw std::runtime_error("pool has no template to copy");
    GameObject* copy = engine::Instantiate(*prefab, parent.Get());
    copy->SetActive(false);
    return copy;
}

void Pool::DropDestroyed() {
    // Only the head matters; gone copies further back are dropped when they reach it.
    while (!queue.empty() && Gone(queue.front()))
        queue.pop_front();
}

GameObject* Pool::AvailableObject() {
    DropDestroyed();
    GameObject* copy = nullptr;
    // With copies A and B, two requests leave the queue as A, B. If A is still on at the third, a
    // new C is made and the queue becomes A, B, C, even if B is already off.
    if (!queue.empty() && !queue.front()->ActiveSelf()) {
        copy = queue.front().Get();
        queue.pop_front();
    } else {
        copy = Copy();
    }
    queue.emplace_back(copy);
    return copy;
}

GameObject* Pool::PreparedObject() {
    GameObject* copy = AvailableObject();
    copy->SetActive(true);
    return copy;
}

GameObject* Pool::PreparedObject(GameObject* under) {
    GameObject* copy = AvailableObject();
    copy->SetParent(under, false);
    copy->SetActive(true);
    return copy;
}

GameObject* Pool::PreparedObject(GameObject* under, engine::Vec3 localPosition) {
    GameObject* copy = AvailableObject();
    // The parent comes first, so that localPosition is measured from the new parent.
    copy->SetParent(under, false);
    copy->SetLocalPosition(localPosition);
    copy->SetActive(true);
    return copy;
}

GameObject* Pool::PreparedObject(engine::Vec3 position) {
    GameObject* copy = AvailableObject();
    // Nothing but the position is set: a reused copy keeps the parent, rotation and scale it last
    // had.
    copy->SetPosition(position);
    copy->SetActive(true);
    return copy;
}

GameObject* Pool::PreparedObject(engine::Vec3 position, float rotation) {
    GameObject* copy = AvailableObject();
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    copy->SetActive(true);
    return copy;
}

GameObject* Pool::PreparedObject(engine::Vec3 position, float rotation, engine::Vec3 localScale) {
    GameObject* copy = AvailableObject();
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    copy->SetLocalScale(localScale);
    copy->SetActive(true);
    return copy;
}

}  // namespace SystemModule::PoolSystem
