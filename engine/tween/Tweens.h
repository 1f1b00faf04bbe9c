#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class GameObject;

// Makes tweens and runs them. Every tween made here plays at once, is bound to its object (it dies with
// it) and uses the OutQuad curve unless told otherwise.
//
//   auto fly = Tweens::Move(*coin, target, 0.5f);
//   fly->SetEase(Ease::InQuad).OnComplete([] { ... });
class Tweens {
public:
    static std::shared_ptr<ValueTween<Vec3>> Move(GameObject& object, Vec3 to, float duration);
    static std::shared_ptr<ValueTween<Vec3>> MoveLocal(GameObject& object, Vec3 to, float duration);
    // Jumps to `to` (world) in `jumps` arcs of height `power`; relative: `to` is an offset from the start.
    static TweenPtr Jump(GameObject& object, Vec3 to, float power, int jumps, float duration,
                         bool relative = false);
    // Straight segments through the points at an even speed, from where the object stands.
    static TweenPtr Path(GameObject& object, std::vector<Vec3> points, float duration, bool local = false);
    static std::shared_ptr<ValueTween<Vec3>> Scale(GameObject& object, Vec3 to, float duration);
    static std::shared_ptr<ValueTween<Vec3>> Scale(GameObject& object, float to, float duration);
    // target is usually a component (sprite, text); it dies with it.
    static std::shared_ptr<ValueTween<float>> Fade(IAlphaTarget& target, float to, float duration);
    static std::shared_ptr<ValueTween<float>> FontSize(IFontSizeTarget& target, float to, float duration);
    // A count-up: set gets each value from `from` to `to`. Bind it to an object with SetTarget.
    static std::shared_ptr<ValueTween<double>> Number(double from, double to, float duration,
                                                      std::function<void(double)> set);
    static std::shared_ptr<ValueTween<float>> To(std::function<float()> get, std::function<void(float)> set,
                                                 float to, float duration);
    // Shakes around the placement it had when the shake started and ends back on it. strength per axis;
    // vibrato: moves per second; randomness: degrees of spread around the reversed direction.
    static TweenPtr ShakePosition(GameObject& object, float duration, Vec3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenPtr ShakeScale(GameObject& object, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static std::shared_ptr<Sequence> NewSequence();

    // Registers a tween made elsewhere (custom tween types).
    static void Add(TweenPtr tween);
    // Kills every running tween bound to the target; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int Count();

    // Once a frame, after the routines.
    static void Update();
    static void Reset();
};

}  // namespace engine
