#pragma once
// The enemies and their sensing, patrol and movement parts.

void RegisterEnemyTypes();
