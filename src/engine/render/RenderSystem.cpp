/*
 * Turns the live scene into a RenderQueue, passes it to the backend and keeps counters of what was
 * drawn. The code expects OnFrameBegin, OnRender and OnFrameEnd in that order: the first empties
 * the Draw2D queue, the second fills queue_ and overlay_ and draws them, the third saves
 * screenshots and presents. frameDrawn_ links the last two, so a skipped frame is neither captured
 * nor shown.
 */
#include "engine/render/RenderSystem.h"

#include <string>

#include "engine/core/FramePacing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GLBackend.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"

namespace sw {

namespace {
RenderSystem* g_current = nullptr;
}

RenderSystem::RenderSystem(Backend kind) : kind_(kind) {
    if (kind == Backend::OpenGL) {
        // The swap callback keeps a bare Window pointer, so the window must stay alive for as long
        // as the backend may present.
        Window* w = Window::Current();
        std::string error;
        if (!w)
            error = "no window is open";
        else
            backend_ = CreateGLBackend([w] { w->SwapBuffers(); }, error);
        if (!backend_) {
            Log::Error("Rendering falls back to the null backend: " + error);
            kind_ = Backend::Null;
        }
    }
    // Reached for a requested null backend and after a failed OpenGL start alike, so backend_ is
    // non-null from here on and the other methods use it unchecked.
    if (!backend_) backend_ = std::make_unique<NullBackend>();
    RenderBackend::SetCurrent(backend_.get());
    g_current = this;
}

RenderSystem::~RenderSystem() {
    // Each global is cleared only if it still points here, so destroying an old system leaves a
    // newer one registered.
    if (RenderBackend::Current() == backend_.get()) RenderBackend::SetCurrent(nullptr);
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return g_current;
}

void RenderSystem::OnFrameBegin() {
    // The queue stays readable after a frame (tests); a new frame starts empty.
    Draw2D::ClearQueue();
}

void RenderSystem::BuildQueue() {
    queue_.Clear();
    Camera* cam = Camera::Main();
    CameraState& cs = queue_.camera;
    if (cam) {
        cs.view = cam->WorldToCameraMatrix();
        cs.projection = cam->ProjectionMatrix();
        cs.viewProjection = cs.projection * cs.view;
        cs.position = cam->transform->Position();
        cs.forward = cam->transform->Forward();
        cs.orthographic = cam->orthographic;
        cs.background = cam->backgroundColor;
    } else {
        cs = CameraState{};
    }
    LightState& ls = queue_.light;
    // Starting from the defaults drops last frame's light, so a scene without one keeps just the
    // ambient colour.
    ls = LightState{};
    ls.ambient = RenderSettings::ambientLight;
    if (Light* light = Light::Main()) {
        // The queue stores the direction to the light, not the way it shines: a light pointing
        // down (0, -1, 0) gives (0, 1, 0). Intensity is multiplied into the colour, so a channel
        // can pass 1: 0.8 at intensity 2 gives 1.6.
        ls.towardLight = -light->transform->Forward().Normalized();
        Color c = light->color;
        ls.color = {c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, 1};
    }
    FogState& fs = queue_.fog;
    fs.on = RenderSettings::fog;
    fs.color = RenderSettings::fogColor;
    fs.start = RenderSettings::fogStartDistance;
    fs.end = RenderSettings::fogEndDistance;
    const SkySettings& sky = RenderSettings::sky;
    SkyState& ss = queue_.sky;
    ss.on = sky.enabled && cam;
    ss.top = sky.top;
    ss.horizon = sky.horizon;
    ss.bottom = sky.bottom;
    ss.glow = sky.glow;
    ss.sunDirection = sky.sunDirection.Normalized();
    ss.glowTightness = sky.glowTightness;
    if (!cam) return;  // nothing to see the scene through: only the overlay is drawn
    for (Renderer* r : Renderer::All())
        if (r->ShouldDraw()) r->Collect(queue_);
    queue_.Finish();
}

void RenderSystem::OnRender() {
    if (kind_ == Backend::OpenGL)
        if (Window* w = Window::Current()) {
            int dw = 0, dh = 0;
            w->DrawableSize(dw, dh);
            // A zero drawable size is ignored, so Screen keeps its last usable size for the passes
            // below.
            if (dw > 0 && dh > 0) {
                Screen::width = dw;
                Screen::height = dh;
            }
        }
    BuildQueue();
    // The overlay passes also carry the immediate-mode interface's input, so they run on
    // frames that are not drawn too; only the drawing waits for the render interval. A frame
    // with a screenshot asked for is always drawn.
    const bool draw = FramePacing::WillRenderThisFrame() || ScreenCapture::PendingCount() > 0;
    if (draw) {
        backend_->BeginFrame(Screen::width, Screen::height, queue_.camera.background);
        backend_->DrawScene(queue_);
    }
    Draw2D::RunOverlayPasses();
    overlay_.Build(Draw2D::Queue());
    // The overlay batch is rebuilt even when nothing is drawn, but the other counters keep the
    // values of the last drawn frame.
    if (!draw) {
        stats_.framesSkipped++;
        return;
    }
    backend_->DrawOverlay(overlay_, Screen::width, Screen::height);
    backend_->EndFrame();
    frameDrawn_ = true;

    stats_.frames++;
    stats_.drawCalls = backend_->DrawCalls();
    stats_.opaqueItems = stats_.transparentItems = 0;
    const Renderer* last = nullptr;
    int renderers = 0;
    for (const RenderItem& it : queue_.Items()) {
        (it.transparent ? stats_.transparentItems : stats_.opaqueItems)++;
        if (it.renderer != last) ++renderers;
        last = it.renderer;
    }
    stats_.renderersDrawn = renderers;
    stats_.overlayQuads = overlay_.QuadCount();
    stats_.overlayDraws = static_cast<int>(overlay_.Draws().size());
}

void RenderSystem::SaveScreenshots() {
    // TakePending empties the list first, so a screenshot that fails is logged and not tried
    // again.
    for (const auto& path : ScreenCapture::TakePending()) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (!backend_->ReadPixels(w, h, rgba)) {
            Log::Error("Screenshot " + path.string() + " not saved: no frame was drawn");
            continue;
        }
        // This texture is never applied, so it gets no texture id and nothing is uploaded; it
        // serves only to encode the PNG.
        Texture2D tex(w, h);
        tex.SetRawPixels(std::move(rgba));
        std::string error;
        if (tex.SavePNG(path, &error))
            Log::Write("Screenshot saved: " + path.string());
        else
            Log::Error("Screenshot " + path.string() + " not saved: " + error);
    }
}

void RenderSystem::OnFrameEnd() {
    if (!frameDrawn_) return;
    // Pixels are read before Present because a buffer swap leaves the OpenGL back buffer
    // undefined.
    SaveScreenshots();
    backend_->Present();
    frameDrawn_ = false;
}

std::vector<const Renderer*> RenderSystem::DrawOrder() const {
    std::vector<const Renderer*> out;
    for (const RenderItem& it : queue_.Items()) out.push_back(it.renderer);
    return out;
}

}  // namespace sw
