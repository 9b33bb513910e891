/*
 * Holds the current backend in one shared pointer that does not own it; a destroyed backend clears
 * the pointer if it was current.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/TextureRegistry.h"

namespace sw {

namespace {
RenderBackend* g_current = nullptr;
}

RenderBackend::~RenderBackend() {
    if (g_current == this) g_current = nullptr;
}

RenderBackend* RenderBackend::Current() {
    return g_current;
}

void RenderBackend::SetCurrent(RenderBackend* backend) {
    g_current = backend;
    if (backend) TextureRegistry::UploadAll(*backend);
}

}  // namespace sw
