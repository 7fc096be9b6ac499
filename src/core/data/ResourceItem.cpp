/*
 * Ties each ResourceItem member to the name the registry knows it by; a member added to the class
 * needs its own Field line here as well.
 */
#include "core/data/ResourceItem.h"

#include "engine/core/Registry.h"

void ResourceItem::Register(engine::Registry& r) {
    ENGINE_RECORD(r, ResourceItem)
        .Field("resourceType", &ResourceItem::resourceType)
        .Field("countable", &ResourceItem::countable)
        .Field("isDetail", &ResourceItem::isDetail)
        .Field("detailId", &ResourceItem::detailId)
        .Field("quantity", &ResourceItem::quantity)
        .Field("description", &ResourceItem::description)
        .Field("sprite", &ResourceItem::sprite)
        .Field("characterKey", &ResourceItem::characterKey);
}
