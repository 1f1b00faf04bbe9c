// Headless scenes stepped frame by frame: prints the CPU time of the update (scene, routines, tweens,
// physics, animation, particles) and of the world render, each frame measured apart.
//   1. an engine load: 300 animated sprites, 20 particle systems, 50 tweens, 30 trigger boxes
//   2. the battle field from the game's templates: a backdrop with all its layers, the hero swinging,
//      five enemies, 40 pickups in flight, 30 damage numbers, rain at full intensity
//   3. the same field under the main screen, its HUD changing every frame, the level-up panel open, two
//      skills cooling down and two buffs counting; the update includes the UI's, the render draws it too
//   frame update median X ms, p99 Y ms; render median Z ms

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerListener.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UISystem.h"
#include "support/BattleField.h"
#include "support/MainScreen.h"

namespace {

using engine::GameObject;

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Eight 32×32 frames of a coloured bar that grows, so each frame differs.
std::shared_ptr<engine::AnimatorController> MakeController() {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 256, 32, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 40, 40, 60, 255));
    for (int i = 0; i < 8; ++i) {
        SDL_Rect bar{i * 32 + 4, 4, 3 * (i + 1), 24};
        SDL_FillRect(s.get(), &bar, SDL_MapRGBA(s->format, 220, 120 + i * 15, 40, 255));
    }
    auto image = std::make_shared<engine::Image>(std::move(s), "bench");
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* name : {"Run", "Attack"}) {
        engine::AnimationClip clip;
        clip.name = name;
        clip.frameRate = 12;
        for (int i = 0; i < 8; ++i) {
            engine::Sprite sp;
            sp.image = image;
            sp.rect = {i * 32, 0, 32, 32};
            sp.pixelsPerUnit = 32;
            clip.frames.push_back(sp);
        }
        clip.events = {{4, "Hit"}};
        controller->states.push_back(clip);
    }
    controller->transitions = {{"", "Attack", "Attack"}, {"Attack", "Run", ""}};
    return controller;
}

struct Fighter : engine::Component {
    engine::Animator* animator = nullptr;
    int hits = 0;
    float next = 0;
    void OnCreate() override {
        animator = Owner().GetComponent<engine::Animator>();
        animator->AddEventHandler("Hit", [this] { ++hits; });
    }
    void OnUpdate() override {
        next -= engine::Time::DeltaTime();
        if (next <= 0) {
            animator->SetTrigger("Attack");
            next = 1.5f;
        }
    }
};

// Sweeps its box back and forth across a standing one.
struct Sweeper : engine::Component, engine::TriggerListener {
    float baseX = 0, phase = 0;
    int contacts = 0;
    void OnUpdate() override {
        phase += engine::Time::DeltaTime() * 3;
        Owner().SetPosition({baseX + std::sin(phase) * 2, Owner().Position().y, 0});
    }
    void OnTriggerEnter2D(engine::BoxCollider2D&) override { ++contacts; }
    void OnTriggerExit2D(engine::BoxCollider2D&) override { ++contacts; }
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::clamp(p * (v.size() - 1), 0.0, v.size() - 1.0));
    return v[i];
}

struct Timings {
    std::vector<double> update, render;
    void Print() const {
        std::printf("frame update median %.3f ms, p99 %.3f ms; render median %.3f ms\n", Percentile(update, 0.5),
                    Percentile(update, 0.99), Percentile(render, 0.5));
    }
};

// Steps `warm` frames, then measures `frames` frames, the update and the render apart. With a main
// screen, its HUD changes each frame and the UI is updated and drawn over the world.
Timings Measure(SDL_Renderer* renderer, int warm, int frames, const testsupport::MainScreen* main = nullptr,
                engine::ui::Renderer* ui = nullptr) {
    constexpr float kDt = 1.0f / 60;
    for (int i = 0; i < warm; ++i)
        engine::Frame::Step(kDt);
    Timings t;
    for (int i = 0; i < frames; ++i) {
        const double t0 = ThreadCpuMs();
        engine::Frame::Step(kDt);
        if (main) {
            main->Earn();
            engine::ui::UISystem::GetPanel().Update(kDt);
        }
        const double t1 = ThreadCpuMs();
        SDL_SetRenderDrawColor(renderer, 28, 34, 52, 255);
        SDL_RenderClear(renderer);
        engine::RenderSystem::Render();
        if (ui) ui->Draw(engine::ui::UISystem::GetPanel());
        SDL_RenderPresent(renderer);
        const double t2 = ThreadCpuMs();
        t.update.push_back(t1 - t0);
        t.render.push_back(t2 - t1);
    }
    return t;
}

// How many components of a kind are live in the scene now.
template <class T>
int LiveCount() {
    int n = 0;
    for (GameObject* root : engine::SceneManager::ActiveScene().Roots())
        n += static_cast<int>(root->GetComponentsInChildren<T>().size());
    return n;
}

}  // namespace

int main() {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!renderer) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer.get(), 1080, 1920);
    engine::RenderSystem::Install(renderer.get(), false);

    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    const auto controller = MakeController();
    std::vector<GameObject*> sprites;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        go->SetPosition({-5 + (i % 20) * 0.5f, -8 + (i / 20) * 1.1f, 0});
        go->AddComponent<engine::SpriteRenderer>()->sortingOrder = i % 5;
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
        animator->speed = 0.8f + (i % 7) * 0.1f;
        go->AddComponent<Fighter>()->next = (i % 30) * 0.05f;
        sprites.push_back(go);
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Particles");
        go->SetPosition({-4.5f + (i % 5) * 2.2f, 6 - (i / 5) * 1.5f, 0});
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->rateOverTime = 50;
        ps->startLifetime = {2, 2};  // 100 alive once it has run two seconds
        ps->startSpeed = {0.5f, 1.5f};
        ps->forceX = {-0.5f, 0.5f};
        ps->startSize = {0.08f, 0.15f};
        ps->maxParticles = 100;
        ps->Seed(i + 1);
    }
    int tweens = 0;
    for (int i = 0; i < 50; ++i) {
        const engine::Vec3 p = sprites[i]->Position();
        engine::Tweens::Move(*sprites[i], {p.x + 1, p.y + 0.5f, 0}, 1.0f + (i % 5) * 0.2f)
            ->SetLoops(engine::Tween::kInfinite, engine::LoopType::Yoyo);
        ++tweens;
    }
    std::vector<Sweeper*> sweepers;
    for (int i = 0; i < 15; ++i) {
        const float x = -5 + (i % 5) * 2.5f, y = -2 + (i / 5) * 1.5f;
        GameObject* standing = GameObject::Create("Enemy");
        standing->SetTag("Enemy");
        standing->SetPosition({x, y, 0});
        standing->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        GameObject* moving = GameObject::Create("Hitbox");
        moving->SetPosition({x, y, 0});
        moving->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        auto* s = moving->AddComponent<Sweeper>();
        s->baseX = x;
        s->phase = i * 0.4f;
        sweepers.push_back(s);
    }

    const Timings engineLoad = Measure(renderer.get(), 120, 600);  // particles up to their steady count
    int contacts = 0;
    for (auto* s : sweepers)
        contacts += s->contacts;
    std::printf("engine scene: %d sprites, %d live components, %d drawn, %d tweens, %d trigger contacts\n",
                static_cast<int>(sprites.size()), engine::SceneManager::LiveComponentCount(),
                engine::RenderSystem::ShownCount(), tweens, contacts);
    engineLoad.Print();
    engine::SceneManager::Reset();
    engine::PhysicsWorld::Reset();

    testsupport::BattleField field = testsupport::BuildBattleField("Forest");
    field.weather->rainController->ChangeAll(1);
    const Timings battle = Measure(renderer.get(), 180, 600);  // rain and pickups up to their steady count
    std::printf("battle field: %d live components, %d drawn, %d damage numbers, %d pickups in flight, %d raindrops\n",
                engine::SceneManager::LiveComponentCount(), engine::RenderSystem::ShownCount(),
                LiveCount<Effect::DamageText>(), LiveCount<testsupport::FlyingPickup>(),
                static_cast<int>(field.weather->rainController->rainPart->Particles().size()));
    battle.Print();

    const testsupport::MainScreen main = testsupport::BuildMainScreen();
    Timings screen;
    {
        engine::ui::Renderer ui(renderer.get());
        screen = Measure(renderer.get(), 60, 600, &main, &ui);
    }
    std::printf("battle field under the main screen (software renderer):\n");
    screen.Print();

    engine::RenderSystem::Uninstall();
    engine::SceneManager::Reset();
    engine::ui::UISystem::Reset();
    engine::PhysicsWorld::Reset();
    return 0;
}
