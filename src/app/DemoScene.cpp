/*
 * Creates a fixed set of objects in code: camera and light first, then solid shapes through one
 * shared helper, then the line, the pane and the panel. Nothing is handed back to the caller.
 * After building, the movement and the overlay come from two small components, through their
 * Update, OnEnable and OnDisable methods.
 */
#include "app/DemoScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

namespace {

class Spin : public Component {
  public:
    float degreesPerSecond = 30;
    void Update() override {
        // Scaling by the frame's length keeps the turn rate the same at any frame rate: 30 degrees
        // per second over a 0.02 s frame is 0.6 degrees.
        transform->SetRotation(Quat::AngleAxis(degreesPerSecond * Time::deltaTime, {0.3f, 1, 0.2f}) *
                               transform->Rotation());
    }
};

// A corner panel drawn through the overlay, so the 2D path is visible too.
class DemoPanel : public Component {
  public:
    void OnEnable() override {
        // The returned handle is kept so that OnDisable takes away this very pass. The lambda
        // captures nothing, so it does not depend on the component's own state.
        pass_ = Draw2D::AddOverlayPass(0, [] {
            // The dark backing comes first so that the two bars are drawn over it.
            Draw2D::Quad(Rect(16, 16, 220, 56), Color(0.1f, 0.1f, 0.12f, 0.75f));
            Draw2D::Quad(Rect(28, 28, 60, 32), Color(0.95f, 0.75f, 0.2f, 1));
            Draw2D::Quad(Rect(100, 28, 124, 32), Color(0.3f, 0.7f, 0.95f, 1));
        });
    }
    void OnDisable() override { Draw2D::RemoveOverlayPass(pass_); }

  private:
    int pass_ = 0;
};

GameObject* Shape(const char* name, std::shared_ptr<Mesh> mesh, Color color, Vec3 position,
                  Vec3 scale = Vec3::One()) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(position);
    go->transform.SetLocalScale(scale);
    go->AddComponent<MeshFilter>(std::move(mesh));
    // Each call makes a material of its own, so changing one shape's colour leaves the others
    // alone.
    auto m = std::make_shared<Material>(color);
    m->SetColor("_SpecColor", Color(0.4f, 0.4f, 0.4f));
    go->AddComponent<MeshRenderer>(m);
    return go;
}

}  // namespace

void BuildDemoScene(Engine& /*engine*/) {
    // Held until the function returns, so it spans every object and component made below.
    ConstructionScope scope;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 1.2f, -8});
    cam->transform.SetEulerAngles({8, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(40, 44, 52);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform.SetEulerAngles({40, 30, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1, 0.96f, 0.88f);
    RenderSettings::ambientLight = Color(0.3f, 0.32f, 0.38f);

    Shape("Ground", MeshFactory::Box(), Color(0.55f, 0.55f, 0.5f), {0, -1.5f, 0}, {12, 0.4f, 3});
    Shape("Red Box", MeshFactory::Box(), Color(0.85f, 0.15f, 0.12f), {-3.5f, 0, 0}, {1.5f, 1.5f, 1.5f});
    Shape("Green Cylinder", MeshFactory::Cylinder(32), Color(0.2f, 0.75f, 0.25f), {0, 0, 0},
          {1.2f, 0.8f, 1.2f});
    Shape("Blue Sphere", MeshFactory::Sphere(20, 32), Color(0.15f, 0.35f, 0.9f), {3.5f, 0, 0},
          {1.8f, 1.8f, 1.8f});
    // The one shape whose object is needed again, to give it its turning component.
    GameObject* turning = Shape("Turning Box", MeshFactory::Box(), Color(0.95f, 0.7f, 0.15f), {0, 2.6f, 0});
    turning->AddComponent<Spin>();

    GameObject* line = GameObject::Create("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->SetPositions({{-5, 3.5f, 0}, {-2.5f, 4.2f, 0}, {0, 3.6f, 0}, {2.5f, 4.2f, 0}, {5, 3.5f, 0}});
    lr->startWidth = 0.08f;
    lr->endWidth = 0.2f;
    lr->startColor = Color(1, 1, 1);
    lr->endColor = Color(1, 0.85f, 0.2f);

    GameObject* glass = GameObject::Create("Glass");
    // At z -1.5 the pane stands between the camera at z -8 and the shapes at z 0, so there is
    // something to see through it.
    glass->transform.SetPosition({2.2f, 0.2f, -1.5f});
    glass->transform.SetLocalScale({2, 2, 1});
    auto* sr = glass->AddComponent<SpriteRenderer>();
    sr->color = Color(0.6f, 0.9f, 1.0f, 0.45f);

    GameObject* panel = GameObject::Create("Overlay Panel");
    panel->AddComponent<DemoPanel>();
}

}  // namespace sw
