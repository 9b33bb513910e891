#pragma once
// Sound through OpenAL Soft's default device. The implementation lives in the .cpp, the only
// file of the engine that talks to OpenAL.
//
// OpenAL Soft reads its configuration (ALSOFT_DRIVERS and the like) once, on the first OpenAL
// call of the process: whoever wants its null output must set ALSOFT_DRIVERS=null before that.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace sw {

class OpenAlBackend {
public:
    // Opens the default device and a context on it. On failure returns nullptr and says why in
    // `whyNot`.
    static std::unique_ptr<AudioBackend> Open(std::string& whyNot);
    // True once this process has made its first OpenAL call (after which the drivers it uses
    // are fixed).
    static bool LibraryInitialised();
};

}  // namespace sw
