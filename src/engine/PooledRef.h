#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/Object.h"

namespace engine {

// A weak reference to an object that a pool hands out again and again. It reads null once
// the target is destroyed, and also once the pool has handed the target out anew: the same
// object serving someone else is not the one that was meant. T counts its hand-outs in
// `uint32_t Generation() const`.
template <class T>
class PooledRef {
public:
    PooledRef() = default;
    PooledRef(std::nullptr_t) {}
    explicit PooledRef(T* target) : ref_(target), generation_(target ? target->Generation() : 0) {}

    T* get() const {
        T* target = ref_.get();
        return target && target->Generation() == generation_ ? target : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<T> ref_;
    uint32_t generation_ = 0;
};

}  // namespace engine
