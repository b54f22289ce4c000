#pragma once
#include "engine/Object.h"

namespace engine {

// The one registered instance of a scene singleton (a manager or a screen). It reads absent
// once that object is destroyed, so a later one can register in its place.
template <class T>
class Registered {
public:
    static T* Get() { return Slot().get(); }
    // Registers instance unless a live one is registered already.
    static void Offer(T* instance) {
        if (!Slot()) Slot() = instance;
    }
    static void Replace(T* instance) { Slot() = instance; }
    static void Withdraw(const T* instance) {
        if (Slot().get() == instance) Slot() = nullptr;
    }

private:
    static Ref<T>& Slot() {
        static Ref<T> slot;
        return slot;
    }
};

}  // namespace engine
