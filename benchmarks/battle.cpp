// The battle field of the main scene in a boss area at its busiest: five enemies, the hero tapped ten
// times a second (per-hit coins on every hit), loot in flight. Prints the CPU time of each frame's update
// and of its world render, measured apart, after the scene has settled.
//   battle update median X ms, p99 Y ms; render median Z ms

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Cfg/ConfigTable.h"
#include "Data/GameData.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyObject.h"
#include "PlaySession.h"
#include "SystemModule/ItemManager.h"
#include "engine/app/Frame.h"
#include "engine/core/SdlHandles.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextBlock.h"

namespace {

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    engine::RenderSystem::Install(renderer, false);

    std::vector<double> update, render;
    bool measuring = false;
    {
        Tools::PlayOptions options;
        options.tapsPerSecond = 10;
        options.beforeStart = [] {
            // A boss area on its first visit, with five enemies ahead and a boss that outlasts the run.
            const int boss = Cfg::ConfigTable::Global().BossAreaInterval() * 2;
            auto& area = Data::GameData::Area();
            area = {boss, 1, 1, Enums::AreaType::Boss};
            Enemy::EnemyManager::Instance()->initEnemyCount = 5;
        };
        options.everySecond = [](double) {
            if (auto* boss = Enemy::EnemyManager::Instance()->GetNowEnemy()) {
                boss->MutableEnemyData().Hp = boss->EnemyData().MaxHP;
                // Loot in the air: a shower of coins, orbs and souls every second.
                auto* items = SystemModule::ItemManager::Instance();
                const engine::Vec3 at = boss->Owner().Position() + engine::Vec3{0, 1, 0};
                items->DropCoin(BFN(4000), at, true, 0);
                items->DropExp(BFN(6), at);
                items->DropSoul(BFN(40), at);
            }
        };
        Tools::PlaySession session(options);
        session.SetFrameRunner([&](float dt) {
            const double t0 = ThreadCpuMs();
            engine::Frame::Step(dt);
            const double t1 = ThreadCpuMs();
            SDL_SetRenderDrawColor(renderer, 28, 34, 52, 255);
            SDL_RenderClear(renderer);
            engine::RenderSystem::Render();
            SDL_RenderPresent(renderer);
            const double t2 = ThreadCpuMs();
            if (measuring) {
                update.push_back(t1 - t0);
                render.push_back(t2 - t1);
            }
        });
        session.Run(5);  // settle: the hero reaches the boss, loot starts flying
        measuring = true;
        session.Run(20);
        std::printf("scene: %d live components, %d drawn, %d enemies alive\n",
                    engine::SceneManager::LiveComponentCount(), engine::RenderSystem::ShownCount(),
                    static_cast<int>(Enemy::EnemyManager::Instance()->LiveEnemies().size()));
    }
    std::printf("battle update median %.3f ms, p99 %.3f ms; render median %.3f ms\n", Percentile(update, 0.5),
                Percentile(update, 0.99), Percentile(render, 0.5));
    engine::RenderSystem::Uninstall();
    engine::text::TextBlock::ReleaseTextures(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_Quit();
    return 0;
}
