/*
 * Places an axle from the poses of its two wheel colliders. Awake creates a helper object at the
 * axle's starting position and measures the wheel distance. LateUpdate then reads both wheels in
 * the helper's space, sets the axle's height and tilt from them, and turns the visible wheels.
 */
#include "vehicles/Axle.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"

namespace sw {

Vec3 Axle::WheelPosition(WheelCollider* w) {
    Vec3 pos;
    Quat rot;
    w->GetWorldPose(pos, rot);
    return pos;
}

// A higher left wheel gives a negative angle: heights 0.1 and 0, distance 1.5 and gain 45 give -3
// degrees. Zero distance returns 0 to avoid the division.
float Axle::TiltDegrees(float leftY, float rightY, float distance, float gain) {
    if (distance == 0) return 0;
    const float s = leftY > rightY ? -1.0f : 1.0f;
    return s * gain * std::fabs(leftY - rightY) / distance;
}

void Axle::Awake() {
    // The helper hangs under the parent, not the axle, so moving the axle does not shift the frame
    // its wheels are measured in.
    GameObject* helper = GameObject::Create("AxleTransformHelper", transform->Parent());
    helper->transform.SetPosition(transform->Position());
    TransformHelper = helper;
    if (LeftWheelCollider) LeftWheelPosition = WheelPosition(LeftWheelCollider);
    if (RightWheelCollider) RightWheelPosition = WheelPosition(RightWheelCollider);
    Distance = Vec3::Distance(LeftWheelPosition, RightWheelPosition);
}

void Axle::LateUpdate() {
    if (!TransformHelper || !LeftWheelCollider || !RightWheelCollider) return;
    const Transform& helper = TransformHelper->transform;
    LeftWheelPosition = helper.InverseTransformPoint(WheelPosition(LeftWheelCollider));
    RightWheelPosition = helper.InverseTransformPoint(WheelPosition(RightWheelCollider));
    const Vec3 l = LeftWheelPosition, r = RightWheelPosition;
    transform->SetLocalPosition(helper.LocalPosition() + Vec3{0, (l.y + r.y) / 2, 0});
    transform->SetLocalRotation(Quat::AngleAxis(TiltDegrees(l.y, r.y, Distance, AngleMiltiplier), Vec3::Forward()));
    const std::pair<GameObject*, WheelCollider*> wheels[] = {{LeftWheelView, LeftWheelCollider},
                                                             {RightWheelView, RightWheelCollider}};
    for (auto [view, wheel] : wheels) {
        if (!view) continue;
        // One revolution per minute is 6 degrees per second: 100 rpm over 0.02 s turns the wheel
        // 12 degrees.
        const float spin = wheel->Rpm() * 6 * Time::deltaTime;
        view->transform.SetLocalRotation(view->transform.LocalRotation() * Quat::AngleAxis(spin, Vec3::Right()));
    }
}

}  // namespace sw
