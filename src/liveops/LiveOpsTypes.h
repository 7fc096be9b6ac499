#pragma once
// The live-ops layer: panels, reward items, the win streak and the daily reward.

void RegisterLiveOpsTypes();
