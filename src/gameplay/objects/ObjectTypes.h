#pragma once
// The level objects: breakables, traps, mechanisms and the waypoint mover.

void RegisterObjectTypes();
