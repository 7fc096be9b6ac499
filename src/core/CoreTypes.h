#pragma once
// The core's types: events, saved data, utilities, actor parts, skin records, ad placements.

void RegisterCoreTypes();
