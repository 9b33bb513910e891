#pragma once
// The OpenGL 3.3 core backend (through libepoxy). The window's GL context must be current.
// The frame is drawn off screen (multisampled on real GPUs, single-sampled on software GL
// where it would cost too much; SPANWRIGHT_MSAA=N overrides) and copied to the window when
// presented, so a finished frame can always be read back for screenshots.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace sw {

// `swapBuffers` shows the window's back buffer (the platform layer does that). On failure
// returns null and says why in `error`.
std::unique_ptr<RenderBackend> CreateGLBackend(std::function<void()> swapBuffers, std::string& error);

}  // namespace sw
