/*
 * Builds the battle field as a tree of game objects and connects it to the main scene. Templates
 * are registered first and then looked up by key, and the same template pointers fill both the
 * pools and the fields of the managers that spawn from them. The managers, the bubble spawner and
 * the canvas are each assembled while inactive and switched on once their fields are set. AddTo
 * wraps Build for the main scene and gives its clock callbacks that look the managers up when
 * called; Start runs the same player and enemy steps directly.
 */
#include "SystemModule/BattleWorld.h"

#include <optional>
#include <string>

#include "Core/MainSceneManager.h"
#include "Core/SceneEnum.h"
#include "Core/SceneLoader.h"
#include "Core/Scenes.h"
#include "Effect/EffectTemplates.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyView.h"
#include "Environment/Scenery.h"
#include "Player/PlayerManager.h"
#include "Player/TapPanel.h"
#include "SystemModule/ADManager.h"
#include "SystemModule/BattleTemplates.h"
#include "SystemModule/ClickableItemManager.h"
#include "SystemModule/ItemManager.h"
#include "SystemModule/MoveManager.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "SystemModule/SkillManager.h"
#include "TriggerBox/CollisionLayers.h"
#include "TriggerBox/DeadEnemyCleaner.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace SystemModule {

using engine::GameObject;
using engine::Template;
using PoolSystem::Pool;

namespace {

// A canvas object placed by its top-left corner in logical pixels from the screen's top left.
GameObject* Node(GameObject* parent, const char* name, SDL_FRect r) {
    // Anchor and pivot both sit at the top-left corner of the parent, so rects of nested nodes are
    // relative to their panel. The y is negated because the rect counts downward and the anchored
    // position upward: {30, 70, 640, 40} is placed at {30, -70} with size 640 by 40.
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {r.x, -r.y};
    rt->sizeDelta = {r.w, r.h};
    return o;
}

// Raycasts are switched off so that a decorative image does not take taps meant for something
// below it. A caller that wants the taps turns them on again, as Build does for the tap panel.
engine::CanvasImage* Image(GameObject* parent, const char* name, SDL_FRect r, engine::Color c) {
    auto* image = Node(parent, name, r)->AddComponent<engine::CanvasImage>();
    image->color = c;
    image->raycastTarget = false;
    return image;
}

engine::CanvasText* Text(GameObject* parent, const char* name, SDL_FRect r, float size) {
    auto* text = Node(parent, name, r)->AddComponent<engine::CanvasText>();
    text->SetFontSize(size);
    text->wrap = false;
    text->outlineWidth = 3;
    return text;
}

// Expects a canvas that is still inactive, so that the view's widget pointers are filled before it
// comes alive. Later siblings draw on top, which fixes the order of the HP parts: dark back, red
// bar, then the number. The returned view still lacks its blood strip prefab, which the caller
// sets.
Enemy::EnemyView* BuildEnemyView(GameObject* canvas) {
    // Below the main screen's top bars, which would cover its name and bar.
    GameObject* panel = Node(canvas, "EnemyView", {190, 380, 700, 170});
    panel->AddComponent<engine::CanvasImage>()->color = {0.08f, 0.09f, 0.14f, 0.75f};
    panel->GetComponent<engine::CanvasImage>()->raycastTarget = false;
    auto* name = Text(panel, "NameText", {0, 5, 700, 60}, 40);
    name->bold = true;
    Image(panel, "HpBack", {30, 70, 640, 40}, {0.25f, 0.05f, 0.05f, 1});
    auto* hp = Image(panel, "HpImg", {30, 70, 640, 40}, {0.9f, 0.2f, 0.2f, 1});
    // A filled image can show just a part of itself, so lost health uncovers HpBack, which has the
    // same rect.
    hp->type = engine::CanvasImage::Type::Filled;
    auto* hpText = Text(panel, "HpText", {30, 70, 640, 40}, 32);

    GameObject* sliderObject = Node(panel, "TimeSlider", {30, 122, 500, 30});
    sliderObject->AddComponent<engine::CanvasImage>()->color = {0.1f, 0.1f, 0.12f, 0.9f};
    sliderObject->GetComponent<engine::CanvasImage>()->raycastTarget = false;
    GameObject* fill = GameObject::Create("Fill", sliderObject);
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    fillRect->Stretch();
    fill->AddComponent<engine::CanvasImage>()->color = {1.0f, 0.8f, 0.2f, 1};
    fill->GetComponent<engine::CanvasImage>()->raycastTarget = false;
    // The fill is stretched over the whole slider object and handed to the slider, which sizes it
    // from then on.
    auto* slider = sliderObject->AddComponent<engine::CanvasSlider>();
    slider->fillRect = fillRect;

    GameObject* buttonObject = Node(panel, "ReBattleBtn", {550, 116, 120, 44});
    // The raycast target is left at its default here, unlike on the panel's other images, because
    // the button needs a graphic that receives taps.
    buttonObject->AddComponent<engine::CanvasImage>()->color = {0.9f, 0.55f, 0.15f, 1};
    auto* button = buttonObject->AddComponent<engine::CanvasButton>();
    Text(buttonObject, "Label", {0, 0, 120, 44}, 30)->SetText("重战");

    auto* view = panel->AddComponent<Enemy::EnemyView>();
    view->hpImg = hp;
    view->hpText = hpText;
    view->nameText = name;
    view->timeSlider = slider;
    view->reBattleBtn = button;
    return view;
}

}  // namespace

void BattleWorld::Build(GameObject* parent) {
    Environment::RegisterBattleScenery();
    // Has to come before the Template::Get calls below, which look up the keys registered here.
    BattleTemplates::Register();

    GameObject* cameraObject = GameObject::Create("Main Camera", parent);
    cameraObject->SetPosition({0, 2.0f, 0});
    cameraObject->AddComponent<engine::Camera>();

    GameObject* environment = GameObject::Create("Environment", parent);
    GameObject* ground = GameObject::Create("Ground", parent);
    ground->SetPosition({0, 0.15f, 0});
    GameObject* spawn = GameObject::Create("PlayerPosition", parent);
    // Enemies are placed two units above this point: it sits that far below the ground line.
    GameObject* enemyOrigin = GameObject::Create("EnemyOrigin", parent);
    enemyOrigin->SetPosition({0, -2, 0});

    // Held off while their fields are set: a live object's components are created at once.
    GameObject* managers = GameObject::Create("BattleManagers", parent);
    managers->SetActive(false);
    auto* pools = managers->AddComponent<PoolSystem::PoolManager>();
    std::vector<const Template*> enemyPrefabs;
    // Each enemy template goes into the manager's list and into a pool of its own under the same
    // pointer. A key added to EnemyKeys() therefore reaches both without a change here; the exp
    // loop below works the same way.
    for (const std::string& key : BattleTemplates::EnemyKeys()) {
        enemyPrefabs.push_back(&Template::Get(key));
        pools->enemies.emplace_back(enemyPrefabs.back(), 3);
    }
    const Template& chest = Template::Get("Enemy/Chest");
    pools->chests.emplace_back(&chest, 2);
    std::vector<const Template*> exp;
    for (const std::string& key : BattleTemplates::ExpKeys()) {
        exp.push_back(&Template::Get(key));
        pools->items.emplace_back(exp.back(), 6);
    }
    const Template& coin = Template::Get("Item/Coin");
    const Template& soul = Template::Get("Item/Soul");
    const Template& fragment = Template::Get("Item/RuneFragment");
    const Template& rune = Template::Get("Item/OriginalRune");
    const Template& diamond = Template::Get("Item/Diamond");
    pools->items.emplace_back(&coin, 30);
    for (const Template* t : {&soul, &fragment, &rune, &diamond}) pools->items.emplace_back(t, 4);
    pools->skills.emplace_back(&Template::Get("Projectile/Arrow"), 6);
    // The hero and enemy templates find their hit and pickup effects by key when they are copied.
    using Effect::EffectTemplates;
    pools->effects = EffectTemplates::Pools();
    const Template& energyBubble = Template::Get("Bubble/Energy");
    const Template& moneyBubble = Template::Get("Bubble/Money");
    pools->items.emplace_back(&energyBubble, 1);
    pools->items.emplace_back(&moneyBubble, 1);

    auto* move = managers->AddComponent<MoveManager>();
    move->environmentParent = environment;
    auto* enemies = managers->AddComponent<Enemy::EnemyManager>();
    enemies->enemyPrefabs = enemyPrefabs;
    enemies->chestPrefab = &chest;
    // The field takes the EnemyOrigin object, not the MoveManager component added above.
    enemies->moveManager = enemyOrigin;
    auto* items = managers->AddComponent<ItemManager>();
    items->grandTransform = ground;
    items->coinPrefab = &coin;
    items->expPrefab = exp;
    items->soulPrefab = &soul;
    items->runeFragmentsPrefab = &fragment;
    items->originalRunesPrefab = &rune;
    items->diamondPrefab = &diamond;
    managers->AddComponent<SkillManager>();
    managers->AddComponent<ADManager>();
    // A scene is built while the scene it replaces still runs: a ledger found then may be the old
    // scene's, which goes when this one comes up.
    Player::PlayerManager* ledger = Player::PlayerManager::Instance();
    // A ledger that already belongs to the scene being built is kept, so the scene does not end up
    // with two. Whichever one is chosen gets its spawn point and ball prefab below, which is why
    // those lines stand outside the condition.
    if (!ledger || &ledger->Owner().OwnerScene() != &managers->OwnerScene())
        ledger = managers->AddComponent<Player::PlayerManager>();
    ledger->playerPosition = spawn;
    ledger->reincarnationBallPrefab = &Template::Get(EffectTemplates::ReincarnationBall);

    // From here the managers are alive. A field assigned after this line would come too late for
    // code that reads it on creation.
    managers->SetActive(true);

    // The bubbles' spawn area follows the camera: its own object, level with the field.
    GameObject* bubbles = GameObject::Create("ClickableItems", parent);
    // Inactive for the same reason as the managers: the spawner's start must see the array,
    // positions and interval set below.
    bubbles->SetActive(false);
    auto* spawner = bubbles->AddComponent<ClickableItemManager>();
    spawner->clickableArray = {{&energyBubble, 1, 0}, {&moneyBubble, 1, 0}};
    spawner->clickableCreatePosition = {7, 4.5f, 0};
    spawner->clickableInitMovePosition = {3.5f, 4.5f, 0};
    spawner->createClickableTimeInterval = 20;
    bubbles->SetActive(true);

    // A strip to the left of the field: a box 1 wide and 8 high centred on {-9, 1} spans x from
    // -9.5 to -8.5 and y from -3 to 5.
    GameObject* cleaner = GameObject::Create("DeadEnemyCleaner", parent);
    cleaner->SetPosition({-9, 1, 0});
    auto* box = cleaner->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1, 8});
    // The category says what this box counts as and the mask which categories it meets. Both have
    // to agree with the bits on the enemies' colliders, or no contact is reported.
    box->categoryBits = TriggerBox::CollisionLayers::Cleaner;
    box->maskBits = TriggerBox::CollisionLayers::CleanerMask;
    cleaner->AddComponent<TriggerBox::DeadEnemyCleaner>();

    // The tap panel first: later siblings draw above it and take their own taps.
    GameObject* canvas = GameObject::Create("BattleCanvas", parent);
    canvas->SetActive(false);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Fully transparent, since it is there only to catch taps. It spans the canvas from x 0 to
    // 1080 and from y 200 to 1600, counted from the top.
    auto* tapGraphic = Image(canvas, "TapPanel", {0, 200, 1080, 1400}, {0, 0, 0, 0});
    tapGraphic->raycastTarget = true;
    auto* tap = tapGraphic->Owner().AddComponent<Player::TapPanel>();
    tap->tapEffect = &Template::Get(EffectTemplates::TapEffect);
    tap->floatText = &Template::Get(EffectTemplates::FloatText);
    BuildEnemyView(canvas)->bloodStripEffectPrefab = &Template::Get(EffectTemplates::HealthStrip);
    canvas->SetActive(true);
}

// The hooks ask for Instance() on each call instead of holding the managers made by Build. They
// thus reach the managers alive at that moment and do nothing when there is none.
void BattleWorld::AddTo(Core::MainSceneParts& parts) {
    GameObject& part = Core::Scenes::AddPart(parts.sceneRoot, "BattleWorld");
    Build(&part);
    parts.clock.playerInit = [] {
        if (auto* ledger = Player::PlayerManager::Instance()) ledger->Init();
    };
    parts.clock.initEnemies = [] {
        if (auto* enemies = Enemy::EnemyManager::Instance()) enemies->InitEnemies();
    };
    // The flag passed by the clock is ignored; the income is calculated the same way for both
    // values.
    parts.clock.calcOfflineIncome = [](bool) {
        if (auto* ledger = Player::PlayerManager::Instance()) ledger->CalcOfflineIncome();
    };
    // The hook belongs to the MoveManager class, not to one object, and captures nothing, so it
    // stays valid after the scene that set it is gone. Each AddTo assigns it anew.
    MoveManager::loadMainScene = [](std::string_view text) {
        auto* loader = Core::SceneLoader::Instance();
        if (!loader) return;
        // An empty text is passed on as no text at all. Otherwise it is copied into a string,
        // because a string_view does not own its characters and the load may need them after the
        // caller has returned.
        std::optional<std::string> shown;
        if (!text.empty()) shown = std::string(text);
        loader->Load(Core::SceneEnum::MainScene, std::nullopt, shown);
    };
}

// Each step is skipped on its own when its manager is absent, so a missing ledger does not keep
// the enemies from being set up.
void BattleWorld::Start() {
    if (auto* ledger = Player::PlayerManager::Instance()) ledger->Init();
    if (auto* enemies = Enemy::EnemyManager::Instance()) enemies->InitEnemies();
}

}  // namespace SystemModule
