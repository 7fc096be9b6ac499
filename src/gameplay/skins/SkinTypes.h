#pragma once
// The skin table.

void RegisterSkinTypes();
