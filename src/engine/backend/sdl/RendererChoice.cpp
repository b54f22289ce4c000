#include "engine/backend/sdl/RendererChoice.h"

namespace engine::sdl {

std::optional<RendererChoice> RendererChoiceNamed(const std::string& name) {
    if (name == "auto") return RendererChoice::Auto;
    if (name == "software") return RendererChoice::Software;
    if (name == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

const char* RendererChoiceName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Auto:
            return "auto";
        case RendererChoice::Software:
            return "software";
        case RendererChoice::Accelerated:
            return "accelerated";
    }
    return "auto";
}

bool UsesSoftwareRenderer(RendererChoice choice, int pixelWidth, int pixelHeight) {
    switch (choice) {
        case RendererChoice::Software:
            return true;
        case RendererChoice::Accelerated:
            return false;
        case RendererChoice::Auto:
            break;
    }
    return static_cast<long>(pixelWidth) * pixelHeight <= kSoftwareRedrawPixelLimit;
}

}  // namespace engine::sdl
