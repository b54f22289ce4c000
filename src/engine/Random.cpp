#include "engine/Random.h"

#include <random>

namespace engine {

uint64_t Random::DeviceSeed() {
    std::random_device device;
    return (uint64_t{device()} << 32) ^ uint64_t { device() };
}

}  // namespace engine
