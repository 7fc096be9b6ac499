#include "gameplay/enemies/NodeData.h"

#include "engine/core/Registry.h"

void NodeData::Register(engine::Registry& r) {
    r.Record<NodeData>("NodeData").Field("point", &NodeData::point).Field("delay", &NodeData::delay);
}
