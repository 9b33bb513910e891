#pragma once
// A panel picture drawn in the stage's style (classic or modern).

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

struct Sprite;

class MaterialStartUI : public Component {
  public:
    std::shared_ptr<Sprite> Classic;
    std::shared_ptr<Sprite> Modern;
    Ref<GameObject> Setup;  // "BridgeSetup"

    void Start() override;
};

}  // namespace sw
