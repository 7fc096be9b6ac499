/*
 * Checks which entry a removal takes, what a change made during a raise affects, what happens to
 * entries of a destroyed component, and removal by token. The listeners write "name:value" lines
 * into one vector, so a single comparison shows who was called, in what order and with which
 * argument.
 */
#include "support/TestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void On(int v) { out->push_back(name + ":" + std::to_string(v)); }
    void Other(int v) { out->push_back(name + " other:" + std::to_string(v)); }
};

TEST(Event, RemovalTakesTheLastEqualEntry) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> ev;
    ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    ev.Add(&a, &Listener::On);
    // The list is a, b, a, and the third entry goes, leaving a, b. Taking the first instead would
    // leave b, a and give "b:1" before "a:1".
    EXPECT_TRUE(ev.Remove(&a, &Listener::On));
    ev.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_FALSE(ev.Remove(&b, &Listener::Other)); // same object, other method: not equal
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(Event, ARaiseCallsASnapshot) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> ev;
    ev.Add([&](int) {
        ev.Remove(&b, &Listener::On);
        ev.Add(&a, &Listener::Other);
    });
    ev.Add(&b, &Listener::On);
    ev.Raise(1); // b was removed during the raise but is still called; the new entry waits
    EXPECT_EQ(out, (std::vector<std::string>{"b:1"}));
    out.clear();
    ev.Raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"a other:2"}));
}

class Subscriber : public Component {
public:
    int hits = 0;
    void Hit(int) { ++hits; }
};

class EventOwners : public TestWorld {};

TEST_F(EventOwners, EntriesOfAFreedOwnerAreSkipped) {
    Event<int> ev;
    Subscriber* o = world().CreateObject("o")->AddComponent<Subscriber>();
    int lambdaCalls = 0;
    ev.Add(o, &Subscriber::Hit);
    ev.AddOwned(o, [&](int) { ++lambdaCalls; });
    ev.Raise(1);
    EXPECT_EQ(o->hits, 1);
    world().Destroy(&o->Owner());
    // Destroy only queues the object and this frame frees it. From here on o dangles, so the last
    // check reads the local counter and not o->hits.
    StepFrames(1);
    ev.Raise(2); // would crash if the entry were called
    EXPECT_EQ(lambdaCalls, 1);
}

TEST(Event, TokensRemoveLambdas) {
    Event<> ev;
    int n = 0;
    uint64_t t = ev.Add([&] { ++n; });
    ev.Raise();
    EXPECT_TRUE(ev.Remove(t));
    ev.Raise();
    EXPECT_EQ(n, 1);
}

} // namespace
