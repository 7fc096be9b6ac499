#pragma once
// The character and its parts.

void RegisterPlayerTypes();
