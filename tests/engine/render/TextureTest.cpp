/*
 * Checks textures from pixel storage through PNG files to drawable ids, and then screen capture on
 * the null backend. In memory row 0 is the bottom, while a PNG starts at the top, so several tests
 * pin down the flip between them. PNG output is decoded again with stb_image instead of being
 * compared byte by byte. Captures depend on order: a request is queued first and carried out by
 * the next frame.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"

namespace sw::test {
namespace {

// The process id in the folder name keeps parallel runs apart. Only that folder is created, so a
// path nested below the returned name still has a missing parent.
std::filesystem::path TempFile(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("sw_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first, as in the file
};

Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded d;
    int n = 0;
    // The final 4 asks for RGBA whatever the file holds, so a pixel is always four bytes here; n
    // receives the file's own channel count. On failure p is null and rgba stays empty.
    uint8_t* p = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &d.width, &d.height, &n, 4);
    if (p) {
        d.rgba.assign(p, p + static_cast<size_t>(d.width) * d.height * 4);
        // The decoder's buffer has been copied by now and must be released through stb.
        stbi_image_free(p);
    }
    return d;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RenderTexture, PixelsRoundTripFromTheBottomLeft) {
    Texture2D t(4, 3, Color::Black());
    t.SetPixel(0, 0, Color::Red());
    t.SetPixel(3, 2, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(t.GetPixel(0, 0), Color::Red());
    Color c = t.GetPixel(3, 2);
    EXPECT_FLOAT_EQ(c.g, 1);
    // Channels are stored as bytes, and 0.5 * 255 = 127.5 has no exact byte, so one step of error
    // is allowed.
    EXPECT_NEAR(c.a, 0.5f, 1.0f / 255);
    EXPECT_EQ(t.RawPixels()[0], 255) << "row 0 of the raw pixels is the bottom row";
    // Row 2, column 3, green channel: (2 * 4 + 3) * 4 + 1 = byte 45.
    EXPECT_EQ(t.RawPixels()[(2 * 4 + 3) * 4 + 1], 255);
    // Outside: reads clamp to the edge, writes do nothing.
    t.SetPixel(-1, 0, Color::White());
    t.SetPixel(4, 0, Color::White());
    // Reading red here also shows that the white write at -1 was dropped and not clamped onto
    // pixel (0, 0).
    EXPECT_EQ(t.GetPixel(-5, -5), Color::Red());
    EXPECT_EQ(t.GetPixel(1, 0), Color::Black());
    // A 4 x 3 texture needs 4 * 3 * 4 = 48 bytes, so 7 are refused.
    EXPECT_FALSE(t.SetRawPixels(std::vector<uint8_t>(7)));
}

TEST(RenderTexture, PNGHasTheTopRowFirst) {
    Texture2D t(2, 2, Color::Black());
    t.SetPixel(0, 1, Color::Red());    // top left
    t.SetPixel(1, 0, Color(0, 0, 1));  // bottom right
    Decoded d = Decode(t.EncodeToPNG());
    ASSERT_EQ(d.width, 2);
    ASSERT_EQ(d.height, 2);
    EXPECT_EQ(d.rgba[0], 255);          // first pixel in the file: red
    EXPECT_EQ(d.rgba[3 * 4 + 2], 255);  // last: blue
    // A texture without pixels encodes to no bytes at all.
    EXPECT_TRUE(Texture2D(0, 0).EncodeToPNG().empty());
}

TEST(RenderTexture, SavingToAFolderThatDoesNotExistSaysSo) {
    Texture2D t(2, 2, Color::White());
    std::string error;
    auto bad = TempFile("missing") / "deeper" / "shot.png";
    EXPECT_FALSE(t.SavePNG(bad, &error));
    // The message has to name the path, so a user can see which save failed.
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    auto good = TempFile("ok.png");
    EXPECT_TRUE(t.SavePNG(good, &error)) << error;
    EXPECT_EQ(Decode(ReadAll(good)).width, 2);
}

TEST(RenderTexture, ApplyMakesADraw2DTextureOfTheSameSize) {
    Texture2D t(6, 5, Color::White());
    // The id stays 0 until Apply creates the drawable texture.
    EXPECT_EQ(t.Id(), 0u);
    t.Apply();
    ASSERT_NE(t.Id(), 0u);
    int w = 0, h = 0;
    Draw2D::TextureSize(t.Id(), w, h);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 5);
    TextureId first = t.Id();
    t.Apply();
    EXPECT_EQ(t.Id(), first) << "re-applying updates the same texture";
    t.smooth = false;
    t.Apply();
    EXPECT_NE(t.Id(), first) << "new sampling settings need a new texture";
    Draw2D::TextureSize(first, w, h);
    EXPECT_EQ(w, 0) << "the old one is gone";
}

using RenderCapture = RenderFixture;

TEST_F(RenderCapture, NullScreenIsTheClearColourAtScreenSize) {
    // Replaces the fixture's 1280 x 720; it has to happen before the capture, which takes its size
    // from Screen.
    Screen::width = 64;
    Screen::height = 48;
    Camera* cam = MakeCamera();
    // A colour made from bytes survives byte storage exactly, so the captured pixels can be
    // compared with equality.
    cam->backgroundColor = Color::FromBytes(10, 200, 30);
    auto before = ScreenCapture::ReadScreen();
    EXPECT_EQ(before->Width(), 64);
    EXPECT_EQ(before->GetPixel(5, 5), Color::Black()) << "no frame yet";
    engine.Frame(0.02f);
    auto shot = ScreenCapture::ReadScreen();
    ASSERT_EQ(shot->Width(), 64);
    ASSERT_EQ(shot->Height(), 48);
    EXPECT_EQ(shot->GetPixel(0, 0), Color::FromBytes(10, 200, 30));
    EXPECT_EQ(shot->GetPixel(63, 47), Color::FromBytes(10, 200, 30));
    EXPECT_NE(shot->Id(), 0u) << "ready for an interface image";
}

TEST_F(RenderCapture, ScreenshotIsWrittenAfterTheFrame) {
    Screen::width = 32;
    Screen::height = 16;
    MakeCamera()->backgroundColor = Color::FromBytes(200, 100, 50);
    auto file = TempFile("capture.png");
    // A leftover file would break the check that nothing is written before the frame.
    std::filesystem::remove(file);
    // This only queues the request; the file appears when the next frame has run, and the pending
    // count is then back at 0.
    ScreenCapture::CaptureScreenshot(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    engine.Frame(0.02f);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(Log::Contains("Screenshot saved: " + file.string()));
    Decoded d = Decode(ReadAll(file));
    ASSERT_EQ(d.width, 32);
    ASSERT_EQ(d.height, 16);
    EXPECT_EQ(d.rgba[0], 200);
    EXPECT_EQ(d.rgba[1], 100);
    EXPECT_EQ(d.rgba[2], 50);
    EXPECT_EQ(ScreenCapture::PendingCount(), 0);
}

TEST_F(RenderCapture, AScreenshotThatCannotBeWrittenIsLogged) {
    MakeCamera();
    auto bad = TempFile("nowhere") / "x" / "shot.png";
    ScreenCapture::CaptureScreenshot(bad);
    engine.Frame(0.02f);
    EXPECT_FALSE(std::filesystem::exists(bad));
    // A failed capture does not stop the frame; the log line with the path is how the failure is
    // reported.
    EXPECT_TRUE(Log::Contains("Screenshot " + bad.string() + " not saved"));
}

}  // namespace
}  // namespace sw::test
