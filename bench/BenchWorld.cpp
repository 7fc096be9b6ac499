/*
 * Brings a benchmark world to the state a measurement starts from: level 1 loaded, the character
 * travelling, or rows of enemies standing on a floor. The methods advance the manual clock through
 * Frame, so how long a scene settles is a fixed number of frames and not wall time. StartTravel
 * needs a GameController, so a scene that supplies one, as LoadLevel1 loads, has to come first.
 * SpawnEnemies loads no scene and builds its own floor.
 */
#include "BenchWorld.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/PlayerController.h"

#include <cmath>

using namespace engine;

bool BenchWorld::LoadLevel1() {
    if (!world->LoadScene("GamePlay") || !GameController::Instance) return false;
    if (Camera* camera = Camera::Main()) camera->SetAspect(540.0f / 960.0f);
    GameController::Instance->LoadLevel(1, false, false);
    for (int i = 0; i < 30; ++i)
        Frame();
    return GamePlayData::levelData.Get() != nullptr;
}

bool BenchWorld::StartTravel() {
    GameController* game = GameController::Instance.Get();
    if (!game) return false;
    game->LoadLevel(1, false, false);
    for (int i = 0; i < 30; ++i)
        Frame();
    GamePlayData::isPlay = true;
    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    Frame();
    const Vec2 anchor(270.0f, 480.0f);
    // Press, move and release are separated by frames, so the drag from x 270 to 350 is spread
    // over several ticks instead of arriving in one.
    Input::PointerDown(anchor);
    Frame();
    Input::PointerMove(anchor + Vec2(80.0f, 0.0f));
    Frame();
    Input::PointerUp(anchor + Vec2(80.0f, 0.0f));
    for (int i = 0; i < 120; ++i) {
        Frame();
        PlayerController* p = PlayerController::Instance.Get();
        if (p && p->isMove) return true;
    }
    return false;
}

std::vector<RigidBody*> BenchWorld::SpawnEnemies(int count) {
    std::vector<RigidBody*> bodies;
    auto enemy = Resources::Load<Template>("Enemies/Normal");
    if (!enemy) return bodies;
    // Rows of 40 along x, 2 units apart, the rows 2 units apart in z.
    const int perRow = 40;
    // Rounds up, so a part-filled row still gets floor: 50 enemies give (50 + 39) / 40 = 2 rows,
    // and 0 give 0.
    const int rows = (count + perRow - 1) / perRow;
    SceneObject* floor = world->CreateObject("Floor");
    floor->SetLayer(Layers::NameToLayer("Ground"));
    // Centres the floor under the rows: 1000 enemies make 25 rows at z 0 to 48, so the centre is
    // 24.
    floor->transform.SetPosition({0, -0.5f, static_cast<float>(rows - 1)});
    floor->transform.SetLocalScale({2.0f * perRow + 4.0f, 1, 2.0f * static_cast<float>(rows) + 4.0f});
    floor->AddComponent<BoxCollider>();
    for (int i = 0; i < count; ++i) {
        Vec3 at(-static_cast<float>(perRow) + 2.0f * static_cast<float>(i % perRow), 0.0f,
                2.0f * static_cast<float>(i / perRow));
        SceneObject* o = world->Instantiate(*enemy, at, Quat::Euler(0, 90, 0));
        if (RigidBody* b = o ? o->GetComponent<RigidBody>() : nullptr) bodies.push_back(b);
    }
    for (int i = 0; i < 150; ++i)
        Frame(0.02f);
    return bodies;
}
