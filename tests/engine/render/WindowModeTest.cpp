/*
 * Checks startup on a machine without a display: the availability test, the windowed run and
 * opening a window each fail cleanly and give a reason.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/WindowMode.h"
#include "engine/render/Window.h"

namespace sw::test {
namespace {

TEST(RenderWindowMode, WithoutADisplayExitsWithTwoAndSaysSoInOneLine) {
    // The variables are cleared so the result does not depend on the desktop running the test.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(v);
    std::string reason;
    EXPECT_FALSE(Window::DisplayAvailable(&reason));
    EXPECT_NE(reason.find("DISPLAY"), std::string::npos) << reason;

    bool built = false;
    testing::internal::CaptureStderr();
    // The callback only records that it ran, which proves the display check comes before scene
    // building.
    int code = RunWindowed(WindowOptions{}, [&](Engine&) { built = true; });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(built) << "no scene is built without a window";
    EXPECT_EQ(err, "spanwright: no display available (set DISPLAY or use --headless)\n");
}

TEST(RenderWindowMode, OpeningAWindowWithoutADisplayFailsWithAReason) {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(v);
    Window w;
    std::string error;
    EXPECT_FALSE(w.Open(WindowConfig{}, &error));
    EXPECT_FALSE(w.IsOpen());
    // A failed open must not leave a half-made window registered as the current one.
    EXPECT_EQ(Window::Current(), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace sw::test
