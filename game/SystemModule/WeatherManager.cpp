/*
 * Waits out a fixed interval, rolls the next weather and pushes it to the rain and snow rigs, in a
 * routine that never ends by itself. OnCreate has to build the wait before OnStart launches the
 * routine that awaits it. Separately, movement events shift the owner while the component is
 * enabled.
 */
#include "SystemModule/WeatherManager.h"

#include <random>

#include "Core/EventSystem/Events.h"
#include "Misc/RandomUtil.h"
#include "engine/scene/GameObject.h"

namespace SystemModule {

using Core::EventSystem::Events;

void WeatherManager::OnCreate() {
    changeWeatherWaitSecond = engine::WaitSeconds(changeWeatherMinute * 60);
}

void WeatherManager::OnEnable() {
    Events::OnMoving.Add(this, &WeatherManager::Move);
}

void WeatherManager::OnDisable() {
    Events::OnMoving.Remove(this, &WeatherManager::Move);
}

void WeatherManager::OnStart() {
    StartRoutine(WeatherRoutine());
}

engine::Routine WeatherManager::WeatherRoutine() {
    for (;;) {
        co_await changeWeatherWaitSecond;
        ChangeWeather();
    }
}

float WeatherManager::Draw() {
    if (random01) return random01();
    return std::uniform_real_distribution<float>(0, 1)(Misc::RandomUtil::Generator());
}

void WeatherManager::ChangeWeather() {
    auto* rain = rainController.Get();
    auto* snow = snowController.Get();
    // Up to three draws are taken in a fixed order: sunshine, intensity, then kind. A generator
    // set in random01 has to supply them in that order.
    if (Draw() <= randomSunshine) {
        if (rain) rain->ChangeAll(0);
        if (snow) snow->ChangeAll(0);
        return;
    }
    // Maps the draw onto the intensity range: with 0.1 to 0.5, a draw of 0.25 gives 0.1 + 0.4 *
    // 0.25 = 0.2.
    const float v = minRandomIntensity + (maxRandomIntensity - minRandomIntensity) * Draw();
    const bool raining = Draw() <= 0.5f;
    // Both rigs are written on each change, so the kind that was not picked drops to 0 instead of
    // running on.
    if (rain) rain->ChangeAll(raining ? v : 0);
    if (snow) snow->ChangeAll(raining ? 0 : v);
}

void WeatherManager::Move(engine::Vec2 distance) {
    Owner().Translate({distance.x, distance.y, 0});
}

}  // namespace SystemModule
