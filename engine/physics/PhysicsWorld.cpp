/*
 * Runs one Box2D world from a fixed-update hook and turns its contacts and pointer presses into
 * component callbacks. Step brings object poses in, advances the world, writes poses back and then
 * delivers the queued contacts, so trigger callbacks run outside Box2D's own step, where bodies
 * may be created and destroyed. Fixtures and queued events name boxes by id, which finds null once
 * a box is unregistered. Reset raises the generation, by which colliders notice that their handles
 * belong to a world that is gone.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PointerListener.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct ContactEvent {
    bool enter;
    std::uint32_t a, b;
};

class Listener : public b2ContactListener {
public:
    std::vector<ContactEvent>* queue = nullptr;

    void BeginContact(b2Contact* c) override { Note(c, true); }
    void EndContact(b2Contact* c) override { Note(c, false); }

private:
    // Box2D calls this while the world is stepping or a body is being destroyed, so it only
    // queues. Pairs without a sensor collide physically and raise no event.
    void Note(b2Contact* c, bool enter) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) return;
        queue->push_back({enter, static_cast<std::uint32_t>(fa->GetUserData().pointer),
                          static_cast<std::uint32_t>(fb->GetUserData().pointer)});
    }
};

struct State {
    std::unique_ptr<b2World> world;
    Listener listener;
    std::vector<ContactEvent> queue;
    // Pairs whose enter was accepted, lower id first. An exit is delivered only for a pair found
    // here.
    std::set<std::pair<std::uint32_t, std::uint32_t>> inside;
    std::unordered_map<std::uint32_t, BoxCollider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    // Reset leaves this running, so an id from an earlier world does not name a new box; 0 means
    // no box.
    std::uint32_t nextId = 1;
    // Starts at 1 so that a new collider, whose generation is 0, registers in its first Build.
    std::uint32_t generation = 1;
    FrameHooks::HookId hook = 0;
    std::uint64_t lastSeenFrame = 0;
    Vec2 gravity{0, -9.81f};
    std::uint32_t pressed = 0;

    // The flag is static so that components destroyed after this state can still read it.
    ~State() { shutDown = true; }
    static inline bool shutDown = false;
};

State& S() {
    static State s;
    return s;
}

// Makes (7, 3) and (3, 7) the same key, since the two fixtures may be reported in either order.
// The references from std::minmax are copied while a and b still live.
std::pair<std::uint32_t, std::uint32_t> PairOf(std::uint32_t a, std::uint32_t b) {
    return std::minmax(a, b);
}

bool Touchable(const BoxCollider2D* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroying();
}

void Deliver(BoxCollider2D& self, BoxCollider2D& other, bool enter) {
    // Collect first: a callback may add components to the object.
    std::vector<Component*> receivers;
    for (const auto& c : self.Owner().Components()) {
        if (dynamic_cast<TriggerListener*>(c.get())) receivers.push_back(c.get());
    }
    for (Component* c : receivers) {
        // Asked just before the call, because an earlier receiver may have switched this one off.
        if (!c->IsActiveAndEnabled()) continue;
        auto* l = dynamic_cast<TriggerListener*>(c);
        if (enter) {
            l->OnTriggerEnter2D(other);
        } else {
            l->OnTriggerExit2D(other);
        }
    }
}

void Dispatch(State& s) {
    // Callbacks may switch boxes off, which queues more exits: deliver those in this round too.
    for (std::size_t i = 0; i < s.queue.size(); ++i) {
        // A copy, because a callback can grow the queue and move its storage.
        const ContactEvent e = s.queue[i];
        const auto key = PairOf(e.a, e.b);
        BoxCollider2D* a = PhysicsWorld::ColliderById(e.a);
        BoxCollider2D* b = PhysicsWorld::ColliderById(e.b);
        if (e.enter) {
            // The insert comes last, so a pair with a switched-off box is not recorded; it fails
            // for a pair already inside, which drops a repeated enter.
            if (!Touchable(a) || !Touchable(b) || !s.inside.insert(key).second) continue;
            Deliver(*a, *b, true);
            // The first round of callbacks may have switched either box off.
            if (Touchable(b) && Touchable(a)) Deliver(*b, *a, true);
        } else {
            // Switched-off boxes still get their exit, since switching off is itself a cause of
            // exits. If the enter was skipped, erase finds nothing and the exit is dropped too,
            // which keeps the two in pairs.
            if (s.inside.erase(key) == 0 || !a || !b) continue;
            Deliver(*a, *b, false);
            Deliver(*b, *a, false);
        }
    }
    s.queue.clear();
}

// Runs at each registration, so the first box or body installs the hook. If the last seen frame
// was 500 and the clock now says 0, the hook is installed again.
void EnsureInstalled() {
    State& s = S();
    // A frame clock that went back means the frame runner was reset, hooks with it.
    if (s.hook == 0 || Time::FrameCount() < s.lastSeenFrame) PhysicsWorld::Install();
    s.lastSeenFrame = Time::FrameCount();
}

}  // namespace

void PhysicsWorld::Install() {
    State& s = S();
    if (s.hook) FrameHooks::Remove(s.hook);
    s.hook = FrameHooks::Add(FramePhase::FixedUpdate, 0, "physics", [] {
        S().lastSeenFrame = Time::FrameCount();
        Step(Time::FixedDeltaTime());
    });
    s.lastSeenFrame = Time::FrameCount();
}

// Drops contacts without delivering exits. Gravity is kept and goes into the next world, which
// World makes on demand.
void PhysicsWorld::Reset() {
    State& s = S();
    if (s.hook) FrameHooks::Remove(s.hook);
    s.hook = 0;
    s.world.reset();
    s.queue.clear();
    s.inside.clear();
    s.colliders.clear();
    s.bodies.clear();
    s.pressed = 0;
    ++s.generation;
}

b2World& PhysicsWorld::World() {
    State& s = S();
    if (!s.world) {
        s.world = std::make_unique<b2World>(b2Vec2(s.gravity.x, s.gravity.y));
        s.listener.queue = &s.queue;
        s.world->SetContactListener(&s.listener);
    }
    return *s.world;
}

Vec2 PhysicsWorld::Gravity() {
    return S().gravity;
}

void PhysicsWorld::SetGravity(Vec2 g) {
    S().gravity = g;
    // A world not yet made takes the stored value when it is created.
    if (S().world) S().world->SetGravity({g.x, g.y});
}

std::uint32_t PhysicsWorld::Generation() {
    return State::shutDown ? 0 : S().generation;
}

bool PhysicsWorld::IsShutDown() {
    return State::shutDown;
}

BoxCollider2D* PhysicsWorld::ColliderById(std::uint32_t id) {
    auto& m = S().colliders;
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}

std::vector<BoxCollider2D*> PhysicsWorld::OverlapPoint(Vec2 point) {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::vector<BoxCollider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            // The broad phase works with enlarged boxes, so the exact shape is tested here.
            // Returning true goes on with the search, as false would end it at the first hit.
            if (!f->TestPoint(p)) return true;
            BoxCollider2D* c = ColliderById(static_cast<std::uint32_t>(f->GetUserData().pointer));
            if (Touchable(c)) hits.push_back(c);
            return true;
        }
    } q;
    q.p = {point.x, point.y};
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
    box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
    World().QueryAABB(&q, box);
    return q.hits;
}

namespace {

// The smallest z counts as in front: a box at z -1 wins over one at z 0. Null when no active box
// holds the point.
BoxCollider2D* TopmostAt(Vec2 point) {
    BoxCollider2D* top = nullptr;
    for (BoxCollider2D* c : PhysicsWorld::OverlapPoint(point)) {
        // Ties go to the box made last.
        if (!top || c->Owner().Position().z < top->Owner().Position().z ||
            (c->Owner().Position().z == top->Owner().Position().z && c->Id() > top->Id()))
            top = c;
    }
    return top;
}

template <class Fn>
void TellPointerListeners(BoxCollider2D& box, Fn&& fn) {
    // Gathered before any call, as a callback may change the object's component list.
    std::vector<Component*> receivers;
    for (const auto& c : box.Owner().Components())
        if (dynamic_cast<PointerListener*>(c.get())) receivers.push_back(c.get());
    for (Component* c : receivers)
        if (c->IsActiveAndEnabled()) fn(*dynamic_cast<PointerListener*>(c));
}

}  // namespace

void PhysicsWorld::PointerDown(Vec2 point) {
    BoxCollider2D* box = TopmostAt(point);
    // Stored before the listeners run, and as an id, so the press does not keep a pointer to a box
    // that may go away before the release.
    S().pressed = box ? box->Id() : 0;
    if (box) TellPointerListeners(*box, [](PointerListener& l) { l.OnPointerDown(); });
}

void PhysicsWorld::PointerUp(Vec2 point) {
    // Cleared whatever the release hits, so one press gives at most one click. The click needs the
    // same box on top at both ends.
    const std::uint32_t pressed = std::exchange(S().pressed, 0);
    BoxCollider2D* box = TopmostAt(point);
    if (box && pressed && box->Id() == pressed)
        TellPointerListeners(*box, [](PointerListener& l) { l.OnPointerUpAsButton(); });
}

std::uint32_t PhysicsWorld::Register(BoxCollider2D* c) {
    EnsureInstalled();
    State& s = S();
    const std::uint32_t id = s.nextId++;
    s.colliders.emplace(id, c);
    return id;
}

void PhysicsWorld::Unregister(std::uint32_t id) {
    State& s = S();
    s.colliders.erase(id);
    // Forgetting the pairs means that exits still queued for this box find nothing to erase and
    // are not delivered.
    std::erase_if(s.inside, [id](const auto& p) { return p.first == id || p.second == id; });
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    EnsureInstalled();
    S().bodies.push_back(rb);
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    std::erase(S().bodies, rb);
}

// Advances the world by dt seconds; the order of the stages below matters.
void PhysicsWorld::Step(float dt) {
    State& s = S();
    b2World& world = World();
    // Poses set by game code since the last step have to reach the bodies before they move.
    for (Rigidbody2D* rb : s.bodies) {
        if (rb->IsActiveAndEnabled()) rb->PullFromObject();
    }
    // Only boxes with a fixture take part. They are listed first so that the registry is not being
    // walked while Sync rebuilds fixtures.
    std::vector<BoxCollider2D*> built;
    built.reserve(s.colliders.size());
    for (auto& [id, c] : s.colliders) {
        if (c->fixture_) built.push_back(c);
    }
    for (BoxCollider2D* c : built)
        c->Sync();
    world.Step(dt, 8, 3);
    // Box2D finds touching contacts before it moves the bodies; a step of no time finds them where the
    // bodies ended up, so a falling body meets the ground in the step that brings it there.
    world.Step(0, 8, 3);
    // Comes before Dispatch, so callbacks see the objects where this step left them.
    for (Rigidbody2D* rb : s.bodies) {
        if (rb->IsActiveAndEnabled()) rb->PushToObject();
    }
    Dispatch(s);
}

}  // namespace engine
