#pragma once
// Base of everything that draws in the world. Drawn when the component is enabled and its
// object is active; `material` is shared (see InstanceMaterial for a renderer's own copy).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"

namespace sw {

class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    std::shared_ptr<Material> material;
    bool castShadows = true;     // kept for game code; the renderer draws no shadows
    bool receiveShadows = true;  // likewise
    int sortingOrder = 0;        // lower draws first within its pass

    // This renderer's own material: on first use (or after `material` was replaced) a clone of
    // the shared one (a new white material when none), so changing it affects this renderer only.
    Material* InstanceMaterial();

    // Enabled, on an active object and not being destroyed.
    bool ShouldDraw() const;

    // Adds this renderer's draws to the frame (nothing when it has nothing to show).
    virtual void Collect(RenderQueue& queue) const = 0;

    // Every renderer that exists, in creation order.
    static const std::vector<Renderer*>& All();

  protected:
    // Shader inputs of a material (defaults for none); uploads its texture on first use.
    static SurfaceParams SurfaceOf(const Material* m);
    static TextureId TextureOf(const Material* m);

  private:
    std::shared_ptr<Material> instance_;
    size_t slot_ = 0;  // place in the list of all renderers
};

}  // namespace sw
