#pragma once
// Logs every joint break on its object.

#include "engine/core/Engine.h"

namespace sw {

class ReportBreak : public Component {
  public:
    void OnJointBreak(float breakForce) override;
};

}  // namespace sw
