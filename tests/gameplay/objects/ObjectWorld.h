#pragma once
// A side-on test level for the level objects: the character's room and pools, the object-hit and
// coin pools, and a way to build a small level from the real templates with $template overrides.

#include "gameplay/player/PlayerWorld.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Json.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/common/HealthController.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

// Counts the enemy deaths posted on the bus.
class DeathLog : public engine::Component {
public:
    int enemyDead = 0;
    void OnEnemyDead(const std::any&) { ++enemyDead; }
};

class ObjectWorld : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeRoom();
        MakeEffectPools();
        audio->Clear();
        hitObjectPool = MakePool<FxHitObjectProvider>("Effects/FxHitObject");
        coinPool = MakePool<MoneyProvider>("Effects/Coin");
        MakePool<FxHitProvider>("Effects/FxHit");
        MakePool<FxMoneyProvider>("Effects/FxMoney");
        deaths = world().CreateObject("DeathLog")->AddComponent<DeathLog>();
        EventDispatcher::Instance()->RegisterListener(EventID::EnemyDead, deaths, &DeathLog::OnEnemyDead);
    }

    // Builds a level from JSON children (each usually a "$template" with overrides); `$ref`s in
    // overrides name other children of the level.
    engine::SceneObject* Level(const std::string& childrenJson) {
        auto tpl = std::make_shared<engine::Template>(
            "test level", engine::Json::parse(R"({"name": "Level", "children": )" + childrenJson + "}"));
        _made.push_back(tpl);
        return world().Instantiate(*tpl);
    }
    engine::SceneObject* Place(const std::string& path, engine::Vec3 at) {
        auto tpl = LoadTemplate(path);
        return world().Instantiate(*tpl, at, engine::Quat::Identity());
    }
    // A static or kinematic target with health and a tag, for traps: no reactions of its own.
    engine::SceneObject* Dummy(const std::string& name, engine::Vec3 at, const std::string& tag = "Enemy",
                               engine::Vec3 size = {0.6f, 1.6f, 0.6f}) {
        engine::SceneObject* dummy = world().CreateObject(name);
        dummy->SetTag(tag);
        dummy->SetLayer(engine::Layers::NameToLayer(tag == "Player" ? "Player" : "Enemy"));
        dummy->transform.SetPosition(at);
        auto* body = dummy->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        dummy->AddComponent<engine::BoxCollider>()->SetSize(size);
        dummy->AddComponent<HealthController>()->SetMaxHealth(100, 100);
        return dummy;
    }
    static int Health(engine::SceneObject* o) { return o->GetComponent<HealthController>()->CurrentHealth(); }

    FxHitObjectProvider* hitObjectPool = nullptr;
    MoneyProvider* coinPool = nullptr;
    DeathLog* deaths = nullptr;

private:
    std::vector<std::shared_ptr<engine::Template>> _made;
};
