/*
 * Builds the row of afterimages once, hidden, and afterwards only switches them on and off, so a
 * dash creates no objects. Enter and Exit each start a routine on the state machine: one reveals
 * the row outward from the hero, the other hides it from the far end inward. Both rely on
 * dashShadows holding shadowCount entries ordered from nearest to farthest.
 */
#include "Player/State/PlayerState_Dash.h"

#include "Player/PlayerStateMachine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Player {

PlayerState_Dash::PlayerState_Dash(engine::Animator* animator, PlayerStateMachine* stateMachine,
                                   engine::Color shadowColor, int shadowCount, engine::Sprite dashSprite,
                                   engine::GameObject* dashEffect)
    : PlayerState(animator, stateMachine),
      shadowColor(shadowColor),
      shadowCount(shadowCount),
      dashSprite(std::move(dashSprite)),
      dashEffect(dashEffect) {
    engine::GameObject& hero = stateMachine->Owner();
    engine::GameObject* box = engine::GameObject::Create("DashBox", &hero);
    box->SetPosition(hero.Position());
    const auto* heroSprite = hero.GetComponent<engine::SpriteRenderer>();
    for (int i = 0; i < shadowCount; ++i) {
        engine::GameObject* shadow = engine::GameObject::Create("DashShadow", box);
        auto* sr = shadow->AddComponent<engine::SpriteRenderer>();
        // The parameter of the same name has been moved from, so the member must be named
        // explicitly.
        sr->sprite = this->dashSprite;
        sr->color = shadowColor;
        sr->sortingLayer = heroSprite ? heroSprite->sortingLayer : "Default";
        sr->sortingOrder = 0;
        const engine::Vec3 p = hero.Position();
        // Shadow 0 sits 0.2 to the left of the hero, shadow 2 sits 0.6 away.
        shadow->SetPosition({p.x - 0.2f * static_cast<float>(i + 1), p.y, p.z});
        shadow->SetLocalScale({1, 1, 1});
        shadow->SetActive(false);
        dashShadows.push_back(shadow);
    }
}

void PlayerState_Dash::Enter() {
    PlayerState::Enter();
    Play("Dash");
    stateMachine->StartRoutine(ShowDashShadow());
    if (dashEffect) dashEffect->SetActive(true);
}

void PlayerState_Dash::Exit() {
    stateMachine->StartRoutine(HideDashShadow());
    if (dashEffect) dashEffect->SetActive(false);
}

engine::Routine PlayerState_Dash::ShowDashShadow() {
    for (int i = 0; i < shadowCount; ++i) {
        // A dash that ended early leaves the rest of the trail hidden.
        if (!stateMachine->IsCurrent(this)) break;
        dashShadows[static_cast<std::size_t>(i)]->SetActive(true);
        // Pauses follow indices 0, 3 and 6: one shadow appears first, then groups of three.
        if (i % 3 == 0) co_await engine::WaitSeconds(0.003f);
    }
}

engine::Routine PlayerState_Dash::HideDashShadow() {
    // Counts 3, 2, 1, 0 for four shadows; a count of 0 skips the loop.
    for (int i = shadowCount; i-- > 0;) {
        dashShadows[static_cast<std::size_t>(i)]->SetActive(false);
        co_await engine::WaitSeconds(0.01f);
    }
}

}  // namespace Player
