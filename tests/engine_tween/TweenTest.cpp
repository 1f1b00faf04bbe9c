/*
 * Runs tweens and sequences on scene objects in frames of a tenth of a second and compares
 * positions, scales and label values with hand-computed ones. The fixture supplies an object with
 * a Label, a test starts tweens on them, and Seconds moves time on before the checks. Tween
 * handles stay in use after a tween has ended, to ask whether it is still active or to show that
 * it cannot be revived.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine_scene/SceneTestSupport.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tweens;
using engine::Vec3;

namespace {

// A component that is both a fade target and a font size target, so one object can take either
// tween. Its fields are public so that tests can read the result directly.
struct Label : engine::Component, engine::IAlphaTarget, engine::IFontSizeTarget {
    float alpha = 1, size = 10;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float FontSize() const override { return size; }
    void SetFontSize(float s) override { size = s; }
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

class Tweening : public SceneTest {
protected:
    // The label belongs to go, so destroying go ends tweens on the label as well.
    GameObject* go = GameObject::Create("Go");
    Label* label = go->AddComponent<Label>();
    // Tenth-second frames keep the arithmetic readable.
    static void Seconds(float s) { Step(int(std::lround(s * 10)), 0.1f); }
};

TEST_F(Tweening, EveryKindEndsOnItsEndValue) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetLocalPosition({100, 0, 0});
    GameObject* child = GameObject::Create("Child", parent);
    GameObject* jumper = GameObject::Create("Jumper");
    GameObject* walker = GameObject::Create("Walker");
    GameObject* shaker = GameObject::Create("Shaker");
    // A start away from zero tells a shake that returns to its own start from one that ends at the
    // origin.
    shaker->SetLocalPosition({1, 1, 0});
    double counted = 0;

    Tweens::Move(*go, {3, 4, 0}, 1);
    // OutBack and InOutElastic overshoot on the way, so these two show that the last frame still
    // lands on the exact end value.
    Tweens::MoveLocal(*child, {1, 2, 0}, 1)->SetEase(Ease::OutBack);
    Tweens::Scale(*parent, 2, 1)->SetEase(Ease::InOutElastic);
    Tweens::Fade(*label, 0, 1);
    Tweens::FontSize(*label, 24, 1);
    Tweens::Number(0, 1e6, 1, [&](double v) { counted = v; })->SetEase(Ease::Linear);
    Tweens::Jump(*jumper, {2, 1, 0}, 3, 2, 1, true);
    Tweens::Path(*walker, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1)->SetEase(Ease::Linear);
    Tweens::ShakePosition(*shaker, 1, {0.5f, 0.5f, 0});

    Seconds(0.2f);
    // Two jumps share the second, so 0.2 s falls within the first one, which lasts until 0.5 s.
    EXPECT_GT(jumper->Position().y, 1.f) << "in the air during the first jump";
    Seconds(0.3f);
    // The path begins at the walker's own position, the origin. After 1.5 units it has passed the
    // first point and is half-way up to the second.
    ExpectNear(walker->Position(), {1, 0.5f, 0});  // half of a 3-long path at even speed
    Seconds(0.5f);

    ExpectNear(go->Position(), {3, 4, 0});
    ExpectNear(child->LocalPosition(), {1, 2, 0});
    // The parent stands at x 100 and has grown to scale 2 in the same second, so local (1, 2)
    // becomes 100 + 2 * 1 and 2 * 2.
    ExpectNear(child->Position(), {102, 4, 0});
    ExpectNear(parent->LocalScale(), {2, 2, 2});
    EXPECT_FLOAT_EQ(label->alpha, 0);
    EXPECT_FLOAT_EQ(label->size, 24);
    EXPECT_DOUBLE_EQ(counted, 1e6);
    ExpectNear(jumper->Position(), {2, 1, 0});
    ExpectNear(walker->Position(), {0, 1, 0});
    ExpectNear(shaker->LocalPosition(), {1, 1, 0});
    EXPECT_EQ(Tweens::Count(), 0) << "completed tweens are killed";
}

TEST_F(Tweening, DelayLoopsAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float at;
        float expectedX;
        bool active;
    };
    // Times include the 0.5 s delay, and a loop lasts 1 s. At 4.0 s the endless tween has played
    // 3.5 s: three loops are done and the fourth runs back from 10, so x is 5.
    const Case cases[] = {
        {2, LoopType::Yoyo, 0.5f, 0, true},   // still in its delay
        {2, LoopType::Yoyo, 1.5f, 10, true},  // end of the first loop
        {2, LoopType::Yoyo, 2.5f, 0, false},  // back where it began
        {3, LoopType::Restart, 3.5f, 10, false},
        {engine::Tween::kInfinite, LoopType::Yoyo, 4.0f, 5, true},  // loop 4, half-way back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        GameObject* o = GameObject::Create();
        auto t = Tweens::Move(*o, {10, 0, 0}, 1);
        t->SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(c.loops, c.type);
        Seconds(c.at);
        EXPECT_NEAR(o->Position().x, c.expectedX, 1e-3);
        EXPECT_EQ(t->IsActive(), c.active);
        // Without this the endless tween would live on into the next case. For the cases that have
        // already finished, the call changes nothing that is checked.
        t->Kill();
        engine::Time::Reset();
    }
}

TEST_F(Tweening, DiesWithItsTargetWithoutCallbacks) {
    bool completed = false;
    Tweens::Move(*go, {5, 0, 0}, 1)->OnComplete([&] { completed = true; });
    auto fade = Tweens::Fade(*label, 0, 1);
    GameObject* other = GameObject::Create("Other");
    auto seq = Tweens::NewSequence();
    // The sequence moves other first and scales go second. At 0.3 s the scale has not begun, yet
    // losing go must already end the whole sequence.
    seq->Append(Tweens::Move(*other, {1, 0, 0}, 0.5f)).Append(Tweens::Scale(*go, 3, 0.5f));
    seq->AppendCallback([&] { completed = true; });

    Seconds(0.3f);
    go->Destroy();
    // Long enough for the tween and the sequence, 1 s each, to have finished and set the flag had
    // they lived.
    Seconds(1.5f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fade->IsActive());
    EXPECT_FALSE(seq->IsActive()) << "a sequence goes with any of its targets";
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(Tweening, KeptTweenPlaysBackwardsRewindsAndRestarts) {
    std::vector<std::string> events;
    auto t = Tweens::Fade(*label, 0, 0.5f);
    // Without this the tween would be killed on completion, and the callback could not play it
    // backwards.
    t->SetEase(Ease::Linear).SetAutoKill(false);
    t->OnComplete([&] {
        events.push_back("complete");
        t->PlayBackwards();
    });
    t->OnRewind([&] { events.push_back("rewind"); });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(label->alpha, 0);
    Seconds(0.3f);
    // 0.3 s of the 0.5 s have been played back, so alpha has climbed from 0 to 0.6.
    EXPECT_NEAR(label->alpha, 0.6f, 1e-4);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(label->alpha, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "rewind"}));
    EXPECT_TRUE(t->IsActive());

    t->Pause();
    // Restart also turns the direction forward again: after Play, alpha falls from 1 to 0.6 in 0.2
    // s although the tween last ran backwards.
    t->Restart();
    t->Pause();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(label->alpha, 1) << "paused";
    t->Play();
    Seconds(0.2f);
    EXPECT_NEAR(label->alpha, 0.6f, 1e-4);
    t->Kill();
    EXPECT_FALSE(t->IsActive());
    t->Play();
    Seconds(0.5f);
    EXPECT_NEAR(label->alpha, 0.6f, 1e-4) << "a killed tween stays dead";
}

TEST_F(Tweening, ChangeEndValueRestartsFromWhereItIs) {
    auto t = Tweens::Move(*go, {10, 0, 0}, 1);
    t->SetEase(Ease::Linear);
    Seconds(0.5f);
    ASSERT_NEAR(go->Position().x, 5, 1e-4);
    // The new run starts from the current (5, 0, 0) and takes its own 2 s, so y is 5 after one
    // second. The linear ease carries over.
    t->ChangeEndValue({5, 10, 0}, 2);
    Seconds(1);
    ExpectNear(go->Position(), {5, 5, 0});
    Seconds(1);
    ExpectNear(go->Position(), {5, 10, 0});
    EXPECT_FALSE(t->IsActive());
}

TEST_F(Tweening, SequenceLaysOutAppendJoinInsertAndCallbacks) {
    std::vector<std::string> events;
    // The returned callback keeps its own copy of the text but refers to events, which must
    // outlive the sequence.
    auto note = [&](std::string what) {
        return [&events, what] { events.push_back(what + "@" + std::to_string(engine::Time::FrameCount())); };
    };
    auto seq = Tweens::NewSequence();
    // Jump and font size share 0 to 0.3 s, the interval runs to 0.5 s and the fade to 1.0 s.
    // InsertCallback takes an absolute time and does not move the end, and the appended callback
    // adds no length.
    seq->Append(Tweens::Jump(*go, {1, 0, 0}, 0.4f, 1, 0.3f, true))
        .Join(Tweens::FontSize(*label, 20, 0.3f))
        .AppendInterval(0.2f)
        .Append(Tweens::Fade(*label, 0, 0.5f))
        .InsertCallback(0.1f, note("insert"))
        .AppendCallback(note("end"));
    seq->OnComplete(note("complete"));
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);

    Seconds(0.3f);
    EXPECT_FLOAT_EQ(label->size, 20);
    EXPECT_FLOAT_EQ(label->alpha, 1) << "the fade has not begun";
    ExpectNear(go->Position(), {1, 0, 0});
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(label->alpha, 0);
    // At a tenth of a second per frame, 0.1 s is frame 1 and 1.0 s is frame 10. The appended
    // callback comes before the completion callback in that frame.
    EXPECT_EQ(events, (std::vector<std::string>{"insert@1", "end@10", "complete@10"}));
}

TEST_F(Tweening, YoyoSequenceReturnsAndRestartResets) {
    auto seq = Tweens::NewSequence();
    // SetEase returns a reference to the tween, while Append takes the shared handle, so
    // shared_from_this gets it back.
    seq->Append(Tweens::Scale(*go, 1.1f, 0.5f)->SetEase(Ease::Linear).shared_from_this())
        .Join(Tweens::Fade(*label, 0.75f, 0.5f));
    seq->SetLoops(engine::Tween::kInfinite, LoopType::Yoyo);
    Seconds(0.5f);
    EXPECT_NEAR(go->LocalScale().x, 1.1f, 1e-4);
    Seconds(0.2f);
    // 0.2 s into the 0.5 s way back: 1.1 - 0.1 * 0.4 = 1.06.
    EXPECT_NEAR(go->LocalScale().x, 1.06f, 1e-4);
    Seconds(0.3f);
    EXPECT_NEAR(go->LocalScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(label->alpha, 1.0f, 1e-4);
    Seconds(0.2f);
    // The third loop is 0.2 s under way. Restart puts the start values back at once, as no frame
    // runs before the checks.
    seq->Restart();
    EXPECT_NEAR(go->LocalScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(label->alpha, 1.0f, 1e-4);
}
