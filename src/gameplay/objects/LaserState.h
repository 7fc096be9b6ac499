/*
 * Names the phases of LaserCouple's cycle, numbered in running order.
 */
#pragma once

#include <cstdint>

enum class LaserState : int32_t { Green = 0, Yellow = 1, Red = 2 };
