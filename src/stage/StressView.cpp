/*
 * Reads the records of Force_Monitor in each LateUpdate, decides whether beams are painted and
 * whether a first break is marked, and sets colours and ring to match. Paint overwrites material
 * colours and files the earlier ones in painted_; RestoreAll writes them back and empties the map,
 * so leaving the painted state has to go through it. StressPalette turns a signed share of the
 * limit into a colour.
 */
#include "stage/StressView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Templates.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "simulation/Force_Monitor.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace StressPalette {

int Current() {
    const int p = PlayerPrefs::GetInt(kKey, kStandard);
    return p == kColourBlind ? kColourBlind : kStandard;
}

void Set(int palette) {
    PlayerPrefs::SetInt(kKey, palette == kColourBlind ? kColourBlind : kStandard);
}

Color Of(float share, int palette) {
    const Color rest{0.80f, 0.80f, 0.78f, 1};
    const bool cb = palette == kColourBlind;
    // Okabe and Ito's vermilion and blue where colour blindness is allowed for.
    const Color pull = cb ? Color{0.84f, 0.37f, 0.0f, 1} : Color{0.86f, 0.08f, 0.08f, 1};
    const Color push = cb ? Color{0.0f, 0.45f, 0.70f, 1} : Color{0.10f, 0.62f, 0.18f, 1};
    const Color full = share >= 0 ? pull : push;
    // A share that is NaN or infinite is drawn as no load, since clamping cannot be relied on for
    // NaN.
    const float a = std::isfinite(share) ? std::fabs(share) : 0;
    // A light load already shows; past the limit the hue darkens.
    const float t = std::sqrt(std::clamp(a, 0.0f, 1.0f));
    // A share of 0.25 gives t = 0.5, halfway from rest to full: in the standard palette about
    // (0.83, 0.44, 0.43).
    Color c{rest.r + (full.r - rest.r) * t, rest.g + (full.g - rest.g) * t, rest.b + (full.b - rest.b) * t,
            1};
    // Tests a, not t, because t stops at 1 and cannot tell a full load from an overload.
    if (a > 1) c = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1};
    return c;
}

}  // namespace StressPalette

void StressView::Start() {
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
    if (!marker) {
        marker = GameObject::Create("FirstBreakMarker", &gameObject->transform);
        Templates::Ball("Ring", &marker->transform, {0, 0, -0.6f}, 0.7f, StressPalette::kBreakMark);
        marker->SetActive(false);
    }
}

bool StressView::Marking() const {
    return marker && marker->ActiveSelf();
}

void StressView::Paint(BridgeBeam* beam, Color c) {
    GameObject* ends[2] = {beam->StartObj, beam->EndObj};
    std::vector<Renderer*> parts = beam->gameObject->GetComponentsInChildren<Renderer>(false);
    // The end nodes are shared with other beams: they keep their own look.
    std::erase_if(parts, [&](Renderer* r) {
        // Climbs from the renderer's own object to the root; meeting either end on the way means
        // the part belongs to a node.
        for (Transform* t = &r->gameObject->transform; t; t = t->Parent())
            if ((ends[0] && t == &ends[0]->transform) || (ends[1] && t == &ends[1]->transform)) return true;
        return false;
    });
    // A deck's solid slab hangs on its end node but is the beam's own.
    if (GameObject* solid = beam->cosmetic3d)
        for (Renderer* r : solid->GetComponentsInChildren<Renderer>(false)) parts.push_back(r);
    for (Renderer* r : parts) {
        Material* m = r->InstanceMaterial();
        auto it = painted_.find(r);
        // Only the first paint stores the colour. On later frames the material already holds a
        // painted one, and storing that would lose the original. An entry whose renderer has gone
        // is replaced, as a new renderer can turn up at the same address.
        if (it == painted_.end() || !it->second.renderer) painted_[r] = Painted{r, m->color};
        m->color = c;
    }
}

void StressView::RestoreAll() {
    for (auto& [raw, p] : painted_)
        if (Renderer* r = p.renderer) r->InstanceMaterial()->color = p.before;
    painted_.clear();
}

void StressView::LateUpdate() {
    Force_Monitor* monitor = Force_Monitor::OfScene();
    const bool inRun = setup && setup->OnOff2;
    const bool on = inRun && setup->Color && monitor;
    // Has to come before any painting below, so that a broken beam blinking on its own starts from
    // its own colours.
    if (painting_ && !on) RestoreAll();
    painting_ = on;
    const Force_Monitor::BreakRecord* first =
        monitor && monitor->HasRun() && monitor->FirstBreak().happened ? &monitor->FirstBreak() : nullptr;
    const int palette = StressPalette::Current();
    // The first broken beam blinks in the mark's colour, over the stress colours when they show.
    const bool blinkOn = std::fmod(Time::unscaledTime, 0.8) < 0.5;
    if (on) {
        for (const Force_Monitor::BeamRecord& r : monitor->Beams()) {
            BridgeBeam* beam = r.beam;
            if (!beam) continue;
            const bool isFirst = first && first->beam.get() == beam;
            // The mark shows for 0.5 of every 0.8 seconds; in the other 0.3 the beam shows its
            // stress colour.
            const Color c =
                isFirst && blinkOn ? StressPalette::kBreakMark : StressPalette::Of(r.share, palette);
            Paint(beam, c);
        }
    } else if (first) {
        // With the stress colours off, the beam alternates between the mark and its own look.
        // RestoreAll also empties painted_, so the next blink stores the colours afresh.
        if (BridgeBeam* beam = first->beam) {
            if (blinkOn)
                Paint(beam, StressPalette::kBreakMark);
            else
                RestoreAll();
        }
    } else if (!painted_.empty()) {
        RestoreAll();
    }
    if (marker) {
        marker->SetActive(first != nullptr);
        if (first) {
            // In the run the ring follows the broken end; back in building it sits on the node.
            Vec3 at{first->node.x, first->node.y, 0};
            if (inRun) {
                // The recorded place serves as a fallback when the beam or its end object no
                // longer exists.
                at = first->where;
                if (BridgeBeam* beam = first->beam)
                    if (GameObject* end = first->atStart ? beam->StartObj.get() : beam->EndObj.get())
                        at = end->transform.Position();
            }
            marker->transform.SetPosition(at);
            // Swings between 0.75 and 1.25 on unscaled time, so the ring keeps pulsing when game
            // time is slowed or stopped.
            const float pulse = 1 + 0.25f * static_cast<float>(std::sin(Time::unscaledTime * 6));
            marker->transform.SetLocalScale({pulse, pulse, pulse});
        }
    }
}

}  // namespace sw
