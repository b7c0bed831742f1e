#pragma once

// A small start scene built in code for the gameplay components: camera and its three height
// markers, the level parents, the cup carrier with its limits, the scene manager, the ball
// manager (at height -15, as in the game, so balls leave the world below -18.5) with a
// template ball, and an asset loader. Views are built in code too and handed
// to the scene manager as the loader would. The engine is the program's host's, with every
// system but the physics world (unless a test's configuration asks for it): bodies keep the
// velocity a test gives them, and trigger callbacks are called directly.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/host/GameComponents.h"
#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "data/ResourceManager.h"
#include "data/UserInfoManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/CupBottom.h"
#include "gameplay/CupControl.h"
#include "gameplay/CupShoot.h"
#include "gameplay/CupTop.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTopBase.h"
#include "gameplay/SceneManager.h"

namespace gptest {

using namespace QVBaseCore;

constexpr double kFrame = 1.0 / 60;

// Every game event posted while it lives, in order.
class EventLog {
  public:
    struct Post {
        std::string name;
        EventPayload payload;
        double time;  // game time of the post
    };
    std::vector<Post> posts;

    EventLog() {
        for (std::string_view name :
             {NotificationKey::OnTopAllBallCollected, NotificationKey::OnBottomAllBallCollected,
              NotificationKey::OnTopViewShow, NotificationKey::OnBottomViewShow,
              NotificationKey::OnBallThrowEvent, NotificationKey::OnBallShootCountChange,
              NotificationKey::OnBallTopCountChange}) {
            std::string n(name);
            EventManager::instance().AddObserver(name, this, [this, n](const EventPayload& p) {
                eng::Engine* e = eng::Engine::CurrentOrNull();
                posts.push_back({n, p, e ? e->time().time : 0});
            });
        }
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Payloads posted under `name` (-1 for a post without one).
    std::vector<int> Values(std::string_view name) const {
        std::vector<int> v;
        for (auto& p : posts)
            if (p.name == name) v.push_back(p.payload.value_or(-1));
        return v;
    }
    int Count(std::string_view name) const { return static_cast<int>(Values(name).size()); }
    std::vector<std::string> Names() const {
        std::vector<std::string> v;
        for (auto& p : posts) v.push_back(p.name);
        return v;
    }
    void Clear() { posts.clear(); }
    // Game time of the last post under `name`, or -1.
    double LastTime(std::string_view name) const {
        for (auto it = posts.rbegin(); it != posts.rend(); ++it)
            if (it->name == name) return it->time;
        return -1;
    }
};

// Fresh process-wide state for each test: an empty event bus and a new progress record in a
// private data directory. Constructed before the engine so components register on the new bus.
struct FreshSingletons {
    bctest::TempDir dataDir;
    FreshSingletons() {
        eng::Application::SetDataPath(dataDir.path());
        EventManager::Depose();
        UserInfoManager::Depose();
        static const bool registered = [] {
            eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
            RegisterGameComponents(eng::ComponentRegistry::Global());
            return true;
        }();
        (void)registered;
    }
    ~FreshSingletons() {
        EventManager::Depose();
        UserInfoManager::Depose();
    }
};

// A top view as a template would make it: shooting cup and collecting cup with markers.
struct TopView {
    eng::GameObject* root;
    LevelTopBase* base;
    CupShoot* shoot;
    CupTop* collect;
    eng::Collider* catchTrigger;
    eng::Collider* solid;
};

// A bottom view: the marker the collecting cup is carried to, the bottom cup and the count
// line at world height `lineY` (the view is placed at the origin).
struct BottomView {
    eng::GameObject* root;
    LevelBottomBase* base;
    LevelBottomCheck* check;
    eng::GameObject* hideable;
};

struct GameplayFixture : ::testing::Test {
    FreshSingletons fresh;
    GameHost host;
    eng::Engine& engine = host.engine();
    RunState run;

    eng::GameObject* sceneRoot = eng::GameObject::Create("Main");
    eng::Camera* camera = Make("Main Camera")->AddComponent<eng::Camera>();
    eng::GameObject* topCamPos = Make("CameraTop", {0, 0, 0});
    eng::GameObject* bottomCamPos = Make("CameraBottom", {0, -12, 0});
    eng::GameObject* starCamPos = Make("CameraStar", {0, -13, 0});
    LevelManager* levels = Make("LevelManager")->AddComponent<LevelManager>();
    CupControl* cups = Make("CupControl")->AddComponent<CupControl>();
    SceneManager* scene = Make("SceneManager")->AddComponent<SceneManager>();
    eng::GameObject* ballRoot = Make("BallManager", {0, -15, 0});
    BallManager* balls = ballRoot->AddComponent<BallManager>();
    ResourceManager* loader = Make("ResourceManager")->AddComponent<ResourceManager>();
    Ball* templateBall = nullptr;
    EventLog events;

    // `config` is the host's: Config() unless a test needs more of the engine.
    explicit GameplayFixture(HostConfig config = Config()) : host{std::move(config)} {
        engine.SetDrawEnabled(false);
        camera->transform().SetPosition({0.5f, 3, -10});
        levels->mTopView.Reset(
            &Make("TopView", {0, 0, 0}, &levels->gameObject()->transform())->transform());
        levels->mBottmView.Reset(
            &Make("BottomView", {0, -12, 0}, &levels->gameObject()->transform())->transform());
        cups->mLeftMaxPos.Reset(&Make("LeftMax", {-2, 0, 0}, &cups->transform())->transform());
        cups->mRightMaxPos.Reset(&Make("RightMax", {2, 0, 0}, &cups->transform())->transform());
        scene->mTopCameraPos.Reset(&topCamPos->transform());
        scene->mBottomCameraPos.Reset(&bottomCamPos->transform());
        scene->mStarShowCameraPos.Reset(&starCamPos->transform());
        scene->mMainCamera.Reset(camera);
        scene->mCup.Reset(cups);

        eng::GameObject* ball = Make("Ball", {}, &ballRoot->transform());
        ball->SetTag("Ball");
        ball->transform().SetLocalScale({0.03f, 0.03f, 0.03f});
        templateBall = ball->AddComponent<Ball>();
        templateBall->rigidbody.Reset(ball->AddComponent<eng::Rigidbody>());
        ball->AddComponent<eng::CircleCollider>()->radius = 2;
        templateBall->mYumi.Reset(&Make("Yumi", {}, &ball->transform())->transform());
        eng::GameObject* skins = Make("Skins", {}, &ball->transform());
        for (const char* name : {"Red", "Blue", "Green"}) {
            eng::GameObject* look = Make(name, {}, &skins->transform());
            look->SetActive(false);
            templateBall->mSkin.emplace_back(look);
        }
        ball->SetActive(false);
        balls->mDefaultBall.Reset(templateBall);
        balls->mShootVelocity = {0, -1.5f, 0};
        balls->init();
        Frames(1);  // Start hooks: the scene manager joins the event bus
    }
    ~GameplayFixture() override { eng::Resources::SetRoot(BC_SOURCE_ASSETS); }

    eng::GameObject* Make(const std::string& name, eng::Vec3 at = {},
                          eng::Transform* parent = nullptr) {
        eng::GameObject* go =
            eng::GameObject::Create(name, parent ? &parent->gameObject() : sceneRoot);
        go->transform().SetLocalPosition(at);
        return go;
    }

    // The host's configuration here: headless, no physics world, the engine's first seed.
    static HostConfig Config() {
        HostConfig config = HostConfig::Headless(5489);
        config.physicsWorld = false;
        return config;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Step(kFrame, run);
    }
    // Whole frames of 1/60 s covering `s` seconds.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Balls in play that are shown.
    int ActiveBalls() const {
        int n = 0;
        for (auto& b : balls->_onUseBalls)
            if (b && b->gameObject()->activeSelf()) ++n;
        return n;
    }
    // Copies of the template ever made (the template itself excluded).
    int BallCopies() const { return static_cast<int>(ballRoot->childCount()) - 1; }
    bool InFree(const Ball* ball) const {
        return std::count_if(balls->_freeBalls.begin(), balls->_freeBalls.end(),
                             [&](const eng::Ref<Ball>& b) { return b.Get() == ball; }) == 1;
    }

    // A ball taken into play and launched from `at` (world) with `velocity`.
    Ball* Launch(eng::Vec3 at = {}, eng::Vec3 velocity = {0, -1.5f, 0}) {
        Ball* b = balls->GetFreeBall(true);
        b->transform().SetPosition(at);
        b->BenginShoot(velocity);
        return b;
    }
    eng::Collider& ColliderOf(Ball* b) { return *b->gameObject()->GetComponent<eng::Collider>(); }

    TopView MakeTopView(int shootCount = 100) {
        TopView v;
        v.root = eng::GameObject::Create("TopView-test");
        v.base = v.root->AddComponent<LevelTopBase>();
        eng::GameObject* shoot = eng::GameObject::Create("Shoot", v.root);
        shoot->transform().SetLocalPosition({0, 4, 0});
        v.shoot = shoot->AddComponent<CupShoot>();
        v.shoot->ShootCount = shootCount;
        eng::GameObject* out = eng::GameObject::Create("BallPos", shoot);
        out->transform().SetLocalPosition({0, -0.5f, 0});
        v.shoot->mBallCreatPos.Reset(&out->transform());
        eng::GameObject::Create("mGuidePos", shoot);
        eng::GameObject* collect = eng::GameObject::Create("Collect", v.root);
        collect->transform().SetLocalPosition({0, -3, 0});
        v.collect = collect->AddComponent<CupTop>();
        eng::GameObject* pour = eng::GameObject::Create("BallPos", collect);
        v.collect->mBallCreatPos.Reset(&pour->transform());
        auto* trigger = collect->AddComponent<eng::CircleCollider>();
        trigger->isTrigger = true;
        v.catchTrigger = trigger;
        v.solid = collect->AddComponent<eng::BoxCollider>();
        v.collect->mCollectedCollider.Reset(v.catchTrigger);
        v.collect->mShootCollider.Reset(v.solid);
        v.base->mShootCup.Reset(v.shoot);
        v.base->mTopCup.Reset(v.collect);
        return v;
    }

    BottomView MakeBottomView(float lineY = -14) {
        BottomView v;
        v.root = eng::GameObject::Create("BottomView-test");
        v.base = v.root->AddComponent<LevelBottomBase>();
        eng::GameObject* cupPos = eng::GameObject::Create("CupPos", v.root);
        cupPos->transform().SetLocalPosition({0, 2, 0});
        v.base->mCupPos.Reset(&cupPos->transform());
        eng::GameObject* cup = eng::GameObject::Create("Cup", v.root);
        v.base->mBottomCup.Reset(cup->AddComponent<CupBottom>());
        eng::GameObject* line = eng::GameObject::Create("Line", v.root);
        v.check = line->AddComponent<LevelBottomCheck>();
        v.hideable = eng::GameObject::Create("CanHide", v.root);
        v.check->mCanHiddenView.Reset(v.hideable);
        // The view is placed at the bottom parent's height; the line is set in world terms
        // once it is there.
        lineY_ = lineY;
        return v;
    }

    // Hands both views to the scene manager as the loader does for level 1 (keys 2101, 2201),
    // bottom first when asked, and lets their Start hooks run.
    void Place(TopView& top, BottomView& bottom, bool bottomFirst = false) {
        scene->CurrentTop = 1;
        scene->CurrentBottom = 1;
        if (bottomFirst) PlaceBottom(bottom);
        scene->OnTopViewLoadSuccess(2101, top.root, {});
        if (!bottomFirst) PlaceBottom(bottom);
        Frames(1);
    }
    void PlaceBottom(BottomView& bottom) {
        scene->OnTopViewLoadSuccess(2201, bottom.root, {});
        eng::Vec3 p = bottom.check->transform().position();
        p.y = lineY_;
        bottom.check->transform().SetPosition(p);
    }

    // Both views placed and the level at the top view.
    struct Level {
        TopView top;
        BottomView bottom;
    };
    Level PlaceLevel(int shootCount = 100, float lineY = -14) {
        Level l{MakeTopView(shootCount), MakeBottomView(lineY)};
        Place(l.top, l.bottom);
        return l;
    }

  private:
    float lineY_ = -14;
};

}  // namespace gptest
