#pragma once
// The running application as the game sees it: a request to quit, which the window's frame
// loop honours at the end of the frame (headless runs have no loop to end).

namespace sw {

class Application {
  public:
    static void Quit() { quit_ = true; }
    static bool QuitRequested() { return quit_; }
    static void ResetQuit() { quit_ = false; }

  private:
    static inline bool quit_ = false;
};

}  // namespace sw
