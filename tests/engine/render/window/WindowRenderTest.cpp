// Draws real frames in a window on a virtual display and checks the pictures: run under
// xvfb-run by CTest (Mesa's software OpenGL is enough).
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/DemoScene.h"
#include "app/WindowMode.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"

namespace sw::test {
namespace {

// The pixel thresholds below are tied to this size: w * h / 20, for one, is 129600 / 20 = 6480
// pixels. A smaller window would shrink the shapes, and fixed counts such as 500 could then fail
// with nothing wrong in the drawing.
constexpr int kWidth = 480, kHeight = 270;
const Color kBackground = Color::FromBytes(20, 20, 24);

// Compares red, green and blue separately and ignores alpha. The default tolerance of 0.04 is
// about ten steps of an 8-bit channel (0.04 x 255 = 10.2), and a difference equal to the tolerance
// still passes.
bool Near(Color a, Color b, float tol = 0.04f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}
// Clearly one hue: that channel well above the other two.
bool Reddish(Color c) {
    // The other channels are measured against red itself, so a shaded face keeps its hue: (0.9,
    // 0.1, 0.1) at half brightness is (0.45, 0.05, 0.05) and still counts. Below 0.3 a pixel is
    // too dark to be given a hue, which also rules out the background at about 0.08.
    return c.r > 0.3f && c.g < c.r * 0.5f && c.b < c.r * 0.5f;
}
bool Greenish(Color c) {
    // The ratio is looser than for red: the other two channels may reach 60% of green before the
    // pixel stops counting.
    return c.g > 0.3f && c.r < c.g * 0.6f && c.b < c.g * 0.6f;
}
bool Bluish(Color c) {
    return c.b > 0.3f && c.r < c.b * 0.6f && c.g < c.b * 0.6f;
}

struct Region {
    // Exclusive ends let neighbouring regions share a border: {0, 0, w / 3, h} and {w / 3, 0, 2 *
    // w / 3, h} meet at x = 160, and that column belongs to the second one alone.
    int x0, y0, x1, y1;  // pixels, bottom-left origin, exclusive ends
};

template <class Pred>
int Count(const Texture2D& t, Region r, Pred pred) {
    // The region is not clipped to the texture, so the caller has to keep it within the width and
    // height. An empty or reversed region runs no loop and gives 0.
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (pred(t.GetPixel(x, y))) ++n;
    return n;
}

// Each test gets a window, engine and camera of its own. A test places its objects first, then
// calls Frame() to have them drawn and read back as a texture.
class RenderWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<Window>();
        WindowConfig cfg;
        cfg.width = kWidth;
        cfg.height = kHeight;
        cfg.vsync = false;
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which copes with an engine that was never made because resetting a null unique_ptr does
        // nothing.
        ASSERT_TRUE(window->Open(cfg, &error)) << error;
        engine = std::make_unique<Engine>();
        engine->AddSystem<InputSystem>();
        // The window has to be open by now, because the OpenGL backend creates its objects in the
        // window's context.
        render = engine->AddSystem<RenderSystem>(Backend::OpenGL);
        // Checks which backend is really in use, so that a render system running on another one
        // stops here instead of failing later in every pixel check.
        ASSERT_EQ(render->Kind(), Backend::OpenGL) << "OpenGL 3.3 should be there";
        camera = MakeCamera();
    }
    void TearDown() override {
        engine.reset();  // GL objects go while the context lives
        window.reset();
    }

    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        // Ten units back along z, which leaves the shapes around z = 0 in front of the camera and
        // makes smaller z nearer to it.
        go->transform.SetPosition({0, 0, -10});
        Camera* c = go->AddComponent<Camera>();
        c->backgroundColor = kBackground;
        return c;
    }
    // Puts a mesh and a newly made material on a new object. As the material belongs to this shape
    // alone, a test can set unlit or a texture through the returned renderer without changing the
    // other shapes.
    MeshRenderer* Shape(std::shared_ptr<Mesh> mesh, Color color, Vec3 pos, Vec3 scale = Vec3::One(),
                        Quat rot = Quat::Identity()) {
        GameObject* go = GameObject::Create("Shape");
        go->transform.SetPositionAndRotation(pos, rot);
        go->transform.SetLocalScale(scale);
        go->AddComponent<MeshFilter>(std::move(mesh));
        return go->AddComponent<MeshRenderer>(std::make_shared<Material>(color));
    }
    // Runs one whole frame and returns what it left on the screen. The read has to come last:
    // taken before engine->Frame it would miss the objects the test has just placed.
    std::shared_ptr<Texture2D> Frame() {
        window->PumpEvents();
        engine->Frame(1.0f / 60);
        return ScreenCapture::ReadScreen();
    }

    // Declared before the engine because members are destroyed in reverse order, so the engine
    // would go first even without the explicit resets in TearDown.
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    // Plain pointers that the fixture does not delete. They must not be used once TearDown has
    // reset the engine.
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderWindow, ScreenSizeIsTheDrawableInPixels) {
    EXPECT_EQ(Screen::width, kWidth);
    EXPECT_EQ(Screen::height, kHeight);
    auto shot = Frame();
    EXPECT_EQ(shot->Width(), kWidth);
    EXPECT_EQ(shot->Height(), kHeight);
    // A tolerance of 1.5 / 255 allows one step of rounding in the 8-bit frame, but not two.
    EXPECT_TRUE(Near(shot->GetPixel(10, 10), kBackground, 1.5f / 255))
        << "an empty scene is the clear colour";
}

TEST_F(RenderWindow, LitBoxesShowTheirColoursWherePlaced) {
    Quat turn = Quat::Euler(25, 35, 0);
    Shape(MeshFactory::Box(), Color(0.9f, 0.1f, 0.1f), {-6, 0, 0}, {2.5f, 2.5f, 2.5f}, turn);
    Shape(MeshFactory::Box(), Color(0.1f, 0.85f, 0.1f), {0, 0, 0}, {2.5f, 2.5f, 2.5f}, turn);
    Shape(MeshFactory::Box(), Color(0.1f, 0.2f, 0.95f), {6, 0, 0}, {2.5f, 2.5f, 2.5f}, turn);
    auto shot = Frame();
    const int w = kWidth, h = kHeight;
    // Anything more than three 8-bit steps away from the clear colour counts as covered, whatever
    // its hue.
    int covered = Count(*shot, {0, 0, w, h}, [](Color c) { return !Near(c, kBackground, 3.0f / 255); });
    EXPECT_GT(covered, w * h / 20) << "the boxes cover a good part of the frame";
    // +x is to the right: red on the left third, green in the middle, blue on the right.
    EXPECT_GT(Count(*shot, {0, 0, w / 3, h}, Reddish), 500);
    EXPECT_GT(Count(*shot, {w / 3, 0, 2 * w / 3, h}, Greenish), 500);
    EXPECT_GT(Count(*shot, {2 * w / 3, 0, w, h}, Bluish), 500);
    // The region starts at x = 160, where the left third ends. A mirrored picture would put the
    // red box in here.
    EXPECT_EQ(Count(*shot, {w / 3, 0, w, h}, Reddish), 0);
    EXPECT_EQ(render->Stats().renderersDrawn, 3);
}

TEST_F(RenderWindow, CopiesOfOneMeshInOneDrawKeepTheirOwnColourPlaceAndSize) {
    auto box = MeshFactory::Box();  // shared, as the looks' parts share theirs
    Quat turn = Quat::Euler(25, 35, 0);
    Shape(box, Color(0.9f, 0.1f, 0.1f), {-6, 0, 0}, {2.5f, 2.5f, 2.5f}, turn);
    Shape(box, Color(0.1f, 0.85f, 0.1f), {0, 0, 0}, {1.2f, 1.2f, 1.2f}, turn);
    Shape(box, Color(0.1f, 0.2f, 0.95f), {6, 0, 0}, {2.5f, 2.5f, 2.5f}, turn);
    auto shot = Frame();
    // Fatal on purpose, since the next line indexes the first command. The three shapes have
    // separate materials, so a single command shows that a shared mesh is enough for them to be
    // drawn together.
    ASSERT_EQ(render->Queue().Commands().size(), 1u);
    EXPECT_EQ(render->Queue().Commands()[0].itemCount, 3);
    const int w = kWidth, h = kHeight;
    const int red = Count(*shot, {0, 0, w / 3, h}, Reddish);
    const int green = Count(*shot, {w / 3, 0, 2 * w / 3, h}, Greenish);
    const int blue = Count(*shot, {2 * w / 3, 0, w, h}, Bluish);
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
    EXPECT_GT(green, 100);
    // The green copy is 1.2 / 2.5 = 0.48 times as wide, so it should cover about 0.48 x 0.48 =
    // 0.23 of the red one's area. Half leaves room for perspective and shading.
    EXPECT_LT(green, red / 2) << "the smaller copy is drawn smaller";
    EXPECT_EQ(Count(*shot, {w / 3, 0, w, h}, Reddish), 0);
    // Lit: a copy's faces meet the light at different angles, so it is not one flat colour.
    int shades = 0;
    Color first = shot->GetPixel(w / 6, h / 2);
    for (int x = 0; x < w / 3; ++x) {
        Color c = shot->GetPixel(x, h / 2);
        // Background pixels along the row also differ from the first sample, so the hue test has
        // to come first. What is left is red pixels whose brightness is more than 0.1 away from
        // it.
        if (Reddish(c) && std::fabs(c.r - first.r) > 0.1f) ++shades;
    }
    EXPECT_GT(shades, 0);
}

TEST_F(RenderWindow, PlusYIsUpInTheCaptureAndInThePNG) {
    Shape(MeshFactory::Box(), Color(1, 1, 1), {0, 2.5f, 0}, {2, 2, 2});
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    auto path = std::filesystem::temp_directory_path() / ("sw_window_" + std::to_string(getpid()) + ".png");
    // Asked for before the frame, since it is the coming frame that gets written. The file is not
    // opened until Frame() has returned.
    ScreenCapture::CaptureScreenshot(path);
    auto shot = Frame();
    auto bright = [](Color c) { return c.r > 0.3f; };
    // The box is 2 high and centred on y = 2.5, so it spans 1.5 to 3.5 and lies wholly above the
    // middle of the view. In the capture, rows from 135 up are the upper half.
    EXPECT_GT(Count(*shot, {0, kHeight / 2, kWidth, kHeight}, bright), 1000);
    EXPECT_EQ(Count(*shot, {0, 0, kWidth, kHeight / 2}, bright), 0);

    int w = 0, h = 0, n = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds, which is
    // why the loop below steps by 4. The file's own channel count goes to n and is not used.
    uint8_t* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr) << "the screenshot file was written";
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    // Here y < h / 2 is the upper half, the opposite of the capture above. The limit of 80 out of
    // 255 is about 0.31, close to the 0.3 used for the capture.
    int topBright = 0, bottomBright = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (png[(y * w + x) * 4] > 80) (y < h / 2 ? topBright : bottomBright)++;
    stbi_image_free(png);
    std::filesystem::remove(path);
    EXPECT_GT(topBright, 1000) << "PNG rows run from the top";
    EXPECT_EQ(bottomBright, 0);
}

TEST_F(RenderWindow, LightShadesFacesUnlitDoesNot) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform.SetEulerAngles({0, 60, 0});  // shining from the left, across the front faces
    sun->AddComponent<Light>();
    Quat turn = Quat::Euler(0, 45, 0);  // two side faces toward the camera
    Shape(MeshFactory::Box(), Color(0.8f, 0.8f, 0.8f), {-2.5f, 0, 0}, {2.5f, 2.5f, 2.5f}, turn);
    MeshRenderer* flat =
        Shape(MeshFactory::Box(), Color(0.8f, 0.4f, 0.2f), {2.5f, 0, 0}, {2.5f, 2.5f, 2.5f}, turn);
    // Set after the shape is made but before the frame is drawn, and it touches this box alone
    // because Shape gives each one its own material.
    flat->material->unlit = true;
    auto shot = Frame();
    // Turned by 45 degrees, the box has an edge toward the camera at z = -1.77 (2.5 x 0.707). Half
    // a unit to either side the faces are at about z = -1.27, so points at z = -0.9 lie just
    // behind them and project onto one face each.
    Vec3 left = camera->WorldToScreenPoint({-2.5f - 0.5f, 0, -0.9f});
    Vec3 right = camera->WorldToScreenPoint({-2.5f + 0.5f, 0, -0.9f});
    Color a = shot->GetPixel(static_cast<int>(left.x), static_cast<int>(left.y));
    Color b = shot->GetPixel(static_cast<int>(right.x), static_cast<int>(right.y));
    EXPECT_GT(std::fabs(a.r - b.r), 0.1f) << "the two faces meet the light at different angles";
    Vec3 u0 = camera->WorldToScreenPoint({2.5f - 0.5f, 0, -0.9f});
    Vec3 u1 = camera->WorldToScreenPoint({2.5f + 0.5f, 0, -0.9f});
    // Unlit means the material's colour reaches the screen unchanged on both faces, so the
    // tolerance is only two 8-bit steps.
    for (Vec3 p : {u0, u1})
        EXPECT_TRUE(Near(shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)),
                         Color(0.8f, 0.4f, 0.2f), 2.0f / 255));
}

TEST_F(RenderWindow, SeeThroughSpriteBlendsOverWhatIsBehind) {
    // A pure blue background gives the blend an exact expected value.
    camera->backgroundColor = Color(0, 0, 1);
    GameObject* go = GameObject::Create("Glass");
    go->transform.SetLocalScale({3, 3, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->color = Color(1, 1, 1, 0.5f);
    // Half of it covers an opaque red box behind it.
    Shape(MeshFactory::Box(), Color(1, 0, 0), {1.5f, 0, 3}, {3, 6, 1})->material->unlit = true;
    auto shot = Frame();
    // The box spans x from 0 to 3 behind the sprite. Seen from z = -10, x = -1 misses it and x =
    // 0.8 meets it. Half-transparent white over blue gives (0.5, 0.5, 1), and over red (1, 0.5,
    // 0.5).
    Vec3 overSky = camera->WorldToScreenPoint({-1, 0, 0});
    Vec3 overBox = camera->WorldToScreenPoint({0.8f, 0, 0});
    EXPECT_TRUE(Near(shot->GetPixel(int(overSky.x), int(overSky.y)), Color(0.5f, 0.5f, 1), 0.03f));
    EXPECT_TRUE(Near(shot->GetPixel(int(overBox.x), int(overBox.y)), Color(1, 0.5f, 0.5f), 0.03f));
}

TEST_F(RenderWindow, OverlayQuadsUsePixelsAndTexturesFromTheTopLeft) {
    // A 2 x 2 texture: red top left, green top right, blue bottom left, white bottom right.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureId tex = Draw2D::CreateTexture(2, 2, px, false);
    // The callback runs later, while Frame() draws, so it captures the texture id by value.
    int pass = Draw2D::AddOverlayPass(0, [tex] {
        Draw2D::Quad(Rect(0, 0, 40, 30), Color(1, 1, 0));
        Draw2D::Quad(Rect(100, 0, 100, 100), Color::White(), tex);
        Quad2D clipped;
        clipped.pixels = Rect(300, 100, 100, 100);
        clipped.clip = Rect(300, 100, 50, 100);  // keeps the left half
        clipped.color = Color(0, 1, 1);
        Draw2D::Quad(clipped);
    });
    auto shot = Frame();
    // Turns a row counted from the top into the capture's row counted from the bottom: yFromTop =
    // 5 reads row 270 - 1 - 5 = 264.
    auto at = [&](int x, int yFromTop) { return shot->GetPixel(x, kHeight - 1 - yFromTop); };
    EXPECT_TRUE(Near(at(5, 5), Color(1, 1, 0)));
    EXPECT_TRUE(Near(at(45, 5), kBackground));
    EXPECT_TRUE(Near(at(5, 35), kBackground));
    EXPECT_TRUE(Near(at(120, 20), Color(1, 0, 0))) << "top-left texel at the top left";
    EXPECT_TRUE(Near(at(180, 20), Color(0, 1, 0)));
    EXPECT_TRUE(Near(at(120, 80), Color(0, 0, 1)));
    EXPECT_TRUE(Near(at(180, 80), Color(1, 1, 1)));
    EXPECT_TRUE(Near(at(320, 150), Color(0, 1, 1)));
    // x = 380 is inside the quad, which runs from 300 to 400, but beyond the clip edge at 350.
    EXPECT_TRUE(Near(at(380, 150), kBackground)) << "clipped away";
    // The pass goes before the texture it draws with, so no frame can run the callback with a
    // deleted texture.
    Draw2D::RemoveOverlayPass(pass);
    Draw2D::DeleteTexture(tex);
}

TEST_F(RenderWindow, MeshTexturesKeepTheirTopUp) {
    auto tex = std::make_shared<Texture2D>(4, 4, Color(0, 1, 0));  // green bottom half
    for (int y = 2; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color(1, 0, 0));  // red top half
    // With smoothing off the red and green rows keep a hard border instead of blending into each
    // other.
    tex->smooth = false;
    MeshRenderer* quad = Shape(MeshFactory::Quad(), Color::White(), {0, 0, 0}, {4, 4, 1});
    quad->material->mainTexture = tex;
    quad->material->unlit = true;
    auto shot = Frame();
    // The quad is 4 high and spans y from -2 to 2, so these points fall in the middle of the red
    // half and of the green half.
    Vec3 top = camera->WorldToScreenPoint({0, 1, 0}), bottom = camera->WorldToScreenPoint({0, -1, 0});
    EXPECT_TRUE(Near(shot->GetPixel(int(top.x), int(top.y)), Color(1, 0, 0)));
    EXPECT_TRUE(Near(shot->GetPixel(int(bottom.x), int(bottom.y)), Color(0, 1, 0)));
}

TEST_F(RenderWindow, LineRibbonIsDrawnAcrossTheView) {
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-4, 1, 0}, {4, 1, 0}});
    // A width of 0.4 around y = 1 covers y from 0.8 to 1.2. The samples on the line must be
    // yellow, and the one at y = 1.5 must be background.
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = line->endColor = Color(1, 1, 0);
    auto shot = Frame();
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        Vec3 p = camera->WorldToScreenPoint({x, 1, 0});
        EXPECT_TRUE(Near(shot->GetPixel(int(p.x), int(p.y)), Color(1, 1, 0))) << x;
    }
    Vec3 off = camera->WorldToScreenPoint({0, 1.5f, 0});
    EXPECT_TRUE(Near(shot->GetPixel(int(off.x), int(off.y)), kBackground));
}

TEST_F(RenderWindow, FullscreenTogglesAndTheFrameFollowsTheDrawable) {
    ASSERT_FALSE(window->IsFullscreen());
    window->ToggleFullscreen();
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(Screen::fullScreen);
    auto shot = Frame();
    int w = 0, h = 0;
    // The full-screen size depends on the display, so the expected size is asked from the window
    // instead of being written down here.
    window->DrawableSize(w, h);
    EXPECT_EQ(shot->Width(), w);
    EXPECT_EQ(shot->Height(), h);
    EXPECT_EQ(Screen::width, w);
    window->ToggleFullscreen();
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_FALSE(Screen::fullScreen);
}

// RunWindowed opens its own window: this one runs without the fixture's.
TEST(RenderWindowMode, DemoScreenshotShowsTheShapes) {
    auto path = std::filesystem::temp_directory_path() / ("sw_demo_" + std::to_string(getpid()) + ".png");
    WindowOptions opts;
    opts.width = 640;
    opts.height = 360;
    opts.screenshotPath = path;
    opts.frames = 5;
    int systemsAdded = 0;
    // Counts the calls, because the hook must run exactly once per run and not once per frame.
    opts.addSystems = [&](Engine&) { ++systemsAdded; };
    ASSERT_EQ(RunWindowed(opts, BuildDemoScene), 0);
    EXPECT_EQ(systemsAdded, 1);
    int w = 0, h = 0, n = 0;
    uint8_t* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    Texture2D shot(w, h);
    // Copies the pixels so that the decoder's buffer can be freed at once. The size_t cast makes
    // the whole product size_t, not int.
    std::vector<uint8_t> rows(png, png + static_cast<size_t>(w) * h * 4);
    stbi_image_free(png);
    for (int y = 0; y < h; ++y)  // file rows run from the top
        for (int x = 0; x < w; ++x) {
            // Flips the rows, since Texture2D counts y from the bottom: with h = 360, y = 0 reads
            // file row 359.
            const uint8_t* p = &rows[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            shot.SetPixel(x, y, Color::FromBytes(p[0], p[1], p[2]));
        }
    std::filesystem::remove(path);
    const Color bg = Color::FromBytes(40, 44, 52);
    int covered = Count(shot, {0, 0, w, h}, [&](Color c) { return !Near(c, bg, 3.0f / 255); });
    // 640 x 360 / 8 is 28800 pixels that must differ from the background.
    EXPECT_GT(covered, w * h / 8) << "not blank";
    EXPECT_GT(Count(shot, {0, 0, w, h}, Reddish), 300);
    EXPECT_GT(Count(shot, {0, 0, w, h}, Greenish), 300);
    EXPECT_GT(Count(shot, {0, 0, w, h}, Bluish), 300);
}

}  // namespace
}  // namespace sw::test
