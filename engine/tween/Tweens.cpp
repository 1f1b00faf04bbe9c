/*
 * Makes the tweens and drives them from one shared list. Each factory builds a tween, binds it to
 * a target where there is one, and registers it; Update then advances the live ones once per call
 * and afterwards erases those that were killed or moved into a sequence. The jump, path and shake
 * classes take their start state in Startup and write a position or scale in Apply, while the
 * simpler changes pass a getter and a setter to ValueTween. The list holds shared handles, so a
 * tween keeps running when the caller drops its own.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Runner {
    std::vector<TweenPtr> live;
    // The fixed seed makes the shakes draw the same sequence of numbers in each run, as long as
    // they start in the same order.
    std::mt19937 random{20240601};
};

Runner& R() {
    static Runner runner;
    return runner;
}

// Returns the concrete type, so callers can still reach members that TweenPtr would hide.
template <class T>
std::shared_ptr<T> Register(std::shared_ptr<T> t) {
    R().live.push_back(t);
    return t;
}

// Moves to the end point while adding jumps_ equal parabolas to y. The object is held by plain
// pointer, here as in the path and shake classes; the factory's SetTarget guards it, since
// Evaluate stops before Apply once the target is gone.
class JumpTween final : public Tween {
public:
    JumpTween(GameObject& o, Vec3 to, float power, int jumps, float duration, bool relative)
        : Tween(duration),
          object_(&o),
          to_(to),
          power_(power),
          jumps_(std::max(1, jumps)),
          relative_(relative) {}

protected:
    void Startup() override {
        start_ = object_->Position();
        // A relative target is an offset from where the object stands when the tween starts, not
        // when it was made.
        end_ = relative_ ? start_ + to_ : to_;
    }
    void Apply(float t) override {
        // The ease drives the way there; the arcs follow plain time so every jump has the same shape.
        const float raw = Elapsed() >= FullDuration() ? 1.f : std::fmod(Elapsed(), Duration()) / Duration();
        Vec3 p = Vec3::Lerp(start_, end_, t);
        const float u = std::fmod(raw * float(jumps_), 1.f);
        // 4u(1 - u) peaks at 1 halfway through a jump. With two jumps and power 3, raw 0.25 gives
        // u 0.5 and a lift of 3; raw 0.5 gives u 0 and touches the line again.
        if (raw < 1.f) p.y += power_ * 4.f * u * (1.f - u);
        object_->SetPosition(p);
    }

private:
    GameObject* object_;
    Vec3 to_, start_, end_;
    float power_;
    int jumps_;
    bool relative_;
};

// Follows straight segments by distance travelled rather than by point index, so unevenly spaced
// points don't change the speed. The path begins at the object's own position, and with no points
// it stays there.
class PathTween final : public Tween {
public:
    PathTween(GameObject& o, std::vector<Vec3> points, float duration, bool local)
        : Tween(duration), object_(&o), points_(std::move(points)), local_(local) {}

protected:
    void Startup() override {
        path_.clear();
        path_.push_back(local_ ? object_->LocalPosition() : object_->Position());
        path_.insert(path_.end(), points_.begin(), points_.end());
        // lengths_[i] is the distance from the start to path_[i], so both lists have the same size
        // and lengths_ never decreases.
        lengths_.assign(1, 0.f);
        for (size_t i = 1; i < path_.size(); ++i)
            lengths_.push_back(lengths_.back() + Vec3::Distance(path_[i - 1], path_[i]));
    }
    void Apply(float t) override {
        Vec3 p = path_.back();
        const float total = lengths_.back();
        // At or past 1 the last point is used, so a curve that overshoots does not leave the path.
        if (total > 0 && t < 1.f) {
            const float d = std::max(0.f, t) * total;
            size_t i = 1;
            // Finds the segment holding d. For lengths 0, 3, 4 and t 0.875, d is 3.5, i stops at
            // 2, and the point lies halfway along the last segment.
            while (i + 1 < lengths_.size() && lengths_[i] < d)
                ++i;
            const float seg = lengths_[i] - lengths_[i - 1];
            // Repeated points make a segment of length 0, which must not be divided by.
            p = Vec3::Lerp(path_[i - 1], path_[i], seg > 0 ? (d - lengths_[i - 1]) / seg : 1.f);
        }
        if (local_) {
            object_->SetLocalPosition(p);
        } else {
            object_->SetPosition(p);
        }
    }

private:
    GameObject* object_;
    std::vector<Vec3> points_, path_;
    std::vector<float> lengths_;
    bool local_;
};

// Draws a list of random offsets at the start and then slides from one to the next, adding each to
// the original position or scale.
class ShakeTween final : public Tween {
public:
    ShakeTween(GameObject& o, bool scale, float duration, Vec3 strength, int vibrato, float randomness,
               bool fadeOut)
        : Tween(duration),
          object_(&o),
          scale_(scale),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(randomness),
          fadeOut_(fadeOut) {
        // The default ease would crowd the swings towards the beginning.
        SetEase(Ease::Linear);
    }

protected:
    void Startup() override {
        origin_ = scale_ ? object_->LocalScale() : object_->LocalPosition();
        // vibrato_ is moves per second: 10 over 0.5 s gives 5 moves, hence six offsets. At least
        // two are needed to go out and come back.
        const int moves = std::max(2, int(float(vibrato_) * Duration()));
        // randomness_ is in degrees and must not be negative, as the distribution needs its bounds
        // in order.
        std::uniform_real_distribution<float> spread(-randomness_, randomness_);
        offsets_.assign(1, Vec3{});
        float angle = std::uniform_real_distribution<float>(0, 360)(R().random);
        for (int i = 1; i < moves; ++i) {
            // With 5 moves the swings shrink through 0.8, 0.6, 0.4 and 0.2 of the strength.
            const float fade = fadeOut_ ? 1.f - float(i) / float(moves) : 1.f;
            const float rad = angle * 3.14159265f / 180.f;
            offsets_.push_back({std::cos(rad) * strength_.x * fade, std::sin(rad) * strength_.y * fade,
                                std::sin(rad) * strength_.z * fade});
            // Half a turn plus a random deviation sends each swing roughly to the opposite side.
            angle += 180.f + spread(R().random);
        }
        // Ending on zero, like the first entry, brings the object back exactly to origin_.
        offsets_.push_back({});
    }
    void Apply(float t) override {
        const float pos = std::clamp(t, 0.f, 1.f) * float(offsets_.size() - 1);
        // At t = 1 pos is the last index, which has no successor; capping i gives the last pair
        // with fraction 1 instead.
        const size_t i = std::min(size_t(pos), offsets_.size() - 2);
        const Vec3 off = Vec3::Lerp(offsets_[i], offsets_[i + 1], pos - float(i));
        if (scale_) {
            object_->SetLocalScale(origin_ + off);
        } else {
            object_->SetLocalPosition(origin_ + off);
        }
    }

private:
    GameObject* object_;
    bool scale_;
    Vec3 strength_, origin_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<Vec3> offsets_;
};

template <class V>
std::shared_ptr<ValueTween<V>> Bound(std::shared_ptr<ValueTween<V>> t, Object* target) {
    t->SetTarget(target);
    return Register(std::move(t));
}

}  // namespace

std::shared_ptr<ValueTween<Vec3>> Tweens::Move(GameObject& o, Vec3 to, float duration) {
    GameObject* g = &o;
    return Bound(std::make_shared<ValueTween<Vec3>>([g] { return g->Position(); },
                                                    [g](Vec3 v) { g->SetPosition(v); }, to, duration),
                 g);
}

std::shared_ptr<ValueTween<Vec3>> Tweens::MoveLocal(GameObject& o, Vec3 to, float duration) {
    GameObject* g = &o;
    return Bound(std::make_shared<ValueTween<Vec3>>([g] { return g->LocalPosition(); },
                                                    [g](Vec3 v) { g->SetLocalPosition(v); }, to, duration),
                 g);
}

TweenPtr Tweens::Jump(GameObject& o, Vec3 to, float power, int jumps, float duration, bool relative) {
    auto t = std::make_shared<JumpTween>(o, to, power, jumps, duration, relative);
    t->SetTarget(&o);
    return Register(t);
}

TweenPtr Tweens::Path(GameObject& o, std::vector<Vec3> points, float duration, bool local) {
    auto t = std::make_shared<PathTween>(o, std::move(points), duration, local);
    t->SetTarget(&o);
    return Register(t);
}

std::shared_ptr<ValueTween<Vec3>> Tweens::Scale(GameObject& o, Vec3 to, float duration) {
    GameObject* g = &o;
    return Bound(std::make_shared<ValueTween<Vec3>>([g] { return g->LocalScale(); },
                                                    [g](Vec3 v) { g->SetLocalScale(v); }, to, duration),
                 g);
}

std::shared_ptr<ValueTween<Vec3>> Tweens::Scale(GameObject& o, float to, float duration) {
    return Scale(o, Vec3{to, to, to}, duration);
}

// The cast finds the Object behind the interface, so the fade dies with its component. If the
// target is not an Object the cast gives null, the tween is unbound, and the caller must kill it
// before the target goes away. FontSize works the same way.
std::shared_ptr<ValueTween<float>> Tweens::Fade(IAlphaTarget& target, float to, float duration) {
    IAlphaTarget* a = &target;
    return Bound(std::make_shared<ValueTween<float>>([a] { return a->Alpha(); },
                                                     [a](float v) { a->SetAlpha(v); }, to, duration),
                 dynamic_cast<Object*>(a));
}

std::shared_ptr<ValueTween<float>> Tweens::FontSize(IFontSizeTarget& target, float to, float duration) {
    IFontSizeTarget* f = &target;
    return Bound(std::make_shared<ValueTween<float>>([f] { return f->FontSize(); },
                                                     [f](float v) { f->SetFontSize(v); }, to, duration),
                 dynamic_cast<Object*>(f));
}

// Has no target to watch, so whatever the setter captures must outlive the tween unless SetTarget
// is called on the result. The same holds for To.
std::shared_ptr<ValueTween<double>> Tweens::Number(double from, double to, float duration,
                                                   std::function<void(double)> set) {
    auto t = std::make_shared<ValueTween<double>>([from] { return from; }, std::move(set), to, duration);
    t->From(from);
    return Register(t);
}

std::shared_ptr<ValueTween<float>> Tweens::To(std::function<float()> get, std::function<void(float)> set,
                                              float to, float duration) {
    return Register(std::make_shared<ValueTween<float>>(std::move(get), std::move(set), to, duration));
}

TweenPtr Tweens::ShakePosition(GameObject& o, float duration, Vec3 strength, int vibrato, float randomness,
                               bool fadeOut) {
    auto t = std::make_shared<ShakeTween>(o, false, duration, strength, vibrato, randomness, fadeOut);
    t->SetTarget(&o);
    return Register(t);
}

TweenPtr Tweens::ShakeScale(GameObject& o, float duration, Vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    auto t = std::make_shared<ShakeTween>(o, true, duration, strength, vibrato, randomness, fadeOut);
    t->SetTarget(&o);
    return Register(t);
}

// Fill it before the next Update: while empty its length is 0, so it would complete and be killed
// at once.
std::shared_ptr<Sequence> Tweens::NewSequence() {
    return Register(std::make_shared<Sequence>());
}

// A null tween is ignored, but duplicates are not looked for: one already in the list would
// advance twice per frame.
void Tweens::Add(TweenPtr tween) {
    if (tween) R().live.push_back(std::move(tween));
}

int Tweens::Kill(const Object& target, bool complete) {
    int n = 0;
    // Copy: completing may start other tweens.
    const auto live = R().live;
    for (auto& t : live)
        if (t->IsActive() && t->Target() == &target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::Count() {
    int n = 0;
    for (auto& t : R().live)
        n += t->IsActive() && !t->InSequence();
    return n;
}

void Tweens::Update() {
    auto& live = R().live;
    const size_t count = live.size();  // tweens made during this pass start next frame
    for (size_t i = 0; i < count; ++i) {
        // The copied handle and the index stay valid when a callback adds a tween and the vector
        // reallocates.
        TweenPtr t = live[i];
        if (t->IsActive() && !t->InSequence())
            t->Advance(t->Unscaled() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    // Erasing waits until the loop is over so the indices hold. A tween in a sequence lives on
    // through the sequence's own handle.
    std::erase_if(live, [](const TweenPtr& t) { return !t->IsActive() || t->InSequence(); });
}

// No callbacks run and no flags change: a tween still held elsewhere reports itself active but is
// no longer advanced. The random generator keeps its state.
void Tweens::Reset() {
    R().live.clear();
}

}  // namespace engine
