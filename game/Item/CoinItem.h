/*
 * Adds to the shared pickup an animation chosen by coin kind, triggered on the animator just
 * before the common drop begins.
 */
#pragma once

#include "Enums/CoinAnimation.h"
#include "Item/DropItem.h"

namespace engine {
class Animator;
}

namespace Item {

class CoinItem : public DropItem {
public:
    void Begin(Enums::CoinAnimation coinType, BFN value, engine::Vec3 grandPosition, engine::GameObject* target,
               float dropTime, float flyTime);
    void FlyOver(BFN value) override;

protected:
    void OnCreate() override;

private:
    engine::Animator* animator = nullptr;
};

}  // namespace Item
