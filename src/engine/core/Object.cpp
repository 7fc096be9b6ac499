#include "engine/core/Object.h"

#include "engine/core/Assert.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// Chunks are never freed or moved, so a lookup needs no lock and may run on any thread; slots are
// handed out and returned under a mutex.
constexpr uint32_t ChunkSize = 4096;
constexpr uint32_t MaxChunks = 4096;

struct Entry {
    std::atomic<Object*> object{nullptr};
    std::atomic<uint32_t> generation{1};
};

struct Table {
    std::array<std::atomic<Entry*>, MaxChunks> chunks{};
    std::mutex mutex;
    std::vector<uint32_t> freeSlots;
    uint32_t used = 1; // slot 0 is never handed out, so a zero Ref is always empty
    std::atomic<int> live{0};
};

Table& T() {
    static Table* table = new Table(); // never destroyed: objects may outlive static destruction
    return *table;
}

Entry* EntryAt(uint32_t slot) {
    Entry* chunk = T().chunks[slot / ChunkSize].load(std::memory_order_acquire);
    return chunk ? &chunk[slot % ChunkSize] : nullptr;
}
} // namespace

Object::Object() {
    ObjectTable::Acquire(this, _slot, _generation);
}

Object::~Object() {
    ObjectTable::Release(_slot);
}

void ObjectTable::Acquire(Object* object, uint32_t& slot, uint32_t& generation) {
    Table& t = T();
    std::lock_guard lock(t.mutex);
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = t.used++;
        // Room for every slot to come back, so freeing a whole world never grows the list.
        if (t.freeSlots.capacity() < t.used) t.freeSlots.reserve(2 * static_cast<size_t>(t.used));
        uint32_t chunk = slot / ChunkSize;
        ENGINE_ASSERT(chunk < MaxChunks, "object table full");
        if (!t.chunks[chunk].load(std::memory_order_relaxed))
            t.chunks[chunk].store(new Entry[ChunkSize], std::memory_order_release);
    }
    Entry* e = EntryAt(slot);
    generation = e->generation.load(std::memory_order_relaxed);
    e->object.store(object, std::memory_order_release);
    t.live.fetch_add(1, std::memory_order_relaxed);
}

void ObjectTable::Release(uint32_t slot) {
    Table& t = T();
    Entry* e = EntryAt(slot);
    if (!e) return;
    e->object.store(nullptr, std::memory_order_release);
    e->generation.fetch_add(1, std::memory_order_acq_rel);
    t.live.fetch_sub(1, std::memory_order_relaxed);
    std::lock_guard lock(t.mutex);
    t.freeSlots.push_back(slot);
}

bool ObjectTable::IsLive(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot / ChunkSize >= MaxChunks) return false;
    Entry* e = EntryAt(slot);
    return e && e->generation.load(std::memory_order_acquire) == generation &&
           e->object.load(std::memory_order_acquire) != nullptr;
}

Object* ObjectTable::Lookup(uint32_t slot, uint32_t generation) {
    if (!IsLive(slot, generation)) return nullptr;
    return EntryAt(slot)->object.load(std::memory_order_acquire);
}

int ObjectTable::LiveCount() {
    return T().live.load(std::memory_order_relaxed);
}

} // namespace engine
