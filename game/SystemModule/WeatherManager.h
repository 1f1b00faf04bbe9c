#pragma once

#include <functional>

#include "Environment/WeatherRigs.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/core/Math.h"

namespace SystemModule {

// Changes the weather every changeWeatherMinute minutes of game time between clear sky, rain and snow at
// a random intensity, and carries the rigs along with the hero. The first weather is the rigs' own.
class WeatherManager : public engine::Component {
public:
    float randomSunshine = 0.5f;
    float minRandomIntensity = 0.1f, maxRandomIntensity = 0.5f;
    float changeWeatherMinute = 5;
    engine::Ref<Environment::RainController> rainController;
    engine::Ref<Environment::SnowController> snowController;
    engine::WaitAwaiter changeWeatherWaitSecond;
    // Uniform draws in [0, 1]: the run's generator unless set.
    std::function<float()> random01;

    void ChangeWeather();
    void Move(engine::Vec2 distance);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine WeatherRoutine();
    float Draw();
};

}  // namespace SystemModule
