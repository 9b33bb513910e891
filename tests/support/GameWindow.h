#pragma once
// A real window with the game's engine drawing into it through OpenGL, for the tests that run
// the game under a virtual display: opened at a size, stepped a frame (1/60 s) at a time.

#include <memory>
#include <string>

#include "content/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace sw::test {

class GameWindow {
  public:
    ~GameWindow() { Close(); }

    // False with `error` when no window or no OpenGL drawing can be had.
    bool Open(int width, int height, std::string& error) {
        window_ = std::make_unique<Window>();
        WindowConfig cfg;
        cfg.width = width;
        cfg.height = height;
        cfg.vsync = false;
        cfg.resizable = false;
        if (!window_->Open(cfg, &error)) return false;
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem<InputSystem>();
        AddGameSystems(*engine_, true);
        if (engine_->AddSystem<RenderSystem>(Backend::OpenGL)->Kind() != Backend::OpenGL) {
            error = "the window draws without OpenGL";
            return false;
        }
        return true;
    }
    void Close() {
        engine_.reset();
        window_.reset();
    }

    void Frame() {
        window_->PumpEvents();
        engine_->Frame(1.0f / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `done` holds (true) or `most` frames have passed (false).
    template <class Pred>
    bool FramesUntil(Pred done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

  private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sw::test
