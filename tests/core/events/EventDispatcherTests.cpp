/*
 * Checks the event bus: components register a method for an EventID, and a post calls the
 * registered methods with a std::any payload. EventDispatcher is a component on a scene object,
 * made on first use or brought by a scene, and components reach it through the
 * EventDispatcherExtension functions. BusListener registers in OnEnable and removes itself in
 * OnDisable, and writes its label to a journal shared by the fixture, so the journal shows who was
 * called and in what order. The later tests cover the life of the bus object itself: duplicates,
 * destruction and scene loads.
 */
#include "support/TestWorld.h"

#include "core/events/EventDispatcher.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace engine;

namespace {

// Registers for PlayGame and PlayerDied while enabled, as game components do.
class BusListener : public Component {
public:
    std::string label;
    std::vector<std::string>* journal = nullptr;
    // Lets a test act from inside the PlayGame callback, after the label is recorded. The listener
    // is passed in, so the function can remove it or post from it.
    std::function<void(BusListener&, const std::any&)> onEvent;

    void OnPlayGame(const std::any& payload) {
        if (journal) journal->push_back(label);
        if (onEvent) onEvent(*this, payload);
    }
    void OnPlayerDied(const std::any& payload) {
        // any_cast throws if the payload holds another type, so PlayerDied has to be posted with a
        // text.
        if (journal) journal->push_back(label + ":" + std::any_cast<std::string>(payload));
    }

protected:
    void OnEnable() override {
        EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &BusListener::OnPlayGame);
        EventDispatcherExtension::RegisterListener(this, EventID::PlayerDied, &BusListener::OnPlayerDied);
    }
    void OnDisable() override {
        // Removal needs the same object, event and method as the registration, since entries are
        // matched on all of these.
        EventDispatcherExtension::RemoveListener(this, EventID::PlayGame, &BusListener::OnPlayGame);
        EventDispatcherExtension::RemoveListener(this, EventID::PlayerDied, &BusListener::OnPlayerDied);
    }
};

// Registers nothing, so it can post without leaving a mark in the journal.
class Quiet : public Component {};

class EventBus : public TestWorld {
protected:
    BusListener* AddListener(const std::string& label) {
        // The listener is registered once AddComponent has enabled it, before its label and
        // journal are set, so no post may come between these lines.
        auto* l = world().CreateObject(label)->AddComponent<BusListener>();
        l->label = label;
        l->journal = &journal;
        return l;
    }
    // A component that only posts, as posters do.
    Component* Poster() {
        // Made on first use and then shared by all posts of a test. A scene load can take such an
        // object away, so the scene tests first ask for it after their loads.
        if (!_poster) _poster = world().CreateObject("Poster")->AddComponent<Quiet>();
        return _poster;
    }
    // Instance creates a bus if there is none, so a test that expects no bus has to ask
    // HasInstance instead.
    EventDispatcher& Bus() { return *EventDispatcher::Instance(); }

    std::vector<std::string> journal;

private:
    Quiet* _poster = nullptr;
};

TEST_F(EventBus, FirstUseCreatesTheBusOnAnObjectThatSurvivesScenes) {
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EXPECT_FALSE(EventDispatcher::HasInstance()); // asking creates nothing
    EXPECT_EQ(world().Find(EventDispatcher::ObjectName), nullptr);

    EventDispatcher* bus = EventDispatcher::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(EventDispatcher::HasInstance());
    // The object name is spelled out here, so a change to ObjectName does not pass unnoticed.
    EXPECT_EQ(&bus->Owner(), world().Find("Singleton - EventDispatcher"));
    EXPECT_EQ(EventDispatcher::Instance(), bus);
}

TEST_F(EventBus, PostingAnEventNobodyRegisteredAddsNoKey) {
    // Posting creates the bus even when nobody listens, but it must not leave an empty list behind
    // for the event.
    EventDispatcherExtension::PostEvent(Poster(), EventID::EnemyDead);
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_FALSE(Bus().HasKey(EventID::EnemyDead));
}

TEST_F(EventBus, AnEmptiedListKeepsItsKeyUntilTheNextPost) {
    BusListener* l = AddListener("a");
    l->SetEnabled(false);
    EXPECT_TRUE(Bus().HasKey(EventID::PlayGame));
    EXPECT_EQ(Bus().ListenerCount(EventID::PlayGame), 0u);

    // The post finds the empty list and drops its key; enabling the listener again below then has
    // to create the list anew.
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_FALSE(Bus().HasKey(EventID::PlayGame));
    EXPECT_TRUE(journal.empty());

    l->SetEnabled(true);
    EXPECT_TRUE(Bus().HasKey(EventID::PlayGame));
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventBus, ListenersRunInRegistrationOrder) {
    AddListener("first");
    AddListener("second");
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventBus, ATextPayloadReachesEveryListenerUnchanged) {
    AddListener("a");
    AddListener("b");
    // The literal has to be stored as a std::string. As a const char*, it would make the any_cast
    // in OnPlayerDied throw.
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayerDied, "Sword");
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayerDied, std::string("Fall"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Sword", "b:Sword", "a:Fall", "b:Fall"}));
}

TEST_F(EventBus, TypedPayloadsArriveAsPosted) {
    BusListener* l = AddListener("a");
    std::vector<std::any> seen;
    l->onEvent = [&](BusListener&, const std::any& p) { seen.push_back(p); };
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame, true);
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame, 7);
    // A literal 0 can also convert to a null const char*, so the text overload must not capture
    // it; the payload has to stay an int.
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame, 0); // not a null text
    const char* text = "Gun";
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame, text);
    ASSERT_EQ(seen.size(), 5u);
    // A post without a payload hands over an empty std::any, which a listener can tell apart from
    // false or 0.
    EXPECT_FALSE(seen[0].has_value());
    EXPECT_EQ(std::any_cast<bool>(seen[1]), true);
    EXPECT_EQ(std::any_cast<int>(seen[2]), 7);
    EXPECT_EQ(std::any_cast<int>(seen[3]), 0);
    EXPECT_EQ(std::any_cast<std::string>(seen[4]), "Gun");
}

TEST_F(EventBus, AListenerThatRemovesItselfIsCalledOnceForThatPost) {
    BusListener* a = AddListener("a");
    AddListener("b");
    a->onEvent = [](BusListener& self, const std::any&) {
        // Runs while the bus is calling its listeners, so the removal must neither skip b nor
        // disturb the loop.
        EventDispatcherExtension::RemoveListener(&self, EventID::PlayGame, &BusListener::OnPlayGame);
    };
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    // The first post reaches a and b although a leaves during it; the second reaches b alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(EventBus, APostCallsTheListAsItWasWhenThePostBegan) {
    BusListener* a = AddListener("a");
    BusListener* b = AddListener("b");
    BusListener* late = nullptr;
    a->onEvent = [&](BusListener&, const std::any&) {
        // Makes the change once; without this guard, the second post would add another listener.
        if (late) return;
        b->SetEnabled(false);       // removed, but not yet reached: still called in this post
        late = AddListener("late"); // added: called from the next post on
    };
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    journal.clear();
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "late"}));
}

TEST_F(EventBus, APostInsideAListenerRunsToItsEndFirst) {
    BusListener* a = AddListener("a");
    AddListener("b");
    a->onEvent = [&](BusListener& self, const std::any&) {
        EventDispatcherExtension::PostEvent(&self, EventID::PlayerDied, "Trap");
    };
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    // The inner post starts after a's own label and reaches both listeners before the outer post
    // goes on to b.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a:Trap", "b:Trap", "b"}));
}

TEST_F(EventBus, ACallbackRegisteredTwiceIsCalledTwiceAndNeedsTwoRemovals) {
    BusListener* a = AddListener("a");
    // This is the second entry for the same method, since enabling the component already made the
    // first.
    EventDispatcherExtension::RegisterListener(a, EventID::PlayGame, &BusListener::OnPlayGame);
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));

    // One removal takes out one entry, so a component that registers twice has to remove twice.
    EventDispatcherExtension::RemoveListener(a, EventID::PlayGame, &BusListener::OnPlayGame);
    journal.clear();
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventBus, RemovingACallbackThatWasNeverRegisteredChangesNothing) {
    BusListener* a = AddListener("a");
    BusListener* stranger = world().CreateObject("stranger")->AddComponent<BusListener>();
    stranger->SetEnabled(false); // its own entries are gone; now remove ones it never had
    EventDispatcherExtension::RemoveListener(stranger, EventID::PlayGame, &BusListener::OnPlayGame);
    // Same object, other method: not equal either.
    EventDispatcherExtension::RemoveListener(a, EventID::PlayGame, &BusListener::OnPlayerDied);
    // The count shows that neither removal took out a's entry: one named another object, the other
    // named another method.
    EXPECT_EQ(Bus().ListenerCount(EventID::PlayGame), 1u);
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventBus, AFailureInAListenerEndsThePostAndReachesThePoster) {
    BusListener* a = AddListener("a");
    AddListener("b");
    a->onEvent = [](BusListener&, const std::any&) { throw std::runtime_error("listener broke"); };
    // The exception passes through PostEvent to the caller, so b, next in line, is not called.
    EXPECT_THROW(EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    // The bus itself is unharmed.
    a->onEvent = nullptr;
    journal.clear();
    // A post cut short must leave nothing behind that blocks or changes the next one.
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventBus, ADisabledOrDestroyedComponentReceivesNothing) {
    BusListener* a = AddListener("a");
    BusListener* b = AddListener("b");
    a->Owner().SetActive(false);
    world().Destroy(&b->Owner());
    // The frame lets the destruction take effect, so that b has been disabled and removed from the
    // bus before the post.
    StepFrames(1);
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBus, ClearAllListenerEmptiesTheMap) {
    AddListener("a");
    // The component stays enabled and is not told, so it hears nothing more until it registers
    // again.
    Bus().ClearAllListener();
    EXPECT_FALSE(Bus().HasKey(EventID::PlayGame));
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBus, ASecondDispatcherDestroysItsOwnObjectAndLeavesTheFirstAlone) {
    // Registering creates the first bus, so the one added below finds a bus already in place.
    AddListener("a");
    EventDispatcher* first = EventDispatcher::Instance();
    SceneObject* copyHost = world().CreateObject("SceneBus");
    // The newcomer gives way to the existing bus and takes the object carrying it along, so a
    // dispatcher should not share an object with anything that must stay.
    copyHost->AddComponent<EventDispatcher>();
    StepFrames(1);
    EXPECT_EQ(world().Find("SceneBus"), nullptr);
    EXPECT_EQ(EventDispatcher::Instance(), first);
    EXPECT_NE(world().Find(EventDispatcher::ObjectName), nullptr);
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventBus, ADestroyedBusIsReplacedByAFreshEmptyOne) {
    AddListener("a");
    EventDispatcher* first = EventDispatcher::Instance();
    world().Destroy(&first->Owner());
    StepFrames(1);
    EXPECT_FALSE(EventDispatcher::HasInstance());

    // The post creates a new bus, but registrations are not carried over: the listener is still
    // enabled, yet it registered with the old bus and hears nothing.
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_FALSE(Bus().HasKey(EventID::PlayGame));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBus, RemovalDoesNotCreateABus) {
    BusListener* a = world().CreateObject("a")->AddComponent<BusListener>();
    world().Destroy(&EventDispatcher::Instance()->Owner());
    StepFrames(1);
    // Disabling calls RemoveListener from OnDisable. If that went through Instance, a component
    // going away after the bus would bring a new one to life.
    a->SetEnabled(false);
    EXPECT_FALSE(EventDispatcher::HasInstance());
}

// Writes a small scene file that carries its own EventDispatcher, so that loading "Level" brings a
// second bus into the world or, where none exists yet, the first.
class EventBusScenes : public EventBus {
protected:
    void SetUp() override {
        EventBus::SetUp();
        std::string root = dataDir + "/assets";
        Resources::SetRoot(root);
        std::filesystem::create_directories(root + "/Scenes");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before a test loads it.
        std::ofstream(root + "/Scenes/Level.json")
            << R"({"name": "Level", "children": [{"name": "SceneBus", "components": [{"type": "EventDispatcher"}]}]})";
    }
};

TEST_F(EventBusScenes, TheBusAndItsListenersSurviveASceneThatCarriesAnotherBus) {
    BusListener* kept = AddListener("kept");
    // Keeps the listener's object through the loads below; the bus needs no such call from the
    // test.
    world().KeepAcrossScenes(&kept->Owner());
    EventDispatcher* first = EventDispatcher::Instance();

    ASSERT_TRUE(world().LoadScene("Level"));
    StepFrames(1);
    // The second load shows that the first bus holds out against repeated copies, not just against
    // one.
    ASSERT_TRUE(world().LoadScene("Level"));
    StepFrames(1);

    EXPECT_EQ(EventDispatcher::Instance(), first);
    EXPECT_EQ(world().Find("SceneBus"), nullptr);
    EventDispatcherExtension::PostEvent(Poster(), EventID::PlayGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"kept"}));
}

TEST_F(EventBusScenes, ABusPlacedInTheFirstSceneBecomesTheBus) {
    ASSERT_TRUE(world().LoadScene("Level"));
    ASSERT_TRUE(EventDispatcher::HasInstance());
    // The bus keeps the object it came on, so it is found under the scene's name and not under
    // ObjectName.
    EXPECT_EQ(&EventDispatcher::Instance()->Owner(), world().Find("SceneBus"));
    ASSERT_TRUE(world().LoadScene("Level"));
    // Gives the second copy a frame to remove itself before the dispatchers are counted.
    StepFrames(1);
    // The first scene's bus was kept; the second scene's copy removed itself.
    EXPECT_EQ(world().FindObjectsOfType<EventDispatcher>().size(), 1u);
}

} // namespace
