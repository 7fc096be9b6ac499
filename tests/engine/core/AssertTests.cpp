/*
 * Checks that a broken precondition ends the process with a message naming it, first for
 * ENGINE_ASSERT itself and then for engine calls that rely on it. EXPECT_DEATH runs its statement
 * in a child process and matches the error output against a pattern.
 */
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The default preset builds RelWithDebInfo, where NDEBUG is set; these show the checks stay on there.
class Assertions : public ::testing::Test {
protected:
    void SetUp() override {
        // With the checks compiled out nothing would abort, and the death tests would fail.
        if (!WEBROPE_ENABLE_ASSERT) GTEST_SKIP() << "built with WEBROPE_ENABLE_ASSERT=OFF";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(Assertions, AFailureNamesFileLineConditionAndMessageThenAborts) {
    int apples = 2;
    EXPECT_DEATH(ENGINE_ASSERT(apples == 3, "two apples are not three"),
                 "AssertTests\\.cpp:[0-9]+: assertion 'apples == 3' failed: two apples are not three");
}

TEST_F(Assertions, AHoldingConditionDoesNothing) {
    int calls = 0;
    // The increment sits inside the condition, so evaluating it twice would leave 2.
    ENGINE_ASSERT(++calls == 1, "the condition is evaluated once");
    EXPECT_EQ(calls, 1);
}

TEST_F(Assertions, AnEmptyRefIsNeverDereferenced) {
    Ref<Component> empty;
    EXPECT_DEATH((void)empty->Enabled(), "dereferenced an empty Ref");
}

TEST_F(Assertions, ThereIsNoCurrentWorldWithoutOne) {
    // A world left over from elsewhere would make Current succeed, so its absence is confirmed
    // first.
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_DEATH((void)World::Current(), "no world exists");
}

class Unregistered : public Component {};
class Derived : public Unregistered {};

TEST_F(Assertions, ABaseTypeMustBeRegisteredFirst) {
    // Unregistered is never registered, so naming it as a base must abort.
    EXPECT_DEATH(Registry::Instance().Component<Derived>("AssertTests.Derived").Base<Unregistered>(),
                 "Base: register the base type .* before 'AssertTests.Derived'");
}

} // namespace
