#pragma once
// Called when the total of one kind of resource changes; listeners read the new total.

#include "engine/core/Event.h"

using ResourceTypeEvent = engine::Event<>;
