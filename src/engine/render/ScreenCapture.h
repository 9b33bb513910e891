#pragma once
// Pictures of the screen. Captures see the finished frame: the scene and the overlay.
// On the null backend a capture is an image of Screen::width x Screen::height filled with the
// frame's clear colour (the main camera's background colour, black without a camera).

#include <filesystem>
#include <memory>
#include <vector>

namespace sw {

class Texture2D;

class ScreenCapture {
  public:
    // Writes this frame to a PNG file once it has been rendered (at the end of the frame; when
    // called between frames, at the end of the next one). Needs a RenderSystem. The outcome is
    // logged: "Screenshot saved: <path>" or an error naming the file.
    static void CaptureScreenshot(const std::filesystem::path& path);

    // The last finished frame as an uploaded texture (pixel (0, 0) bottom left). From an
    // end-of-frame routine that is the current frame. Before any frame was drawn: an image of
    // Screen size filled with black.
    static std::shared_ptr<Texture2D> ReadScreen();

    // Used by the render system: the files asked for, oldest first, and forgets them.
    static std::vector<std::filesystem::path> TakePending();
    static int PendingCount();
};

}  // namespace sw
