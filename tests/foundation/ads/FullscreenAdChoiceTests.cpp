/*
 * Checks, without networks or a world, which adapter a full-screen facade picks from an ordered
 * list. The table pairs loaded states and values with the expected index, and each row runs on its
 * own list.
 */
#include "foundation/ads/base/BaseFullscreenAdComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using RerozevavFoundation::Ads::BaseFullscreenAdComponent;

namespace {

// The two things the choice reads of an adapter.
struct Offer {
    bool loaded;
    double value;
    bool IsLoaded() const { return loaded; }
    double AdValue() const { return value; }
};

struct ChoiceCase {
    const char* name;
    std::vector<Offer> offers;
    // Index into offers, or -1 when no adapter may be chosen.
    int chosen;
};

// The rows fit a walk that starts with a best value of -1000 and moves on only to a strictly
// greater one. A loaded first adapter at exactly 0 wins outright: {0, 5} gives 0, while the same 0
// in second place loses to the 5.
TEST(FullscreenAdChoiceTest, TheLoadedAdOfTheHighestValueIsChosen) {
    const ChoiceCase cases[] = {
        {"nothing loaded", {{false, 5}, {false, 9}}, -1},
        {"empty list", {}, -1},
        {"the higher value wins", {{true, 1}, {true, 3}, {true, 2}}, 1},
        {"ties keep the earlier adapter", {{true, 2}, {true, 2}}, 0},
        {"a first adapter at 0 ends the walk", {{true, 0}, {true, 5}}, 0},
        {"a later adapter at 0 does not end it", {{false, 0}, {true, 0}, {true, 0}}, 1},
        {"a later adapter at 0 is passed by a better one", {{false, 0}, {true, 0}, {true, 5}}, 2},
        {"the first not loaded, later ones compared", {{false, 100}, {true, 0.5}, {true, 0.7}}, 2},
        {"-1000 is never chosen", {{true, -1000}}, -1},
        {"below -1000 is never chosen", {{false, 3}, {true, -2000}}, -1},
        {"just above -1000 is", {{true, -999.5}}, 0},
        {"a negative first value does not end the walk", {{true, -1}, {true, 0}}, 1},
    };
    for (const ChoiceCase& c : cases) {
        std::vector<std::shared_ptr<Offer>> adapters;
        for (const Offer& offer : c.offers)
            adapters.push_back(std::make_shared<Offer>(offer));
        EXPECT_EQ(BaseFullscreenAdComponent::ChooseAdapterIndex(adapters), c.chosen) << c.name;
    }
}

} // namespace
