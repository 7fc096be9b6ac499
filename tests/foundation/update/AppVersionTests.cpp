/*
 * Checks which texts AppVersion::Parse accepts and how the parsed versions are ordered.
 */
#include "foundation/update/AppVersion.h"

#include <gtest/gtest.h>

using RerozevavFoundation::InAppUpdate::AppVersion;

namespace {

TEST(AppVersion, ReadsTwoToFourDecimalParts) {
    const auto version = AppVersion::Parse("1.9.5");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->Major(), 1);
    EXPECT_EQ(version->Minor(), 9);
    EXPECT_EQ(version->Build(), 5);
    // An absent part reads as -1 and not 0, which is what puts "1.2" below "1.2.0".
    EXPECT_EQ(version->Revision(), -1);
    EXPECT_TRUE(AppVersion::Parse("2.0"));
    EXPECT_TRUE(AppVersion::Parse(" 1.2.3.4 "));
    // Blanks around the text are fine, but not inside it, and a part too large for a 32-bit int is
    // refused.
    for (const char* bad :
         {"", "2", "1.", ".1", "1..2", "1.2.3.4.5", "1.a", "v1.2", "1.-2", "1.2 beta", "1.99999999999"})
        EXPECT_FALSE(AppVersion::Parse(bad)) << '"' << bad << '"';
}

TEST(AppVersion, ComparesPartByPartWithAMissingPartBelowZero) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    // The pair "1.9" and "1.10" needs numeric order, as plain text order would reverse it.
    const Case cases[] = {
        {"1.9.5", "2.0"}, {"1.2", "1.2.0"}, {"1.2.0", "1.2.0.0"}, {"1.10", "1.11"}, {"1.9", "1.10"},
    };
    for (const Case& c : cases) {
        EXPECT_LT(*AppVersion::Parse(c.lower), *AppVersion::Parse(c.higher)) << c.lower << " < " << c.higher;
        EXPECT_GT(*AppVersion::Parse(c.higher), *AppVersion::Parse(c.lower));
    }
    EXPECT_EQ(*AppVersion::Parse("1.02.3"), *AppVersion::Parse("1.2.3"));
}

} // namespace
