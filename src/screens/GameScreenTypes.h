#pragma once

// Registers the game's screens, which sit above gameplay, and hands the level flow its screens.
void RegisterGameScreenTypes();
