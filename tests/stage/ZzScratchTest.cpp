/*
 * Prints what the cross beam of a newly drawn beam touches, and which beams exist afterwards, on
 * stage "1C" with its hint bridge set to 28 beams. Attach looks for the newest beam on each update
 * and puts a Spy2 on its cross beam, which then reports trigger contacts. The test has no
 * expectations of its own; its result is the printed text.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "StageKit.h"
#include "engine/physics/Collider2D.h"
using namespace sw;
struct Spy2 : Component {
    // Hands over to the stay handler so that both events print the same details, with the first
    // contact marked by "enter:".
    void OnTriggerEnter2D(Collider2D* o) override { printf("enter: "); OnTriggerStay2D(o); }
    void OnTriggerStay2D(Collider2D* o) override {
        
        Vec3 p = o->transform->Position();
        bool same = o->transform->Parent() == transform->Parent();
        printf("[same=%d enabled=%d] ", same, o->Enabled());
        printf("probe meets %s (%s) at (%.2f,%.2f) parent %s\n", o->gameObject->name.c_str(), o->gameObject->tag.c_str(), p.x, p.y,
               o->transform->Parent() && o->transform->Parent()->Parent() ? o->transform->Parent()->Parent()->gameObject->name.c_str() : "-");
    }
};
struct Attach : Component {
    void Update() override {
        auto* s = FindObjectOfType<BridgeSetup>();
        auto beams = s->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true);
        if (beams.empty()) return;
        BridgeBeam* b = beams.back();
        // The check for an existing Spy2 keeps later updates from adding another to the same cross
        // beam, which would print each contact twice.
        if (b->BeamState == 0 && b->CrossBeam && !b->CrossBeam->GetComponent<Spy2>()) b->CrossBeam->AddComponent<Spy2>();
    }
};
TEST(Scratch, Refusal) {
    std::string err;
    auto st = LoadStage("1C", err);
    test::StageHarness h(*st);
    BridgePlan plan = st->hintBridge;
    plan.beams.resize(28);
    h.Build(plan);
    // Created after Build, so the frames that build the plan run without the spy and its output
    // begins with the last beams.
    GameObject::Create("Spy")->AddComponent<Attach>();
    printf("--- last\n");
    h.DrawBeam("steel1", {4, 0}, {4, 1});
    printf("count %d\n", h.BeamCount());
    for (auto* b : h.setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true)) {
        Vec3 a = b->pointStart->transform.Position(), e = b->pointEnd->transform.Position();
        printf("beam (%.1f,%.1f)-(%.1f,%.1f)\n", a.x, a.y, e.x, e.y);
    }
}
