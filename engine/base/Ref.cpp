// Ref: the count and the pool. The pool swaps its list out before releasing, so objects that
// autorelease others while being destroyed land in the next drain rather than in this loop.
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
