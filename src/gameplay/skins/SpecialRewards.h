#pragma once
// Grants the character of a reached star-reward tier of the special mode. The level flow grants at
// the win whose saved stars reach the tier, and the special list grants on opening for every
// reached tier whose character is still locked, so a reward is never lost to an app closed while
// the result screen plays.

struct RewardLevelSpecial;

class SpecialRewards {
public:
    // When `totalStars` reaches the tier, its first item is a Character and that character is still
    // locked: unlocks (and selects) it and returns true. Otherwise changes nothing and returns false.
    static bool GrantIfReached(const RewardLevelSpecial& tier, int totalStars);
};
