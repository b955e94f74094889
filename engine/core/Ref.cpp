/*
 * Counts references and defers releases through a pool. autorelease adds the object to the current
 * pool, and draining that pool drops the reference.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void Ref::release() {
    if (count_ == 0) {
        log("engine: release of an object without references ignored");
        return;
    }
    // The object may be gone after this line, so nothing may touch it.
    if (--count_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

namespace {
AutoreleasePool* g_pool = nullptr;
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    if (g_pool == this) g_pool = nullptr;
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // A release can run destructors that autorelease more objects. They land in the emptied
        // list, not the one being walked, and the outer loop takes them next.
        batch.swap(objects_);
        for (Ref* obj : batch) obj->release();
    }
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

void AutoreleasePool::makeCurrent(AutoreleasePool* pool) { g_pool = pool; }

AutoreleasePool& AutoreleasePool::current() {
    // Catches objects autoreleased while no pool is current.
    static AutoreleasePool fallback;
    return g_pool ? *g_pool : fallback;
}

}  // namespace engine
