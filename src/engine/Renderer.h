#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class TextAlign { Left, Center, Right };

struct ImageDraw {
    const std::string* sprite = nullptr;  // resource path, or null for a plain colour rectangle
    Affine world;                         // maps the node's local space to the canvas
    Vec2 size;                            // the node's rectangle, centred on its origin
    Color color;                          // alpha already multiplied by the node's group alpha
    ImageType type = ImageType::Simple;
    float fillAmount = 1;   // Filled: the visible part, from the left
    float sliceBorder = 0;  // Sliced: border width kept unscaled, in sprite units
};

struct TextDraw {
    const std::string* text = nullptr;
    Affine world;
    Vec2 size;
    int fontSize = 32;
    Color color;
    Color outlineColor;
    int outlineWidth = 0;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    bool bold = false;
    const std::string* language = nullptr;  // the language whose face draws it; null: the game's
};

// Draws one frame of the scene. The headless renderer draws nothing; the SDL one draws to a
// window or an offscreen surface.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(Vec2 canvasSize) = 0;
    virtual void DrawImage(const ImageDraw& image) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace engine
