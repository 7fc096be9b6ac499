#pragma once
// The screen framework, its widgets and the interface animation.

void RegisterScreenTypes();
