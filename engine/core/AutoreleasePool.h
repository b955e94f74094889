#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the creator's reference of autoreleased objects until the end of the frame.
class AutoreleasePool {
public:
    AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    ~AutoreleasePool();

    void add(Ref* obj) { objects_.push_back(obj); }
    // Releases everything added so far, including objects added while draining.
    void drain();
    bool contains(const Ref* obj) const;

    // The pool of the current director, or a process-wide fallback when none exists.
    static AutoreleasePool& current();
    static void makeCurrent(AutoreleasePool* pool);

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
