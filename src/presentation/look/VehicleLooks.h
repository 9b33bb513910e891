#pragma once
// How the traffic looks: bodies made from side outlines extruded into the scene (so a car reads
// as a car from the stage's side view), turning wheels with spokes, lights that glow at night,
// the trailer, the start pad and the road on the banks; and models for the train and the ship
// for their mechanics to carry. Only looks: no colliders, no bodies.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace sw {
class WheelCollider;
}

namespace sw::look {

enum class VehicleKind { Car, Van, Truck, Tractor, Locomotive };

// Paints a vehicle on its root (which sits at the middle of the body; +x is forward). `colorSeed`
// picks the paint, so two cars of a stage differ (0: red). Returns the holder of the body's parts.
GameObject* PaintVehicle(GameObject* root, VehicleKind kind, uint32_t colorSeed);
// Paints a semi-trailer of this length on its root (the coupling end is +x); returns the holder.
GameObject* PaintTrailer(GameObject* trailer, float length);
// Paints a train's carriage (the `index`th behind the locomotive) with its coupler reaching
// `couplingGap` ahead; returns the holder.
GameObject* PaintWagon(GameObject* wagon, float length, int index, float couplingGap);

// Lets a vehicle's painted body ride on its wheels: a waiting vehicle's springs are unloaded
// (its wheels hang), so its body is drawn as low as it will sit once it is freed and settles;
// from then on the body follows the springs. Only the drawing moves, never the vehicle.
class SprungBody : public Component {
  public:
    GameObject* body = nullptr;  // the holder PaintVehicle returned
    std::vector<WheelCollider*> wheels;
    float restWheelY = 0;  // local height of a wheel's centre with its spring unloaded
    float sag = 0;         // how far the springs give under the vehicle's weight

    void LateUpdate() override;
    float Offset() const { return offset_; }

  private:
    float offset_ = 0;
};
// A visible wheel: tyre, rim and spokes about the local z axis (its object turns as the wheel).
void PaintWheel(GameObject* view, float radius);
// The pad a vehicle waits on: a stretch of road with a start line, top at groundPoint.
GameObject* StartPad(const std::string& name, Transform* parent, Vec3 groundPoint, float length);

// For the ship: a model only, sized by the caller's body.
// A ship seen from the stage: `width` across the gap, `height` from keel to masthead (centred on
// its root), its length along the local z axis (the way it sails, bow at +z).
GameObject* ShipModel(const std::string& name, Transform* parent, float width, float height, float length);

// True when the loaded stage's look is a night one (lamps and lights glow).
bool NightLook();

}  // namespace sw::look
