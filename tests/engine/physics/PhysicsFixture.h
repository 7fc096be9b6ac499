#pragma once
// A test world for the physics tests: objects made from JSON written in the test, a recorder of the
// contact and trigger calls, and stepping by whole physics steps.

#include "support/TestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <string>
#include <vector>

struct PhysicsEvent {
    std::string kind;  // ContactEnter, ContactExit, TriggerEnter, TriggerExit
    std::string self;  // object of the recorder
    std::string other; // object of the other collider
    engine::Vec3 normal;
    engine::Vec3 relativeVelocity;
    int contacts = 0;
    bool otherHasBody = false;
    std::string Line() const { return self + " " + kind + " " + other; }
};

// Records every call it receives, in order, into a shared journal.
class ContactRecorder : public engine::Component {
public:
    static std::vector<PhysicsEvent>* journal;
    std::vector<PhysicsEvent> events;

    static void Register() { engine::Registry::Instance().Component<ContactRecorder>("ContactRecorder"); }
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events)
            n += e.kind == kind;
        return n;
    }

protected:
    void OnContactEnter(const engine::Collision& c) override { Add("ContactEnter", c); }
    void OnContactExit(const engine::Collision& c) override { Add("ContactExit", c); }
    void OnTriggerEnter(engine::Collider& other) override { AddTrigger("TriggerEnter", other); }
    void OnTriggerExit(engine::Collider& other) override { AddTrigger("TriggerExit", other); }

private:
    void Add(const char* kind, const engine::Collision& c) {
        PhysicsEvent e{kind,
                       Owner().Name(),
                       c.collider->Owner().Name(),
                       c.normal,
                       c.relativeVelocity,
                       c.ContactCount(),
                       c.rigidBody != nullptr};
        Push(e);
    }
    void AddTrigger(const char* kind, engine::Collider& other) {
        PhysicsEvent e{
            kind, Owner().Name(), other.Owner().Name(), {}, {}, 0, other.AttachedRigidBody() != nullptr};
        Push(e);
    }
    void Push(const PhysicsEvent& e) {
        events.push_back(e);
        if (journal) journal->push_back(e);
    }
};

class PhysicsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ContactRecorder::Register();
        ContactRecorder::journal = &journal;
    }
    void TearDown() override {
        TestWorld::TearDown();
        ContactRecorder::journal = nullptr;
    }

    // Makes an object tree from a template written in the test.
    engine::SceneObject* Spawn(const std::string& json) {
        auto tpl = std::make_shared<engine::Template>("test template", engine::Json::parse(json));
        engine::SceneObject* o = world().Instantiate(*tpl);
        EXPECT_NE(o, nullptr) << json;
        return o;
    }
    // Runs frames of exactly one physics step each.
    void StepPhysics(int steps) { StepFrames(steps, 0.02f); }
    bool StepPhysicsUntil(const std::function<bool()>& predicate, int maxSteps) {
        for (int i = 0; i < maxSteps; ++i) {
            if (predicate()) return true;
            StepPhysics(1);
        }
        return predicate();
    }

    template <typename T> static T* Get(engine::SceneObject* o) { return o ? o->GetComponent<T>() : nullptr; }
    static ContactRecorder* Recorder(engine::SceneObject* o) { return Get<ContactRecorder>(o); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& e : journal)
            out.push_back(e.Line());
        return out;
    }

    // The journal's lines in sorted order, for steps in which several pairs change at once (pairs are
    // reported in no particular order; the two calls of one pair come one after the other).
    std::vector<std::string> SortedLines() const {
        auto out = Lines();
        std::sort(out.begin(), out.end());
        return out;
    }
    static const PhysicsEvent* Find(ContactRecorder* r, const std::string& kind, const std::string& other) {
        for (auto& e : r->events)
            if (e.kind == kind && e.other == other) return &e;
        return nullptr;
    }

    std::vector<PhysicsEvent> journal;
};

// A static box of the given size with a recorder.
inline std::string StaticBox(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                             const std::string& extra = "") {
    auto v = [](engine::Vec3 p) {
        return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]";
    };
    return R"({"name": ")" + name + R"(", "position": )" + v(position) +
           R"(, "components": [{"type": "BoxCollider", "size": )" + v(size) + extra +
           R"(}, {"type": "ContactRecorder"}]})";
}
