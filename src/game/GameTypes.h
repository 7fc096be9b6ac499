#pragma once
// Registers every game, foundation and live-ops type with the engine's registry; safe to call again.
// The app and the test fixture call it once before they load any template.

void RegisterGameTypes();
