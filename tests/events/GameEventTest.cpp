/*
 * Pins down how a single event keeps and calls its handlers: order, equality, removal, and changes
 * or failures in the middle of a raise. Handlers write to one shared log, so the order of calls
 * can be compared as a list of strings. Callbacks with captured state serve where a handler has to
 * alter the event that is calling it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/EventSystem/GameEvent.h"

using Core::EventSystem::Callback;
using Core::EventSystem::EventListener;
using Core::EventSystem::GameEvent;

namespace {

// Global because FreeHit, a plain function, has no object to write to. SetUp empties it before
// each test.
std::vector<std::string> calls;

// Each method leaves a different mark: for a recorder named a, Hit logs a, Other logs a* and
// Amount(7) logs a7.
struct Recorder : EventListener {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void Hit() { calls.push_back(name); }
    void Other() { calls.push_back(name + "*"); }
    void Amount(int v) { calls.push_back(name + std::to_string(v)); }
};

void FreeHit() {
    calls.push_back("free");
}

class GameEventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(GameEventTest, RaisingWithoutHandlersDoesNothing) {
    GameEvent<> e;
    e.Invoke();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventTest, HandlersRunInOrderWithTheArguments) {
    GameEvent<int> e;
    Recorder a("a"), b("b");
    e.Add(&a, &Recorder::Amount);
    e.Add(&b, &Recorder::Amount);
    e.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(GameEventTest, IdentityIsOwnerAndMethodOrFunctionOrToken) {
    Recorder a("a"), b("b");
    EXPECT_EQ(Callback<>(&a, &Recorder::Hit), Callback<>(&a, &Recorder::Hit));
    EXPECT_FALSE(Callback<>(&a, &Recorder::Hit) == Callback<>(&b, &Recorder::Hit));
    EXPECT_FALSE(Callback<>(&a, &Recorder::Hit) == Callback<>(&a, &Recorder::Other));
    EXPECT_EQ(Callback<>(&FreeHit), Callback<>(&FreeHit));

    // Lambdas cannot be compared, so a callback made from one has an identity of its own that its
    // copies share. Two callbacks built from the same code are still different.
    Callback<> lambda([] {});
    Callback<> copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == Callback<>([] {}));
}

TEST_F(GameEventTest, RemoveTakesTheLastEqualHandlerOnly) {
    GameEvent<> e;
    Recorder a("a"), b("b");
    e.Add(&a, &Recorder::Hit);
    e.Add(&b, &Recorder::Hit);
    e.Add(&a, &Recorder::Hit);
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    // The same handler may be added twice. Taking the last of a, b, a leaves a, b; taking the
    // first would leave b, a.
    e.Remove(&a, &Recorder::Hit);
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    e.Remove(&a, &Recorder::Other);  // never added
    e.Remove(Callback<>(&FreeHit));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GameEventTest, TokenCallbackIsRemovedByItsCopy) {
    GameEvent<> e;
    int n = 0;
    Callback<> counter([&n] { ++n; });
    e.Add(counter);
    e.Invoke();
    e.Remove(counter);
    e.Invoke();
    EXPECT_EQ(n, 1);
}

TEST_F(GameEventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    GameEvent<> e;
    Recorder late("late");
    // Declared empty first so that the lambda can capture it by reference and later remove itself
    // through the same identity.
    Callback<> self;
    self = Callback<>([&] {
        calls.push_back("self");
        e.Remove(self);
        e.Add(&late, &Recorder::Hit);
    });
    Recorder after("after");
    e.Add(self);
    e.Add(&after, &Recorder::Hit);

    e.Invoke();
    // The handler behind the removed one is not skipped, and the newly added one waits. The list
    // is then after, late, as the second raise shows.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "after"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "late"}));
}

TEST_F(GameEventTest, OwnerDestroyedDuringARaiseIsSkipped) {
    GameEvent<> e;
    auto victim = std::make_unique<Recorder>("victim");
    Callback<> killer([&] {
        // Remove needs the victim's address, so it comes before the reset. The victim was still
        // due in this raise and must not run, since it would read its name from a dead object.
        e.Remove(victim.get(), &Recorder::Hit);
        victim.reset();
    });
    e.Add(killer);
    e.Add(victim.get(), &Recorder::Hit);
    e.Invoke();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventTest, AFailingHandlerEndsTheRaise) {
    GameEvent<> e;
    Recorder b("b");
    e.Add(Callback<>([] { throw std::runtime_error("boom"); }));
    e.Add(&b, &Recorder::Hit);
    // The exception leaves Invoke, and the handler behind the failing one is not called.
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventTest, TwoArgumentEventPassesBoth) {
    GameEvent<bool, std::function<void()>> e;
    bool dashed = false;
    int done = 0;
    e.Add(Callback<bool, std::function<void()>>([&](bool isDash, std::function<void()> onDone) {
        dashed = isDash;
        onDone();
    }));
    e.Invoke(true, [&] { ++done; });
    EXPECT_TRUE(dashed);
    EXPECT_EQ(done, 1);
}

}  // namespace
