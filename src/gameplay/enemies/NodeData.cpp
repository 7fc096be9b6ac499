/*
 * Describes a way-point to the registry as a plain record.
 */
#include "gameplay/enemies/NodeData.h"

#include "engine/core/Registry.h"

void NodeData::Register(engine::Registry& r) {
    ENGINE_RECORD(r, NodeData).Field("point", &NodeData::point).Field("delay", &NodeData::delay);
}
