#pragma once
// A side-on test level for the character: a main camera, the time-scale service, the effect pools,
// static blocks to land on and the real character template. The pointer helpers drag in screen
// pixels; the aim only cares about the drag's direction.

#include "support/TestWorld.h"

#include "core/actors/EffectPools.h"
#include "core/events/EventDispatcher.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "engine/system/Haptics.h"
#include "engine/system/HapticsRecorder.h"
#include "gameplay/level/ControllerTimeScale.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/PlayerController.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

// Records what the character posts on the bus, in order.
class PlayerBusLog : public engine::Component {
public:
    std::vector<std::string> posts;
    std::vector<std::string> deathCauses;
    std::vector<int> points;

    void Listen(EventDispatcher& bus) {
        bus.RegisterListener(EventID::PlayerShoot, this, &PlayerBusLog::OnShoot);
        bus.RegisterListener(EventID::PlayerDied, this, &PlayerBusLog::OnDied);
        bus.RegisterListener(EventID::PlayerChangePoint, this, &PlayerBusLog::OnChangePoint);
    }
    void OnShoot(const std::any&) { posts.push_back("PlayerShoot"); }
    void OnDied(const std::any& cause) {
        posts.push_back("PlayerDied");
        const std::string* text = std::any_cast<std::string>(&cause);
        deathCauses.push_back(text ? *text : "<not a text>");
    }
    void OnChangePoint(const std::any& point) {
        posts.push_back("PlayerChangePoint");
        const int* value = std::any_cast<int>(&point);
        points.push_back(value ? *value : -9999);
    }
};

class PlayerWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::Reset();
        GamePlayData::isPlay = true;
        engine::SceneObject* cameraObject = world().CreateObject("Main Camera");
        cameraObject->SetTag(engine::Camera::MainCameraTag);
        cameraObject->transform.SetPosition({0, 5, -40});
        cameraObject->AddComponent<engine::Camera>()->fieldOfView = 20.0f;
        timeScale = world().CreateObject("TimeScale")->AddComponent<ControllerTimeScale>();
        engine::Audio::SetBackend(audio);
        engine::Haptics::SetBackend(haptics);
        bus = world().CreateObject("BusLog")->AddComponent<PlayerBusLog>();
        bus->Listen(*EventDispatcher::Instance());
    }

    void TearDown() override {
        // Everything is switched off while the world still runs: ~World frees its sequences
        // before it disables objects, and a pooled effect's TimedObject stops its sequence then.
        std::vector<engine::SceneObject*> roots = world().Roots();
        for (engine::SceneObject* root : roots)
            root->SetActive(false);
        engine::Input::Reset();
        engine::Audio::SetBackend(nullptr);
        engine::Haptics::SetBackend(nullptr);
        TestWorld::TearDown();
    }

    // The effect pools the character takes from.
    void MakeEffectPools() {
        webPool = MakePool<FxSpiderWebProvider>("Effects/FxSpiderWeb");
        bloodPool = MakePool<FxBloodProvider>("Effects/FxBlood");
        starPool = MakePool<FxMinusOneStar>("Effects/FxMinusOneStar");
    }
    // Floor with its top at y = 0, walls with their faces at x = -7.5 and 7.5, a ceiling at y = 10.
    void MakeRoom() {
        floor = Block("Floor", {0, -0.5f, 0}, {40, 1, 4});
        rightWall = Block("RightWall", {8, 5, 0}, {1, 20, 4}, "Untagged", "Default");
        leftWall = Block("LeftWall", {-8, 5, 0}, {1, 20, 4}, "Untagged", "Default");
        ceiling = Block("Ceiling", {0, 10.5f, 0}, {40, 1, 4}, "Untagged", "Default");
    }

    // The character template at a world position, facing right as levels place it.
    PlayerController* SpawnPlayer(engine::Vec3 position) {
        auto tpl = LoadTemplate("Characters/Player");
        if (!tpl) return nullptr;
        engine::SceneObject* object =
            world().Instantiate(*tpl, position, engine::Quat::Euler(0.0f, 90.0f, 0.0f));
        player = object ? object->GetComponent<PlayerController>() : nullptr;
        return player;
    }

    // A static block: `center` and full `size` in world units.
    engine::SceneObject* Block(const std::string& name, engine::Vec3 center, engine::Vec3 size,
                               const std::string& tag = "Ground", const std::string& layer = "Ground") {
        engine::SceneObject* block = world().CreateObject(name);
        block->SetTag(tag);
        block->SetLayer(engine::Layers::NameToLayer(layer));
        block->transform.SetPosition(center);
        block->AddComponent<engine::BoxCollider>()->SetSize(size);
        return block;
    }

    template <typename Pool> Pool* MakePool(const std::string& effect) {
        engine::SceneObject* host = world().CreateObject(effect + " pool");
        host->SetActive(false);
        Pool* pool = host->AddComponent<Pool>();
        pool->objectTemplate = engine::Resources::Load<engine::Template>(effect);
        host->SetActive(true);
        return pool;
    }

    // Finger down, one move, finger up: one frame each.
    void Press(engine::Vec2 at) {
        engine::Input::PointerDown(at);
        StepFrames(1);
    }
    void MoveFinger(engine::Vec2 to) {
        engine::Input::PointerMove(to);
        StepFrames(1);
    }
    void Release(engine::Vec2 at) {
        engine::Input::PointerUp(at);
        StepFrames(1);
    }
    // A whole aim: pressed at the screen's middle, dragged by `drag` pixels and released.
    void Aim(engine::Vec2 drag) {
        const engine::Vec2 anchor(270.0f, 480.0f);
        Press(anchor);
        MoveFinger(anchor + drag);
        Release(anchor + drag);
    }
    // Steps until the character stands still on a surface again.
    bool StepUntilLanded(float maxSeconds = 3.0f) {
        return StepUntil(
            [this] {
                return !player->requestShoot && !player->isShooting && !player->isMove && !player->isFall;
            },
            maxSeconds);
    }

    std::shared_ptr<engine::AudioRecorder> audio = std::make_shared<engine::AudioRecorder>();
    std::shared_ptr<engine::HapticsRecorder> haptics = std::make_shared<engine::HapticsRecorder>();
    ControllerTimeScale* timeScale = nullptr;
    PlayerBusLog* bus = nullptr;
    PlayerController* player = nullptr;
    FxSpiderWebProvider* webPool = nullptr;
    FxBloodProvider* bloodPool = nullptr;
    FxMinusOneStar* starPool = nullptr;
    engine::SceneObject* floor = nullptr;
    engine::SceneObject* rightWall = nullptr;
    engine::SceneObject* leftWall = nullptr;
    engine::SceneObject* ceiling = nullptr;
};
