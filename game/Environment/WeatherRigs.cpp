/*
 * Turns a few intensity values into particle settings for the rain and snow rigs. Each setter
 * stores its value and calls UpdateAll, which recomputes all the settings from the stored
 * intensities, so the result depends only on the values last stored. A part whose reference is
 * empty is skipped.
 */
#include "Environment/WeatherRigs.h"

#include <algorithm>

namespace Environment {

void RainController::ChangeAll(float value) {
    masterIntensity = rainIntensity = windIntensity = fogIntensity = lightningIntensity = value;
    UpdateAll();
}

void RainController::UpdateAll() {
    const float M = masterIntensity, R = rainIntensity, W = windIntensity, F = fogIntensity,
                L = lightningIntensity;
    if (auto* rain = rainPart.Get()) {
        rain->rateOverTime = 200 * M * R;
        // At M = W = forceScale = 1 the pair is -25 and -33; without wind it is 0 and -3, so some
        // drops still drift.
        rain->forceX = {W * -25 * M * forceScale, M * (W * -30 - 3) * forceScale};
    }
    if (auto* wind = windPart.Get()) {
        wind->rateOverTime = 5 * M * (W + F);
        // Stronger wind means shorter but faster streaks: 7 at W = 0, 2 at W = 1.
        const float life = (1 - W) * 5 + 2;
        wind->startLifetime = {life, life};
        wind->startSpeed = {W * 15, W * 25};
    }
    if (auto* fog = fogPart.Get()) fog->rateOverTime = M * F * ((R + W) * 0.5f + 1);
    // Lightning needs heavy rain: ChangeAll(0.8) gives R * M = 0.64 and none, ChangeAll(0.9) gives
    // 0.81 and a rate of 0.324.
    if (auto* lightning = lightningPart.Get()) lightning->rateOverTime = R * M < 0.7f ? 0 : M * L * 0.4f;
}

void RainController::MasterChanged(float value) {
    masterIntensity = value;
    UpdateAll();
}
void RainController::RainChanged(float value) {
    rainIntensity = value;
    UpdateAll();
}
void RainController::WindChanged(float value) {
    windIntensity = value;
    UpdateAll();
}
void RainController::LightningChanged(float value) {
    lightningIntensity = value;
    UpdateAll();
}
void RainController::FogChanged(float value) {
    fogIntensity = value;
    UpdateAll();
}

void SnowController::ChangeAll(float value) {
    masterIntensity = snowIntensity = windIntensity = fogIntensity = value;
    UpdateAll();
}

void SnowController::UpdateAll() {
    const float M = masterIntensity, S = snowIntensity, W = windIntensity, F = fogIntensity;
    if (auto* snow = snowPart.Get()) {
        snow->rateOverTime = 110 * M * S;
        // The two branches meet at W = 0.4, where both give M * 12, so the spread widens without a
        // jump; it stops at M * 30.
        snow->radius = W < 0.4f ? M * 12 : M * std::min(W, 1.0f) * 30;
        snow->forceX = {W * -9 * forceScale, (-3 - W * 14) * forceScale};
    }
    if (auto* wind = windPart.Get()) {
        wind->rateOverTime = 14 * M * (W + F);
        const float life = (1 - W) * 6 + 2;
        wind->startLifetime = {life, life};
        wind->startSpeed = {W * 15, W * 20};
    }
    // Unlike the rain's, this fog also rises from snow and wind alone: F = 0 with M = S = W = 1
    // still gives 1.
    if (auto* fog = fogPart.Get()) fog->rateOverTime = M * (F + (S + W) * 0.5f);
}

void SnowController::MasterChanged(float value) {
    masterIntensity = value;
    UpdateAll();
}
void SnowController::SnowChanged(float value) {
    snowIntensity = value;
    UpdateAll();
}
void SnowController::WindChanged(float value) {
    windIntensity = value;
    UpdateAll();
}
void SnowController::FogChanged(float value) {
    fogIntensity = value;
    UpdateAll();
}
void SnowController::SnowLevelChanged(float value) {
    snowLevel = value;
    UpdateAll();
}

}  // namespace Environment
