/*
 * Checks that the registration macros take names from the code itself: a type is found under its
 * class name, and enum values under their names as written. The type checks also tell components
 * from plain records.
 */
#include "support/TestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class FormProbe : public Component {
public:
    int hits = 0;
};

struct FormRecord {
    int size = 0;
};

// The numbers are neither consecutive nor in rising order, and one is negative. A registry that
// counted up from 0 or sorted by value would fail the comparison.
enum class Heading { Right = 1, Left = -1, Up = 7 };

using Names = std::vector<std::pair<std::string, int>>;

TEST_F(TestWorld, TheFormRegistersATypeUnderItsClassName) {
    Registry& r = Registry::Instance();
    ENGINE_COMPONENT(r, FormProbe).Field("hits", &FormProbe::hits);
    ENGINE_RECORD(r, FormRecord).Field("size", &FormRecord::size);

    const TypeInfo* probe = r.Find("FormProbe");
    ASSERT_NE(probe, nullptr);
    // The name alone could belong to another type, so the stored type is compared too.
    EXPECT_EQ(probe->type, std::type_index(typeid(FormProbe)));
    EXPECT_TRUE(probe->isComponent);
    ASSERT_EQ(probe->fields.size(), 1u);
    EXPECT_EQ(probe->fields[0].name, "hits");

    const TypeInfo* record = r.Find("FormRecord");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, std::type_index(typeid(FormRecord)));
    EXPECT_FALSE(record->isComponent);
}

TEST_F(TestWorld, TheEnumFormNamesEachValueAsWrittenInOrderWithItsOwnNumber) {
    Registry& r = Registry::Instance();
    ENGINE_ENUM(r, Heading, Right, Left, Up);
    const Names* names = r.EnumNames(typeid(Heading));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(*names, (Names{{"Right", 1}, {"Left", -1}, {"Up", 7}}));
}

} // namespace
