/*
 * Tests how JSON templates on disk become trees of scene objects. Files are written under an asset
 * root, loaded by a path without the extension and instantiated in the test world; the checks then
 * read the objects and the logged messages. Fields are read through the Registry, references are
 * resolved within the new copy, and bad input is reported while the rest still loads. Loaded
 * assets are cached, so a test that rewrites a file it has already loaded must clear the cache.
 * The log adds up within a test unless it is cleared, and the expected message counts rely on
 * that.
 */
#include "support/TestWorld.h"

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/MissingComponent.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

struct Stats {
    int health = 0;
    std::string label;
};

// Carries fields of many kinds (numbers, text, vectors, lists, references, assets, bindings) so
// that one component type exercises the template reader. The defaults matter: a value that is
// refused leaves them in place, which is why tests expect count 1 and speed 0.
class Holder : public Component {
public:
    int count = 1;
    float speed = 0;
    std::string text;
    Vec3 offset;
    Color tint;
    std::vector<int> numbers;
    std::vector<Ref<SceneObject>> targets;
    Ref<SceneObject> target;
    Ref<Holder> peer;
    std::shared_ptr<const Stats> stats;
    std::shared_ptr<const Template> prefab;
    std::shared_ptr<Material> look;
    Bindings onFire;
    bool createdWithPeer = false;
    int fired = 0;
    void Fire(int amount) { fired += amount; }

protected:
    // The result is false only if target was set while peer was still empty. Boss has both, so
    // true there shows that references are in place by now; an object with no target passes
    // trivially.
    void OnCreate() override { createdWithPeer = static_cast<bool>(peer) || !target; }
};

class Templates : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Registering a type again replaces its fields, and one test here does that to Holder, so
        // each test's set-up gives the full list anew.
        Registry& r = Registry::Instance();
        r.Record<Stats>("Stats").Field("health", &Stats::health).Field("label", &Stats::label);
        r.Component<Holder>("Holder")
            .Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("text", &Holder::text)
            .Field("offset", &Holder::offset)
            .Field("tint", &Holder::tint)
            .Field("numbers", &Holder::numbers)
            .Field("targets", &Holder::targets)
            .Field("target", &Holder::target)
            .Field("peer", &Holder::peer)
            .Field("stats", &Holder::stats)
            .Field("prefab", &Holder::prefab)
            .Field("look", &Holder::look)
            .Field("onFire", &Holder::onFire)
            .Method("Fire", &Holder::Fire);
        root = dataDir + "/assets";
        Resources::SetRoot(root);
        Write("Records/Tough", R"({"$record": "Stats", "health": 7, "label": "tough"})");
        // The reference to Body is looked up from this template's own root, so it still finds the
        // right child when the template is nested as Enemies/Boss in the level below.
        Write("Parts/Enemy", R"({
            "name": "Enemy", "tag": "Enemy",
            "components": [{"type": "Holder", "count": 2, "text": "enemy", "target": {"$ref": "Body"}}],
            "children": [{"name": "Body", "position": [0, 1, 0]}]
        })");
        // Overrides are keyed by a path inside the nested template, where "." is its root, then by
        // component type, or by $object for the object's own keys. References written in an
        // override are looked up from the outer root: Enemies/Minion is a path from Level, not
        // from Boss. Both nested copies start with count 2, and Boss alone is raised to 9.
        Write("Levels/Test", R"({
            "name": "Level", "layer": 0,
            "components": [{"type": "Holder", "text": "level", "peer": {"$ref": "Enemies/Boss#Holder"},
                            "stats": {"$asset": "Records/Tough"}, "prefab": {"$asset": "Parts/Enemy"},
                            "offset": [1, 2, 3], "tint": "#FF000080", "numbers": [3, 4],
                            "onFire": [{"target": {"$ref": "Enemies/Boss"}, "component": "Holder", "method": "Fire", "argument": 5}]}],
            "children": [
              {"name": "Enemies", "children": [
                {"$template": "Parts/Enemy", "name": "Boss", "position": [5, 0, 0],
                 "overrides": {".": {"Holder": {"count": 9, "peer": {"$ref": "Enemies/Minion"}}},
                               "Body": {"$object": {"active": false}}}},
                {"$template": "Parts/Enemy", "name": "Minion", "position": [-5, 0, 0]}
              ]},
              {"name": "Mystery", "components": [{"type": "NoSuchType", "x": 1}]}
            ]
        })");
    }
    // Takes the path in the form Load does and adds the extension. The unnamed stream closes at
    // the end of its statement, so the file is complete before a load follows.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(root) / (path + ".json");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::string root;
};

TEST_F(Templates, ReferencesAssetsAndNestedOverridesBuildTheSameTreeTwice) {
    auto tpl = Resources::Load<Template>("Levels/Test");
    ASSERT_TRUE(tpl);
    for (int copy = 0; copy < 2; ++copy) {
        SceneObject* level = world().Instantiate(*tpl);
        ASSERT_TRUE(level);
        Holder* h = level->GetComponent<Holder>();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->text, "level");
        EXPECT_EQ(h->offset, Vec3(1, 2, 3));
        // The last two hex digits of #FF000080 are the alpha: 80 is 128 out of 255.
        EXPECT_NEAR(h->tint.a, 128.0f / 255.0f, 1e-6);
        EXPECT_EQ(h->numbers, (std::vector<int>{3, 4}));
        ASSERT_TRUE(h->stats);
        EXPECT_EQ(h->stats->health, 7);
        ASSERT_TRUE(h->prefab);

        Transform* boss = level->transform.Find("Enemies/Boss");
        Transform* minion = level->transform.Find("Enemies/Minion");
        ASSERT_TRUE(boss && minion);
        Holder* bossHolder = boss->Owner().GetComponent<Holder>();
        EXPECT_EQ(h->peer.Get(), bossHolder); // refs point into this copy, not the first
        EXPECT_EQ(bossHolder->count, 9);
        EXPECT_EQ(bossHolder->text, "enemy");
        EXPECT_EQ(bossHolder->peer.Get(), minion->Owner().GetComponent<Holder>());
        EXPECT_EQ(bossHolder->target.Get(), &boss->Find("Body")->Owner()); // nested ref, nested root
        EXPECT_FALSE(boss->Find("Body")->Owner().ActiveSelf());
        EXPECT_EQ(boss->Owner().CompareTag("Enemy"), true);
        EXPECT_EQ(boss->Position(), Vec3(5, 0, 0));
        EXPECT_TRUE(bossHolder->createdWithPeer); // refs are resolved before OnCreate
        EXPECT_EQ(minion->Owner().GetComponent<Holder>()->count, 2);

        h->onFire.Invoke();
        // Fire adds up, so exactly 5 in each copy shows that the binding calls this copy's Boss
        // once and does not reach the other copy's.
        EXPECT_EQ(bossHolder->fired, 5);
    }
}

TEST_F(Templates, AnUnknownTypeLeavesAnInertPlaceholderAndAWarning) {
    auto tpl = Resources::Load<Template>("Levels/Test");
    SceneObject* level = world().Instantiate(*tpl);
    auto* mystery = level->transform.Find("Mystery");
    ASSERT_TRUE(mystery);
    auto* placeholder = mystery->Owner().GetComponent<MissingComponent>();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->typeName, "NoSuchType");
    EXPECT_TRUE(log.Contains("NoSuchType", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Levels/Test", LogLevel::Warning));
}

TEST_F(Templates, BadValuesAreLoggedWithTheirPlaceAndTheRestLoads) {
    Write("Bad", R"({"name": "Bad", "components": [{"type": "Holder", "count": "many", "speed": 2.5}]})");
    SceneObject* o = world().Instantiate(*Resources::Load<Template>("Bad"));
    Holder* h = o->GetComponent<Holder>();
    // The refused value leaves the field at its default, and speed, which comes after it, is still
    // read.
    EXPECT_EQ(h->count, 1);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_TRUE(log.Contains("assets/Bad.json: object 'Bad': field \"count\"", LogLevel::Error));
}

TEST_F(Templates, ANumberMustFitItsFieldOrTheFieldKeepsItsValue) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Each case has one bad value. Fractions, numbers outside the range, booleans and quoted
    // digits are all refused for an int, with no rounding or conversion: 3000000000, for one, is
    // above 2147483647. A float refuses 1e300, which is beyond its largest value. In a list the
    // message gives the index of the bad element.
    const Case cases[] = {
        {R"("count": 2.5)", R"(field "count" must be a whole number from -2147483648 to 2147483647)"},
        {R"("count": 1e300)", R"(field "count" must be a whole number)"},
        {R"("count": 3000000000)", R"(field "count" must be a whole number)"},
        {R"("count": true)", R"(field "count" must be a whole number)"},
        {R"("count": "3")", R"(field "count" must be a whole number)"},
        {R"("speed": 1e300)", R"(field "speed" must be from -3.40282e+38 to 3.40282e+38)"},
        {R"("speed": "fast")", R"(field "speed" must be a number)"},
        {R"("numbers": [1, 2.5])", R"(field "numbers[1]" must be a whole number)"},
    };
    for (const Case& c : cases) {
        log.Clear();
        Write("Bad", std::string(R"({"name": "Bad", "components": [{"type": "Holder", )") + c.fields + "}]}");
        // Bad is rewritten for each case, so without this Load would return the template cached
        // from the case before.
        Resources::ClearCache();
        Holder* h = world().Instantiate(*Resources::Load<Template>("Bad"))->GetComponent<Holder>();
        EXPECT_EQ(h->count, 1) << c.fields;
        EXPECT_EQ(h->speed, 0.0f) << c.fields;
        EXPECT_TRUE(log.Contains(root + "/Bad.json: object 'Bad': " + c.message, LogLevel::Error))
            << c.fields;
    }
    // Whether a number is whole depends on its value, not its spelling: 4.0 fits an int, and 3
    // fits a float.
    Write("Whole", R"({"name": "Whole", "components": [{"type": "Holder", "count": 4.0, "speed": 3}]})");
    Holder* whole = world().Instantiate(*Resources::Load<Template>("Whole"))->GetComponent<Holder>();
    EXPECT_EQ(whole->count, 4);
    EXPECT_EQ(whole->speed, 3.0f);
}

TEST_F(Templates, AFieldTheTypeLacksIsOneWarningNamingItsPath) {
    Write("Odd", R"({"name": "Odd", "components": [{"type": "Holder", "cuont": 2, "count": 3}]})");
    Holder* h = world().Instantiate(*Resources::Load<Template>("Odd"))->GetComponent<Holder>();
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(root + "/Odd.json: object 'Odd': unknown Holder field \"cuont\" ignored",
                             LogLevel::Warning));
}

// What a template's first instance works out is kept; every instance still reports what is wrong.
TEST_F(Templates, EveryInstanceReportsItsBadValuesAndUnknownFieldsAgain) {
    Write("Odd", R"({"name": "Odd", "components": [{"type": "Holder", "count": "many", "cuont": 2,
                     "speed": 1.5}, {"type": "NoSuchType"}]})");
    // Loaded once and instantiated twice, with the log left to add up: each copy adds one error,
    // for count, and two warnings, for cuont and NoSuchType. After the second copy that is 2
    // errors and 4 warnings.
    auto tpl = Resources::Load<Template>("Odd");
    for (int copy = 1; copy <= 2; ++copy) {
        Holder* h = world().Instantiate(*tpl)->GetComponent<Holder>();
        EXPECT_EQ(h->count, 1);
        EXPECT_FLOAT_EQ(h->speed, 1.5f);
        EXPECT_EQ(log.Count(LogLevel::Error), copy);
        EXPECT_EQ(log.Count(LogLevel::Warning), 2 * copy);
    }
    EXPECT_TRUE(log.Contains(root + "/Odd.json: object 'Odd': field \"count\" must be a whole number",
                             LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown Holder field \"cuont\" ignored", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchType'", LogLevel::Warning));
}

// SetUp does not register this type, so the first instance in the test below gets a placeholder
// for it.
class Later : public Component {
public:
    int level = 0;
};

// A type registered again (or for the first time) after a template was instantiated is what the
// template's next instance reads, through the template already loaded.
TEST_F(Templates, AnInstanceReadsTheRegistrationsAsTheyAreNow) {
    Write("Again", R"({"name": "Again", "components": [{"type": "Holder", "count": 3, "text": "t"},
                       {"type": "Later", "level": 4}]})");
    auto tpl = Resources::Load<Template>("Again");
    SceneObject* first = world().Instantiate(*tpl);
    EXPECT_EQ(first->GetComponent<Holder>()->count, 3);
    EXPECT_TRUE(first->GetComponent<MissingComponent>());

    // The new registration drops the name count and maps the same member to tally. The template's
    // count of 3 then matches no field, so the second instance keeps the default 1 and logs a
    // warning, while text is read as before.
    Registry::Instance()
        .Component<Holder>("Holder")
        .Field("text", &Holder::text)
        .Field("tally", &Holder::count);
    Registry::Instance().Component<Later>("Later").Field("level", &Later::level);
    log.Clear();
    SceneObject* second = world().Instantiate(*tpl);
    EXPECT_EQ(second->GetComponent<Holder>()->count, 1);
    EXPECT_EQ(second->GetComponent<Holder>()->text, "t");
    EXPECT_TRUE(log.Contains("unknown Holder field \"count\" ignored", LogLevel::Warning));
    ASSERT_TRUE(second->GetComponent<Later>());
    EXPECT_EQ(second->GetComponent<Later>()->level, 4);
    EXPECT_FALSE(second->GetComponent<MissingComponent>());
}

TEST_F(Templates, MessagesNameTheAssetRootInUse) {
    // Updating root as well as the resource root keeps Write and Load on the same directory.
    root = dataDir + "/content";
    Resources::SetRoot(root);
    Write("Bad", R"({"name": "Bad", "components": [{"type": "Holder", "count": "many"}]})");
    world().Instantiate(*Resources::Load<Template>("Bad"));
    EXPECT_TRUE(log.Contains(root + "/Bad.json: object 'Bad': field \"count\"", LogLevel::Error));
    Write("Broken", R"({"name": )");
    EXPECT_FALSE(Resources::Load<Template>("Broken"));
    EXPECT_TRUE(log.Contains(root + "/Broken.json: not valid JSON", LogLevel::Error));
    // The file holds a Holder record but is loaded as Stats, so the type mismatch gives null and
    // an error.
    Write("Records/Odd", R"({"$record": "Holder"})");
    EXPECT_FALSE(Resources::Load<Stats>("Records/Odd"));
    EXPECT_TRUE(log.Contains(root + "/Records/Odd.json: holds a \"Holder\" record", LogLevel::Error));
    EXPECT_FALSE(log.Contains("assets/"));
}

// An override that sets again a list of $refs the nested template set grows the list; a reference
// of the nested template's own must not be written into the list's old storage.
TEST_F(Templates, AnOverrideSettingAListOfRefsAgainReplacesTheNestedTemplatesList) {
    Write("Parts/Squad", R"({"name": "Squad", "components": [{"type": "Holder", "targets": [{"$ref": "A"}]}],
                             "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    // The override's list replaces the nested one and is not appended to it: four entries are
    // expected, not five. The "." means the root of Levels/Squad, which here is the nested
    // template's root itself.
    Write("Levels/Squad", R"({"$template": "Parts/Squad", "overrides": {".": {"Holder": {
                              "targets": [{"$ref": "C"}, {"$ref": "B"}, {"$ref": "A"}, {"$ref": "."}]}}}})");
    for (int copy = 0; copy < 2; ++copy) {
        SceneObject* squad = world().Instantiate(*Resources::Load<Template>("Levels/Squad"));
        ASSERT_TRUE(squad);
        const std::vector<Ref<SceneObject>>& targets = squad->GetComponent<Holder>()->targets;
        ASSERT_EQ(targets.size(), 4u);
        EXPECT_EQ(targets[0].Get(), &squad->transform.Find("C")->Owner());
        EXPECT_EQ(targets[1].Get(), &squad->transform.Find("B")->Owner());
        EXPECT_EQ(targets[2].Get(), &squad->transform.Find("A")->Owner());
        EXPECT_EQ(targets[3].Get(), squad);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A component's own "enabled" (a true or false; anything else is passed over) sets it up; an
// override's "enabled" is a field like the others, read after it.
TEST_F(Templates, AComponentIsEnabledAsItsNodeSaysAndThenAsItsOverrideSays) {
    // The first Holder starts disabled. The second says "no", which is neither true nor false, so
    // it stays enabled and nothing is logged for it.
    Write("Parts/Switch",
          R"({"name": "Switch", "components": [{"type": "Holder", "enabled": false, "count": 2},
                              {"type": "Holder", "enabled": "no", "count": 3}]})");
    // Naming Holder in an override reaches the first component of that type, so the second Holder
    // is the same in all three children. The 1 in Odd is refused with an error, which leaves the
    // first Holder disabled as its node said.
    Write("Switches", R"({"name": "Switches", "children": [{"$template": "Parts/Switch", "name": "Off"},
                          {"$template": "Parts/Switch", "name": "On", "overrides": {".": {"Holder": {"enabled": true}}}},
                          {"$template": "Parts/Switch", "name": "Odd", "overrides": {".": {"Holder": {"enabled": 1}}}}]})");
    auto tpl = Resources::Load<Template>("Switches");
    struct Case {
        const char* object;
        bool firstEnabled;
    };
    for (int copy = 1; copy <= 2; ++copy) {
        SceneObject* switches = world().Instantiate(*tpl);
        for (const Case& c : {Case{"Off", false}, Case{"On", true}, Case{"Odd", false}}) {
            SCOPED_TRACE(c.object);
            std::vector<Holder*> holders =
                switches->transform.Find(c.object)->Owner().GetComponents<Holder>();
            ASSERT_EQ(holders.size(), 2u);
            EXPECT_EQ(holders[0]->Enabled(), c.firstEnabled);
            EXPECT_EQ(holders[0]->count, 2);
            EXPECT_TRUE(holders[1]->Enabled());
            EXPECT_EQ(holders[1]->count, 3);
        }
        EXPECT_EQ(log.Count(LogLevel::Error), copy);
    }
    EXPECT_TRUE(log.Contains("field \"enabled\" must be true or false", LogLevel::Error));
}

// "Path#Type" picks a component by type name; with nothing after the '#', the first component of
// the field's type.
TEST_F(Templates, ARefPicksItsComponentByTheTypeAfterTheHashOrByTheFieldsType) {
    // A "." in a reference is the template's root even when written in a child: the second Holder
    // on B points to the Holder on Pair, not to one on B itself. "B#" picks the first Holder on B,
    // the one with count 5.
    Write("Pair", R"({"name": "Pair", "components": [{"type": "Holder", "peer": {"$ref": "B#"}}],
                      "children": [{"name": "B", "components": [{"type": "Holder", "count": 5},
                                    {"type": "Holder", "count": 6, "peer": {"$ref": ".#Holder"}}]}]})");
    SceneObject* pair = world().Instantiate(*Resources::Load<Template>("Pair"));
    std::vector<Holder*> b = pair->transform.Find("B")->Owner().GetComponents<Holder>();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(pair->GetComponent<Holder>()->peer.Get(), b[0]);
    EXPECT_EQ(b[1]->peer.Get(), pair->GetComponent<Holder>());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// What an instance reads is what the template says now: an inline material is each instance's own
// with the authored values (what one instance changes does not reach the next), a material asset
// is one object for all, and an asset changed on disk is read once the resources are cleared.
TEST_F(Templates, EveryInstanceGetsItsOwnInlineMaterialAndTheAssetsAsTheyAreNow) {
    Write("Materials/Gray", R"({"$record": "Material", "name": "Gray", "color": [0.5, 0.5, 0.5, 1]})");
    Write("Painted", R"({"name": "Painted", "components": [
        {"type": "Holder", "look": {"color": [1, 0, 0, 1], "floats": {"_Glow": 2}}, "stats": {"$asset": "Records/Tough"}},
        {"type": "Holder", "look": {"$asset": "Materials/Gray"}},
        {"type": "Holder", "look": {"colour": [0, 0, 1, 1]}}]})");
    auto tpl = Resources::Load<Template>("Painted");
    auto instance = [&] { return world().Instantiate(*tpl)->GetComponents<Holder>(); };
    std::vector<Holder*> first = instance();
    ASSERT_EQ(first.size(), 3u);
    // Changes the first instance's material. If later instances shared it, or the template kept
    // it, they would show green and 5 instead of the authored red and 2.
    first[0]->look->SetColor({0, 1, 0, 1});
    first[0]->look->SetFloat("_Glow", 5);
    // The count starts at 2 because the first instance has already logged one warning.
    for (int copy = 2; copy <= 3; ++copy) {
        std::vector<Holder*> next = instance();
        ASSERT_EQ(next.size(), 3u);
        ASSERT_TRUE(next[0]->look);
        EXPECT_NE(next[0]->look, first[0]->look);
        EXPECT_FLOAT_EQ(next[0]->look->GetColor().r, 1.0f);
        EXPECT_FLOAT_EQ(next[0]->look->GetColor().g, 0.0f);
        EXPECT_FLOAT_EQ(next[0]->look->GetFloat("_Glow"), 2.0f);
        next[0]->look->SetFloat("_Glow", 7);
        EXPECT_EQ(next[1]->look, first[1]->look);
        EXPECT_EQ(next[1]->look->AssetPath(), "Materials/Gray");
        EXPECT_EQ(next[0]->stats->health, 7);
        EXPECT_EQ(log.Count(LogLevel::Warning), copy); // the unknown "colour", at every instance
    }
    // Asset references are followed again at each instance, so the template loaded before the
    // clear now gives health 8 and a new Gray object. The first instance still holds the old Gray,
    // so the two addresses cannot coincide.
    Write("Records/Tough", R"({"$record": "Stats", "health": 8, "label": "tougher"})");
    Resources::ClearCache();
    std::vector<Holder*> later = instance();
    EXPECT_EQ(later[0]->stats->health, 8);
    EXPECT_NE(later[1]->look, first[1]->look);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Templates, ATemplateThatNestsItselfIsRefusedOnceNamingTheFile) {
    // Self contains itself twice. Each inner use is replaced by an object without children, which
    // ends the recursion, and the second still takes its name Twin. Only the first is reported:
    // one error, at /children/0.
    Write("Self",
          R"({"name": "Self", "children": [{"$template": "Self"}, {"$template": "Self", "name": "Twin"}]})");
    // Here the loop takes two files. Ping builds Pong, and Pong's use of Ping is refused because
    // Ping is still being built. The tree is Ping, Pong and one empty object, and the error names
    // Pong.json, where the refused use stands.
    Write("Ping", R"({"name": "Ping", "children": [{"$template": "Pong"}]})");
    Write("Pong", R"({"name": "Pong", "children": [{"$template": "Ping"}]})");
    SceneObject* self = world().Instantiate(*Resources::Load<Template>("Self"));
    ASSERT_TRUE(self);
    ASSERT_EQ(self->transform.ChildCount(), 2);
    EXPECT_EQ(self->transform.Child(0)->ChildCount(), 0) << "an empty object stands in";
    EXPECT_EQ(self->transform.Child(1)->Owner().Name(), "Twin");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(root + "/Self.json: the template 'Self' at '/children/0' is already being built",
                             LogLevel::Error));

    log.Clear();
    SceneObject* ping = world().Instantiate(*Resources::Load<Template>("Ping"));
    ASSERT_TRUE(ping && ping->transform.Find("Pong"));
    EXPECT_EQ(ping->transform.Find("Pong")->ChildCount(), 1);
    EXPECT_EQ(ping->transform.Find("Pong")->Child(0)->ChildCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(root + "/Pong.json: the template 'Ping'", LogLevel::Error));

    // Siblings that use one template are no nesting.
    Write("Pair",
          R"({"name": "Pair", "children": [{"$template": "Parts/Enemy"}, {"$template": "Parts/Enemy"}]})");
    log.Clear();
    SceneObject* pair = world().Instantiate(*Resources::Load<Template>("Pair"));
    EXPECT_EQ(pair->transform.ChildCount(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Templates, ABadObjectKeyIsAnErrorNamingItAndTheDefaultStays) {
    struct Case {
        const char* keys;
        const char* message;
    };
    // Each case has one bad key next to a good component. The defaults are checked in every case,
    // so a refused value is noticed if it leaks into one of them. The 40 is above the highest
    // layer, 31.
    const Case cases[] = {
        {R"("name": 7)", R"(object 'Object': field "name" must be a text)"},
        {R"("name": "Odd", "tag": 12)", R"(object 'Odd': field "tag" must be a text)"},
        {R"("name": "Odd", "layer": true)",
         R"(object 'Odd': field "layer" must be a layer name or a number from 0 to 31)"},
        {R"("name": "Odd", "layer": 40)",
         R"(object 'Odd': field "layer" must be a layer name or a number from 0 to 31)"},
        {R"("name": "Odd", "active": "no")", R"(object 'Odd': field "active" must be true or false)"},
        {R"("name": "Odd", "scale": "big")",
         R"(object 'Odd': field "scale" must be a number or an array of 3 numbers)"},
    };
    for (const Case& c : cases) {
        log.Clear();
        Write("Odd", std::string("{") + c.keys + R"(, "components": [{"type": "Holder", "count": 5}]})");
        Resources::ClearCache();
        SceneObject* odd = world().Instantiate(*Resources::Load<Template>("Odd"));
        ASSERT_TRUE(odd) << c.keys;
        EXPECT_TRUE(log.Contains(root + "/Odd.json: " + c.message, LogLevel::Error)) << c.keys;
        // Only the first case lacks a usable name, so it alone expects the default name Object;
        // the others contain Odd in their keys.
        EXPECT_EQ(odd->Name(), std::string(c.keys).find("Odd") != std::string::npos ? "Odd" : "Object");
        EXPECT_EQ(odd->Tag(), world().CreateObject("plain")->Tag()) << c.keys;
        EXPECT_EQ(odd->Layer(), 0) << c.keys;
        EXPECT_TRUE(odd->ActiveSelf()) << c.keys;
        EXPECT_EQ(odd->transform.LocalScale(), Vec3::One()) << c.keys;
        EXPECT_EQ(odd->GetComponent<Holder>()->count, 5) << "the rest of the object is read: " << c.keys;
    }
}

TEST_F(Templates, MissingAndUnsafePathsLoadNothing) {
    // Load returns null both for a file that does not exist and for a path that climbs out of the
    // root with two dots; the second is refused with an error.
    EXPECT_FALSE(Resources::Load<Template>("Nope/Nothing"));
    EXPECT_FALSE(Resources::Load<Template>("../outside"));
    EXPECT_TRUE(log.Contains("unsafe", LogLevel::Error));
}

TEST_F(Templates, InstantiateAtAPositionUnderAParent) {
    SceneObject* parent = world().CreateObject("parent");
    parent->transform.SetPosition({10, 0, 0});
    // The position is in world space even though a parent is given: with the parent at x 10, world
    // x 1 becomes local x -9.
    SceneObject* e = world().Instantiate(*Resources::Load<Template>("Parts/Enemy"), Vec3(1, 2, 0),
                                         Quat::Identity(), &parent->transform);
    EXPECT_EQ(e->transform.Position(), Vec3(1, 2, 0));
    EXPECT_EQ(e->transform.LocalPosition(), Vec3(-9, 2, 0));
    // Instantiate also copies a live object. Its inner references are moved to the copy, so target
    // is the copy's own Body and not the Body of e.
    SceneObject* copy = world().Instantiate(*e);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Holder>()->target.Get(), &copy->transform.Find("Body")->Owner());
}

} // namespace
