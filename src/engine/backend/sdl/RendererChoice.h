#pragma once
#include <optional>
#include <string>

namespace engine::sdl {

// Which SDL renderer draws the window.
enum class RendererChoice { Auto, Software, Accelerated };

// "auto", "software" or "accelerated"; nothing for any other name.
std::optional<RendererChoice> RendererChoiceNamed(const std::string& name);
const char* RendererChoiceName(RendererChoice choice);

// The most pixels the software renderer redraws in full with room to spare in a 60 Hz frame.
// A whole lobby redraw (bench/app_bench.cpp, BM_SoftwareFullRedraw) costs 0.45 ms at the
// default 450×800, 1.5 ms at 750×1334, 3.0 ms at 1080×1920 (2.07 Mpx) and 7.7 ms at
// 1440×2560 on one desktop core, before the copy to the screen; and the game redraws only
// when something changed. Up to 2.1 Mpx a redraw takes under a third of the 16.7 ms budget.
constexpr long kSoftwareRedrawPixelLimit = 2100000;

// Auto takes the software renderer whenever the window's pixels fit kSoftwareRedrawPixelLimit:
// there the accelerated one buys no smoothness, while it costs a GL driver (tens of MB, tens
// of ms at start, far more under a software GL stack). Larger windows get the accelerated one.
bool UsesSoftwareRenderer(RendererChoice choice, int pixelWidth, int pixelHeight);

}  // namespace engine::sdl
