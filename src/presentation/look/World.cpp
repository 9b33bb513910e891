/*
 * Builds the scene around a stage from its layout and theme: ground, backdrop, sky, weather,
 * water, draft grid and roads. BuildWorld is the way in; it wraps the terrain heights in a
 * Profile, finds the gap in them, and hands both to the builders, which gather shapes in
 * MeshBuilders and turn them into objects. One scenery builder is chosen by theme. Draw order is
 * assigned after the parts exist, so ground, scenery and stage layer correctly. Placement comes
 * from hashes and noise keyed by the theme's seed rather than from running random state.
 */
#include "presentation/look/World.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "presentation/look/BridgeLooks.h"
#include "presentation/look/Effects.h"
#include "presentation/look/LookKit.h"
#include "presentation/look/MeshBuilder.h"
#include "presentation/look/Noise.h"
#include "presentation/look/Textures.h"
#include "presentation/look/Water.h"
#include "presentation/look/WorldLook.h"

namespace sw::look {

namespace {

constexpr float kReach = 150;  // how far the ground and scenery run to either side

// Makes a fresh material on each call, so callers may alter the result without touching another
// part. Transparency follows from the colour: any alpha below 1 switches it on.
std::shared_ptr<Material> Mat(Color c, std::shared_ptr<Texture2D> tex = nullptr, bool lit = true,
                              Vec2 tiling = {1, 1}) {
    auto m = std::make_shared<Material>(c);
    m->mainTexture = std::move(tex);
    m->mainTextureScale = tiling;
    m->unlit = !lit;
    m->transparent = c.a < 1;
    return m;
}

GameObject* MeshObject(const std::string& name, Transform* parent, const MeshBuilder& b,
                       std::shared_ptr<Material> m) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>(b.Build());
    go->AddComponent<MeshRenderer>(std::move(m));
    return go;
}

// The textures of a theme, made only where a window draws them.
std::shared_ptr<Texture2D> IfDetailed(std::shared_ptr<Texture2D> (*make)(const Theme&), const Theme& t) {
    return Detailed() ? make(t) : nullptr;
}

// The terrain's heights with the mapping from column to x. The columns are centred on x = 0 by
// half the count, so 10 columns with a spacing of 1 run from -5 to 4. ProfileHeight and
// WaterSurface::Build use the same mapping, and the three have to agree.
struct Profile {
    std::vector<float> heights;
    Vec3 sep;
    float half = 0;
    float X(int i) const { return (static_cast<float>(i) - half) * sep.x; }
    float At(float x) const { return ProfileHeight(heights, sep, x); }
    float Lowest() const { return heights.empty() ? 0 : *std::min_element(heights.begin(), heights.end()); }
    float Highest() const { return heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end()); }
    // The banks' height: most columns of a stage are bank.
    float Bank() const {
        if (heights.empty()) return 0;
        // The median, taken from a copy because nth_element reorders its input. Heights 0, 0, -5,
        // -5, 0 sort to -5, -5, 0, 0, 0 and the middle one gives 0, whereas an average would be
        // dragged down by the gap.
        std::vector<float> h = heights;
        std::nth_element(h.begin(), h.begin() + h.size() / 2, h.end());
        return h[h.size() / 2];
    }
};

// Columns of the drawn ground: the terrain's own, then wider steps out to the sides, each with
// its column number (so texture coordinates keep the terrain's own layout).
void Columns(const Profile& p, std::vector<float>& xs, std::vector<float>& hs, std::vector<float>& cols) {
    // Needs at least one height, as it reads the first and last. The three lists grow together
    // from left to right, and BuildGround relies on that order when it joins neighbours.
    const int n = static_cast<int>(p.heights.size());
    const float step = std::max(p.sep.x, 0.05f);
    // Side columns are about 2 units apart but always a whole number of terrain columns: a spacing
    // of 0.5 gives a stride of 4, starting at column -300 and ending at -4. They repeat the edge
    // height, so the land runs on level.
    for (float c = -std::ceil(kReach / step); c < 0; c += std::max(1.0f, std::floor(2 / step))) {
        xs.push_back(p.X(0) + c * step);
        hs.push_back(p.heights.front());
        cols.push_back(c);
    }
    for (int i = 0; i < n; ++i) {
        xs.push_back(p.X(i));
        hs.push_back(p.heights[i]);
        cols.push_back(static_cast<float>(i));
    }
    const float last = static_cast<float>(n - 1);
    // Starts one stride past the last column and goes on until kReach beyond it; the x is still
    // counted from column 0, as for the terrain's own columns.
    for (float c = last + std::max(1.0f, std::floor(2 / step)); p.X(0) + c * step <= kReach + p.X(n - 1);
         c += std::max(1.0f, std::floor(2 / step))) {
        xs.push_back(p.X(0) + c * step);
        hs.push_back(p.heights.back());
        cols.push_back(c);
    }
}

// ------------------------------------------------------------------ ground

// Where props may stand: on level ground beside the gap, never in it.
struct Ground {
    // Borrowed, not owned: the Profile must outlive the Ground. BuildWorld keeps both as locals
    // while the builders run.
    const Profile* p;
    float gapMin, gapMax;  // the span where the ground dips below its banks
    bool Free(float x) const { return x < gapMin - 2.5f || x > gapMax + 2.5f; }
};

// Takes the first and last column more than 0.5 below the bank height. Two dips with a bank
// between them therefore count as one gap, and no props stand on the part between.
Ground FindGap(const Profile& p) {
    Ground g{&p, 1e9f, -1e9f};
    const float bank = p.Bank();
    for (size_t i = 0; i < p.heights.size(); ++i)
        if (p.heights[i] < bank - 0.5f) {
            g.gapMin = std::min(g.gapMin, p.X(static_cast<int>(i)));
            g.gapMax = std::max(g.gapMax, p.X(static_cast<int>(i)));
        }
    // Without a dip the limits are still inverted (1e9 and -1e9), so both become 0. Free then
    // keeps props out of a strip 2.5 to either side of x = 0.
    if (g.gapMin > g.gapMax) g.gapMin = g.gapMax = 0;
    return g;
}

// Draw order of the world's parts: the ground that hides what is behind it, the scenery, then
// the ground's front strip (which hides nothing drawn after it), then the stage.
constexpr int kSceneryOrder = -200;
constexpr int kGroundBehindOrder = -220;  // first: whatever lies behind the ground is never shaded
constexpr int kFaceOrder = -220;
constexpr int kGroundOrder = -100;

// Overwrites the order of every renderer found below the object, so it has to run after the
// children are created, and anything that needs another order must be parented elsewhere or set
// later.
void SetOrder(GameObject* go, int order) {
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) r->sortingOrder = order;
}

// Depths of the rows of the drawn ground's top; behind the stage the gap opens out a little
// with distance, so the valley reads as land rather than a trench.
float kRows[] = {kGroundFront, kGroundFace, 3.0f, 6.0f, 10.0f, 16.0f};
float Widen(float z) {
    return GroundWiden(z);
}

// Draws the ground as a front face plus a top of several rows, sorted by kind into separate
// meshes. The pieces of the top's front strip are left at the default draw order, which BuildWorld
// then replaces.
void BuildGround(const Profile& p, const Theme& t, float groundFront, float groundBack, Transform* root) {
    // The front depth is written into the shared row table, so this must come before the rows are
    // counted and walked below.
    kRows[0] = groundFront;
    std::vector<float> xs, hs, cols;
    Columns(p, xs, hs, cols);
    const float sy = p.sep.y;  // negative: the strip's depth below the ground line
    const Ground g = FindGap(p);
    const float mid = 0.5f * (g.gapMin + g.gapMax);

    // The cut face, in the terrain's texture coordinates (u = column / 2, v from 0.96 at the
    // ground line to 0 at the strip's foot), then the deep earth below it down out of sight.
    MeshBuilder face;
    const Vec3 toward{0, 0, -1};
    // Each pair of neighbouring columns gives two quads: the terrain's own strip, and the earth
    // from its foot down to y = -80.
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        Vec3 a{xs[i], hs[i], kGroundFace}, b{xs[i + 1], hs[i + 1], kGroundFace};
        Vec3 a2{xs[i], hs[i] + sy, kGroundFace}, b2{xs[i + 1], hs[i + 1] + sy, kGroundFace};
        float ua = 0.5f * cols[i], ub = 0.5f * cols[i + 1];
        face.Quad(a2, b2, b, a, toward, {ua, 0}, {ub, 0}, {ub, 0.96f}, {ua, 0.96f});
        Vec3 a3{xs[i], -80, kGroundFace}, b3{xs[i + 1], -80, kGroundFace};
        // Keeps the texture's scale going below the strip, where 0.96 of v covers the depth -sy.
        // With a height of 0 and sy of -10, the foot is at -10 and 70 units remain, so v runs on
        // from 0 to -6.72. The floor of 1 avoids dividing by a flat strip.
        float deepA = (hs[i] + sy + 80) / std::max(-sy, 1.0f) * 0.96f;
        float deepB = (hs[i + 1] + sy + 80) / std::max(-sy, 1.0f) * 0.96f;
        face.Quad(a3, b3, b2, a2, toward, {ua, -deepA}, {ub, -deepB}, {ub, 0}, {ua, 0});
    }
    auto faceTex = IfDetailed(GroundFaceTexture, t);
    // A textured face is tinted white so that the texture shows its own colours; without a texture
    // the theme's flat colour stands in. The other ground and scenery materials follow the same
    // pattern.
    auto faceMat = Mat(faceTex ? Color::White() : t.earth, faceTex, true, {0.25f, 1});
    SetOrder(MeshObject("GroundFace", root, face, faceMat), kFaceOrder);

    // The top, from the front face back to the scenery: walked-on surface where it is level,
    // the gap's floor below the banks, rock where its walls are steep. uv by world position.
    // The strip nearest the front is drawn like the face (it lies under the stage's own plane,
    // where the traffic stands); the rows behind hide what is behind them as usual.
    enum Kind { Surface, Floor, Rock };
    MeshBuilder parts[2][3];
    const float high = p.Bank();
    int rows = 0;
    for (float z : kRows)
        if (z <= groundBack + 1e-3f) ++rows;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        float dx = xs[i + 1] - xs[i], dh = hs[i + 1] - hs[i];
        // Steep means a height change of more than 1.1 times the width: for columns 1 apart, a
        // drop of 2 is rock and a drop of 1 is not. Steepness is tested first, so a wall inside
        // the gap is still rock.
        bool steep = std::fabs(dh) > 1.1f * dx;
        // Both ends must lie more than 0.5 below the banks, so a gentle segment that touches the
        // bank keeps the walked-on surface.
        bool low = std::max(hs[i], hs[i + 1]) < high - 0.5f;
        Kind kind = steep ? Rock : (low ? Floor : Surface);
        const float k = steep ? 0.35f : 0.25f;
        for (int r = 0; r + 1 < rows; ++r) {
            float z0 = kRows[r], z1 = std::min(kRows[r + 1], groundBack);
            // Spreads x about the middle of the gap according to depth. The water widens about the
            // same centre, which keeps its shores on the drawn ground.
            auto at = [&](size_t c, float z) { return Vec3{mid + (xs[c] - mid) * Widen(z), hs[c], z}; };
            Vec3 a = at(i, z0), c = at(i + 1, z0), a1 = at(i, z1), c1 = at(i + 1, z1);
            Vec3 n = Vec3::Cross(a1 - a, c - a).Normalized();
            // Cross products may come out pointing down depending on the slope; lighting needs the
            // upward side.
            if (n.y < 0) n = -n;
            // On steep walls the texture runs along the height instead of x, since x hardly
            // changes there and the picture would be smeared into streaks.
            auto uv = [&](Vec3 v) { return Vec2{(steep ? v.y : v.x) * k, v.z * k}; };
            parts[r == 0 ? 0 : 1][kind].Quad(a, c, c1, a1, n, uv(a), uv(c), uv(c1), uv(a1));
        }
    }
    const bool detailed = Detailed();
    std::shared_ptr<Material> mats[3] = {
        Mat(detailed ? Color::White() : t.surface, detailed ? SurfaceTexture(t) : nullptr),
        Mat(detailed ? Color::White() : Color::Lerp(t.earth, t.band, 0.4f),
            detailed ? FloorTexture(t) : nullptr),
        Mat(detailed ? Color::White() : t.rock, detailed ? RockTexture(t) : nullptr)};
    const char* names[3] = {"GroundTop", "GroundFloor", "GroundWalls"};
    for (int near = 0; near < 2; ++near)
        for (int kind = 0; kind < 3; ++kind) {
            if (parts[near][kind].Empty()) continue;
            auto m = mats[kind];
            // The front strip gets its own copy of the material, because switching off depth
            // writing on the shared one would also affect the rows behind, which must hide what
            // lies below them.
            if (near == 0) {
                m = m->Clone();
                m->depthWrite = false;
            }
            GameObject* go = MeshObject(names[kind], root, parts[near][kind], m);
            if (near == 1) SetOrder(go, kGroundBehindOrder);
        }
}

// ------------------------------------------------------------------ scenery helpers

std::vector<float> Samples(float step) {
    // Samples run 40 units past kReach on both sides, so a backdrop's ends lie well beyond the
    // props.
    std::vector<float> xs;
    for (float x = -kReach - 40; x <= kReach + 40; x += step) xs.push_back(x);
    return xs;
}

// Makes a flat backdrop at one depth: `top` gives the outline's height at each sampled x and
// `bottom` its level foot. A smaller step gives a finer outline at the cost of more points.
template <typename F>
void Layer(const std::string& name, Transform* root, float z, float bottom, float step, F top,
           std::shared_ptr<Material> m, Vec2 uv = {0.05f, 0.05f}) {
    std::vector<float> xs = Samples(step), lo(xs.size(), bottom), hi;
    // The outline is kept at least 0.01 above the foot, so a deep dip in `top` cannot turn the
    // strip inside out.
    for (float x : xs) hi.push_back(std::max(top(x), bottom + 0.01f));
    MeshBuilder b;
    b.Silhouette(xs, lo, hi, z, uv);
    MeshObject(name, root, b, std::move(m));
}

// Three overlapping cones, each narrower and higher than the last. For h = 1 they start at 0.2,
// 0.44 and 0.68 with radii 0.3, 0.23 and 0.16, and the tip ends at 1.13, a little above h. The
// trunk starts 0.2 below the ground so that no gap shows on a slope.
void Pine(MeshBuilder& trunk, MeshBuilder& crown, Vec3 at, float h) {
    trunk.Cylinder(at + Vec3{0, -0.2f, 0}, at + Vec3{0, h * 0.3f, 0}, 0.07f * h, 6, false);
    for (int k = 0; k < 3; ++k) {
        float y0 = h * (0.2f + 0.24f * k), r = h * (0.3f - 0.07f * k);
        crown.Cone(at + Vec3{0, y0, 0}, at + Vec3{0, y0 + h * 0.45f, 0}, r, 8);
    }
}

// Two overlapping ellipsoids make an uneven crown. Its width comes from a hash of the tree's x, so
// trees of equal height still differ.
void RoundTree(MeshBuilder& trunk, MeshBuilder& crown, Vec3 at, float h, uint32_t seed) {
    trunk.Cylinder(at + Vec3{0, -0.2f, 0}, at + Vec3{0, h * 0.55f, 0}, 0.06f * h, 6, false);
    float w = 0.32f + 0.1f * Hash(static_cast<int>(at.x * 10), 3, seed);
    crown.Ellipsoid(at + Vec3{0, h * 0.68f, 0}, {h * w, h * 0.34f, h * w}, 5, 9);
    crown.Ellipsoid(at + Vec3{h * 0.18f, h * 0.55f, -h * 0.05f}, {h * w * 0.7f, h * 0.24f, h * w * 0.7f}, 4,
                    8);
}

// Trees on the banks behind the stage, in a band of depths.
void Trees(const Ground& g, const Theme& t, Transform* root, int count, float z0, float z1, bool pines,
           Color crownA, Color crownB) {
    // All trees share one trunk mesh and two crown meshes, one for each crown colour, so the
    // number of objects does not grow with the count.
    MeshBuilder trunk, crownsA, crownsB;
    for (int i = 0; i < count; ++i) {
        float x = -60 + 120 * Hash(i, 1, t.seed);
        // Spots near the gap are dropped and not tried again, so a wide gap leaves fewer trees
        // than `count`. The second argument of Hash differs for each property, which keeps
        // position, depth and size from varying together.
        if (!g.Free(x)) continue;
        float z = z0 + (z1 - z0) * Hash(i, 2, t.seed);
        float h = 1.6f + 1.6f * Hash(i, 3, t.seed);
        Vec3 at{x, g.p->At(x), z};
        MeshBuilder& crown = Hash(i, 4, t.seed) < 0.5f ? crownsA : crownsB;
        if (pines)
            Pine(trunk, crown, at, h * 1.3f);
        else
            RoundTree(trunk, crown, at, h, t.seed);
    }
    if (trunk.Empty()) return;
    MeshObject("Trunks", root, trunk, Mat(Color::FromBytes(92, 66, 46)));
    MeshObject("Crowns", root, crownsA, Mat(crownA));
    if (!crownsB.Empty()) MeshObject("Crowns", root, crownsB, Mat(crownB));
}

// Tree tops along a ridge: cones standing on a silhouette, for the nearer hills.
void RidgeTrees(Transform* root, float z, float step, const std::function<float(float)>& top, Color c,
                float h, uint32_t seed, float density) {
    // `top` should be the same function that shaped the hill at this depth, otherwise the trees
    // float or sink. They stand 0.2 in front of it so that the two do not fight over depth, and
    // their feet are 0.3 below the ridge line.
    MeshBuilder b;
    for (float x = -kReach; x <= kReach; x += step) {
        // `density` is the share of spots that get a tree. The key is x times 3 cut to a whole
        // number, so a step below a third would give neighbours the same key and make trees come
        // and go in clumps.
        if (Hash(static_cast<int>(x * 3), 9, seed) > density) continue;
        float y = top(x) - 0.3f;
        float s = h * (0.7f + 0.6f * Hash(static_cast<int>(x * 3), 8, seed));
        b.Cone({x, y, z - 0.2f}, {x, y + s, z - 0.2f}, s * 0.3f, 6);
    }
    if (!b.Empty()) MeshObject("RidgeTrees", root, b, Mat(c, nullptr, false));
}

void Rocks(const Ground& g, const Theme& t, Transform* root, int count, float z0, float z1) {
    MeshBuilder b;
    for (int i = 0; i < count; ++i) {
        float x = -50 + 100 * Hash(i, 11, t.seed);
        if (!g.Free(x)) continue;
        float z = z0 + (z1 - z0) * Hash(i, 12, t.seed);
        float s = 0.3f + 0.7f * Hash(i, 13, t.seed);
        // The centre sits 0.2 s above the ground with an upright radius of 0.7 s, so a rock of
        // size 1 reaches from 0.5 below to 0.9 above and looks embedded.
        b.Ellipsoid({x, g.p->At(x) + s * 0.2f, z}, {s * 1.3f, s * 0.7f, s}, 3, 6);
    }
    if (!b.Empty()) MeshObject("Rocks", root, b, Mat(t.rock));
}

// ------------------------------------------------------------------ scenery by kind

void Hills(const Theme& t, const Ground& g, Transform* root, float base, float bottom) {
    uint32_t s = t.seed;
    auto nearTop = [=](float x) { return base + 0.8f + 4.0f * Fbm1(x / 16 + 3, s, 4); };
    Layer("HillsNear", root, kGroundBack, bottom, 1.0f, nearTop, Mat(t.sceneryNear, nullptr, false));
    RidgeTrees(root, kGroundBack, 0.9f, nearTop, Shade(t.sceneryNear, 0.75f), 1.3f, s, 0.55f);
    Layer(
        "HillsMid", root, 27, bottom, 1.5f,
        [=](float x) { return base + 2 + 8 * Fbm1(x / 26 + 11, s + 1, 4); },
        Mat(t.sceneryMid, nullptr, false));
    Layer(
        "HillsFar", root, 40, bottom, 2.0f,
        [=](float x) { return base + 4 + 16 * std::pow(Fbm1(x / 40 + 5, s + 2, 5), 1.6f); },
        Mat(t.sceneryFar, nullptr, false));
    Trees(g, t, root, 26, 4, 13, false, Shade(t.sceneryNear, 0.85f), Shade(t.sceneryNear, 1.05f));
    Rocks(g, t, root, 8, 3, 12);
}

void Canyon(const Theme& t, const Ground& g, Transform* root, float base, float bottom) {
    uint32_t s = t.seed;
    auto mesa = [=](float x, float scale, float h, uint32_t k) {
        float n = Fbm1(x / scale, s + k, 4);
        // Turns smooth noise into flat tops with steep sides: up to 0.42 there is no plateau, and
        // from about 0.53 it is full. With h = 3.2, noise of 0.5 gives 0.72 of a plateau and a
        // height of about 3.3 over the base.
        float plateau = std::clamp((n - 0.42f) * 9, 0.0f, 1.0f);
        return base + 0.6f + h * (0.25f * n + plateau);
    };
    auto strata = Detailed() ? StrataTexture(t) : nullptr;
    Layer("MesaNear", root, kGroundBack, bottom, 0.5f, [=](float x) { return mesa(x, 14, 3.2f, 0); },
          Mat(strata ? Color::White() : t.sceneryNear, strata, false), {0.08f, 0.035f});
    Layer("MesaMid", root, 27, bottom, 0.75f, [=](float x) { return mesa(x, 22, 7, 1); },
          Mat(strata ? Shade(Color::Lerp(Color::White(), t.sceneryMid, 0.55f), 1.05f) : t.sceneryMid, strata,
              false),
          {0.06f, 0.025f});
    Layer(
        "MesaFar", root, 40, bottom, 1.0f, [=](float x) { return mesa(x, 34, 13, 2); },
        Mat(t.sceneryFar, nullptr, false));
    Rocks(g, t, root, 16, 3, 13);
    // Cacti on the banks.
    MeshBuilder cactus;
    for (int i = 0; i < 14; ++i) {
        float x = -50 + 100 * Hash(i, 21, s);
        if (!g.Free(x)) continue;
        float z = 4 + 8 * Hash(i, 22, s), h = 1 + 1.2f * Hash(i, 23, s);
        Vec3 at{x, g.p->At(x), z};
        // A cactus is an upright column, a short arm reaching 0.35 sideways at half height, and a
        // second piece that carries the arm up to 0.85 of the height.
        cactus.Cylinder(at, at + Vec3{0, h, 0}, 0.14f, 8, true);
        cactus.Cylinder(at + Vec3{0, h * 0.5f, 0}, at + Vec3{0.35f, h * 0.5f, 0}, 0.09f, 6, false);
        cactus.Cylinder(at + Vec3{0.35f, h * 0.5f, 0}, at + Vec3{0.35f, h * 0.85f, 0}, 0.09f, 6, true);
    }
    if (!cactus.Empty()) MeshObject("Cacti", root, cactus, Mat(Color::FromBytes(76, 120, 62)));
}

void Mountains(const Theme& t, const Ground& g, Transform* root, float base, float bottom) {
    uint32_t s = t.seed;
    auto ridge = [=](float x, float scale, uint32_t k) {
        float n = Fbm1(x / scale, s + k, 5);
        // Folds the noise so that the crest lies where it crosses one half: 0.5 gives 1, while
        // 0.25 and 0.75 both give about 0.29. The power narrows the peaks and widens the valleys.
        return std::pow(1 - std::fabs(2 * n - 1), 1.8f);
    };
    auto nearTop = [=](float x) { return base + 1 + 4 * Fbm1(x / 14, s + 7, 4); };
    Layer("Foothills", root, kGroundBack, bottom, 1.0f, nearTop, Mat(t.sceneryNear, nullptr, false));
    RidgeTrees(root, kGroundBack, 0.7f, nearTop, Shade(t.sceneryNear, 0.7f), 1.5f, s, 0.8f);
    const float midH = 16, farH = 28;
    auto midTex = Detailed() ? PeakTexture(t.sceneryMid, t.accent, 0.62f, s + 3) : nullptr;
    auto farTex = Detailed() ? PeakTexture(t.sceneryFar, t.accent, 0.5f, s + 4) : nullptr;
    // The vertical texture scale is one over the layer's greatest height from foot to summit, here
    // 1/30 with a base of 0 and a bottom of -12. Changing midH or the added 2 means changing both
    // places together.
    Layer("PeaksMid", root, 28, bottom, 0.8f, [=](float x) { return base + 2 + midH * ridge(x, 24, 1); },
          Mat(midTex ? Color::White() : t.sceneryMid, midTex, false),
          {0.04f, 1 / (midH + 2 - bottom + base)});
    Layer("PeaksFar", root, 42, bottom, 1.2f, [=](float x) { return base + 4 + farH * ridge(x, 40, 2); },
          Mat(farTex ? Color::White() : t.sceneryFar, farTex, false),
          {0.03f, 1 / (farH + 4 - bottom + base)});
    Trees(g, t, root, 34, 4, 14, true, Shade(t.sceneryNear, 0.9f), Shade(t.sceneryNear, 0.7f));
    Rocks(g, t, root, 8, 3, 12);
}

// Walks from left to right and sets one block after another until xTo is passed. Everything goes
// into a single mesh with one material, so the blocks of a row share their colour and facade.
void Buildings(Transform* root, const std::string& name, float z, float depth, float xFrom, float xTo,
               float minH, float maxH, uint32_t seed, std::shared_ptr<Material> m, float base) {
    MeshBuilder b;
    float x = xFrom;
    int i = 0;
    while (x < xTo) {
        float w = 2.5f + 3.5f * Hash(i, 1, seed);
        // The power of 1.4 favours low blocks: between 2.5 and 7, a hash of 0.5 gives about 4.2
        // instead of 4.75.
        float h = minH + (maxH - minH) * std::pow(Hash(i, 2, seed), 1.4f);
        float gap = 0.3f + 1.2f * Hash(i, 3, seed);
        b.Box({x + w / 2, base + h / 2, z + depth / 2}, {w, h, depth}, 0.25f);
        if (Hash(i, 4, seed) > 0.7f)
            b.Cylinder({x + w * 0.7f, base + h, z + depth / 2},
                       {x + w * 0.7f, base + h + 2.5f, z + depth / 2}, 0.06f, 4, false);
        x += w + gap;
        ++i;
    }
    MeshObject(name, root, b, std::move(m));
}

void City(const Theme& t, const Ground& g, Transform* root, float base, float bottom) {
    uint32_t s = t.seed;
    auto facade = Detailed() ? FacadeTexture(s, t.night, t.accent) : nullptr;
    auto mat = [&](Color c, float k) {
        // At night the facades are unlit, so their brightness does not depend on the scene's dim
        // light. Each row also passes a darker tint the further back it stands.
        auto m = Mat(facade ? Shade(c, k) : c, facade, !t.night);
        return m;
    };
    Color wall = t.night ? Color(1, 1, 1) : Color::FromBytes(196, 188, 176);
    // Each row uses its own seed, so blocks do not line up behind one another, and starts half a
    // unit below the bank so that no gap shows at the foot.
    Buildings(root, "BlocksNear", kGroundBack, 4, -kReach, kReach, 2.5f, 7, s, mat(wall, 1.0f), base - 0.5f);
    Buildings(root, "BlocksMid", 26, 5, -kReach, kReach, 5, 13, s + 1,
              mat(t.night ? Color(0.78f, 0.78f, 0.86f) : t.sceneryMid, 1.0f), base - 0.5f);
    Buildings(root, "BlocksFar", 38, 6, -kReach, kReach, 9, 22, s + 2,
              mat(t.night ? Color(0.58f, 0.6f, 0.72f) : t.sceneryFar, 1.0f), base - 0.5f);
    // Something must stand under the near blocks where the ground dips into the gap.
    Layer(
        "Embankment", root, kGroundBack - 0.05f, bottom, 2.0f, [=](float) { return base - 0.4f; },
        Mat(Shade(t.rock, 0.8f)));
    // Street lamps along the banks.
    MeshBuilder poles, heads;
    // Lamps stand 7 apart and skip the gap. The glow at night is a sprite set slightly in front of
    // the head; poles and heads are filled together, so one test for emptiness covers both.
    for (float x = -60; x <= 60; x += 7) {
        if (!g.Free(x)) continue;
        Vec3 at{x, g.p->At(x), 3.0f};
        poles.Cylinder(at, at + Vec3{0, 3.2f, 0}, 0.06f, 6, false);
        poles.Cylinder(at + Vec3{0, 3.2f, 0}, at + Vec3{0.6f, 3.25f, 0}, 0.05f, 6, false);
        heads.Box(at + Vec3{0.65f, 3.15f, 0}, {0.4f, 0.12f, 0.25f});
        if (t.night) {
            GameObject* glow = GameObject::Create("LampGlow", root);
            glow->transform.SetPosition(at + Vec3{0.65f, 3.0f, -0.2f});
            glow->transform.SetLocalScale({1.6f, 1.6f, 1});
            auto* sr = glow->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Create(ParticleRenderer::SoftSpot(), 32);
            sr->color = Color(t.accent.r, t.accent.g, t.accent.b, 0.55f);
        }
    }
    if (!poles.Empty()) {
        MeshObject("LampPoles", root, poles, Mat(Color::FromBytes(60, 64, 70)));
        MeshObject("LampHeads", root, heads,
                   Mat(t.night ? t.accent : Color::FromBytes(220, 220, 210), nullptr, !t.night));
    }
}

// Takes the sea's height in place of a base and a bottom: BuildWorld passes 0.45 below the banks,
// so the land stands a little above the water.
void Coast(const Theme& t, const Ground& g, Transform* root, float seaY, float groundBack) {
    uint32_t s = t.seed;
    // The open sea to the horizon, and its far islands.
    MeshBuilder sea;
    // The sea begins half a unit in front of the given back edge of the ground and runs to the far
    // end of the world.
    sea.Quad({-kReach - 60, seaY, groundBack - 0.5f}, {kReach + 60, seaY, groundBack - 0.5f},
             {kReach + 60, seaY, kWorldFar}, {-kReach - 60, seaY, kWorldFar}, {0, 1, 0});
    // The theme's water colour with its alpha set to 1, which makes Mat treat the open sea as
    // opaque, unlike the water in the gap.
    auto seaMat = Mat(Color(t.water.r, t.water.g, t.water.b, 1));
    seaMat->SetColor("_SpecColor", Color(0.8f, 0.8f, 0.75f));
    seaMat->SetFloat("_Shininess", 0.6f);
    MeshObject("Sea", root, sea, seaMat);
    Layer(
        "Islands", root, 40, seaY - 1, 1.5f,
        [=](float x) {
            float n = Fbm1(x / 18, s, 4);
            // The outline rests half a unit under the sea and rises through it where the noise
            // exceeds about 0.52, so separate islands appear: 0.6 gives land 1.9 above the water.
            // The headland works alike with a higher threshold and so shows less often.
            return seaY - 0.5f + std::max(0.0f, (n - 0.5f) * 24);
        },
        Mat(t.sceneryFar, nullptr, false));
    Layer(
        "Headland", root, 24, seaY - 1, 1.0f,
        [=](float x) {
            float n = Fbm1(x / 12 + 9, s + 1, 4);
            return seaY - 0.5f + std::max(0.0f, (n - 0.56f) * 22);
        },
        Mat(t.sceneryMid, nullptr, false));
    // A lighthouse on its rock, and boats at sea.
    MeshBuilder white, red, rock;
    const float lx = 18 + 10 * Hash(1, 1, s), lz = 21;
    rock.Ellipsoid({lx, seaY, lz}, {3, 1.4f, 2}, 4, 9);
    // Four bands of 1.5 each, alternately white and red, climb from 1 to 7 above the sea while
    // narrowing from 0.7 to 0.52. The lamp room and the roof are placed from that height of 7, so
    // a change in the bands has to move them too.
    for (int k = 0; k < 4; ++k) {
        MeshBuilder& band = k % 2 ? red : white;
        band.Cylinder({lx, seaY + 1 + 1.5f * k, lz}, {lx, seaY + 1 + 1.5f * (k + 1), lz}, 0.7f - 0.06f * k,
                      12, false);
    }
    red.Cylinder({lx, seaY + 7, lz}, {lx, seaY + 7.9f, lz}, 0.55f, 10, true);
    white.Cone({lx, seaY + 7.9f, lz}, {lx, seaY + 8.7f, lz}, 0.65f, 10);
    for (int b = 0; b < 3; ++b) {
        // Boats start from places 25 apart and shift by less than that, so they keep their order
        // and do not meet.
        float bx = -30 + 25 * b + 10 * Hash(b, 5, s), bz = 28 + 8 * Hash(b, 6, s);
        white.Box({bx, seaY + 0.35f, bz}, {2.6f, 0.5f, 0.9f});
        red.Box({bx + 0.3f, seaY + 0.85f, bz}, {1.0f, 0.55f, 0.7f});
        white.Cylinder({bx - 0.6f, seaY + 0.6f, bz}, {bx - 0.6f, seaY + 3.0f, bz}, 0.05f, 4, false);
    }
    // Where the gap's floor meets the coast behind it: the cliff it was cut into.
    if (g.gapMax > g.gapMin)
        rock.Quad({g.gapMin - 4, g.p->Lowest() - 2, groundBack - 0.3f},
                  {g.gapMax + 4, g.p->Lowest() - 2, groundBack - 0.3f},
                  {g.gapMax + 4, seaY + 0.02f, groundBack - 0.3f},
                  {g.gapMin - 4, seaY + 0.02f, groundBack - 0.3f}, {0, 0, -1});
    // The cliff at the gap was added to the same builder as the lighthouse's rock, since both use
    // the rock colour; the mesh has to be made after both.
    MeshObject("LighthouseRock", root, rock, Mat(t.rock));
    MeshObject("White", root, white, Mat(Color::FromBytes(240, 240, 236)));
    MeshObject("Red", root, red, Mat(Color::FromBytes(196, 46, 40)));
    Trees(g, t, root, 10, 3, groundBack - 1, false, Shade(t.sceneryNear, 0.85f), Shade(t.sceneryNear, 1.1f));
    Rocks(g, t, root, 10, 2, groundBack - 1);
}

void Industrial(const Theme& t, const Ground& g, Transform* root, float base, float bottom) {
    uint32_t s = t.seed;
    auto facade = Detailed() ? FacadeTexture(s, t.night, t.accent) : nullptr;
    Color wall = t.night ? Color(1, 1, 1) : Color::FromBytes(168, 160, 150);
    MeshBuilder halls, tanks, chimneys, stripes;
    float x = -kReach;
    int i = 0;
    std::vector<Vec3> smokeAt;
    while (x < kReach) {
        float w = 7 + 7 * Hash(i, 1, s), h = 2.2f + 1.6f * Hash(i, 2, s);
        // A hall with a sawtooth roof, seen end-on from the stage (outline counter-clockwise).
        int teeth = std::max(2, static_cast<int>(w / 2.2f));
        // Going counter-clockwise, the roof is traced from right to left. A hall 10 wide has 4
        // teeth of 2.5, and the first rises over 2.125 to its peak and drops within 0.375, which
        // gives the sawtooth. The last point ends at x, above the left wall.
        float tw = w / teeth;
        std::vector<Vec2> ccw{{x, base - 0.5f}, {x + w, base - 0.5f}, {x + w, base + h}};
        for (int k = 0; k < teeth; ++k) {
            ccw.push_back({x + w - tw * k - tw * 0.85f, base + h + 1.1f});
            ccw.push_back({x + w - tw * (k + 1), base + h});
        }
        halls.Extrude(ccw, kGroundBack, kGroundBack + 5, false, 0.25f);
        if (Hash(i, 3, s) > 0.45f) {
            float cx = x + w + 1.2f, ch = 7 + 5 * Hash(i, 4, s);
            chimneys.Cylinder({cx, base - 0.5f, kGroundBack + 2}, {cx, base + ch, kGroundBack + 2}, 0.45f, 10,
                              true);
            stripes.Cylinder({cx, base + ch - 1.6f, kGroundBack + 2}, {cx, base + ch - 0.8f, kGroundBack + 2},
                             0.47f, 10, false);
            smokeAt.push_back({cx, base + ch + 0.2f, kGroundBack + 2});
            // Moves x on by the chimney's room, so that a tank after it, which is placed from the
            // new x, stands clear of it and the next hall does too.
            x += 2.4f;
        }
        if (Hash(i, 5, s) > 0.6f) {
            float tx = x + w + 2;
            tanks.Cylinder({tx, base - 0.5f, kGroundBack + 1.5f}, {tx, base + 3.5f, kGroundBack + 1.5f}, 1.4f,
                           14, false);
            tanks.Ellipsoid({tx, base + 3.5f, kGroundBack + 1.5f}, {1.4f, 0.5f, 1.4f}, 4, 14);
            x += 3.2f;
        }
        x += w + 0.5f + 2 * Hash(i, 6, s);
        ++i;
    }
    // Placed from the middle of the gap outwards: half the gap's width (at least 3) plus 6 and a
    // varying extra. A gap 10 wide around x = 0 puts them a little over 11 to either side.
    for (float side : {-1.0f, 1.0f}) {
        // Two chimneys always stand in view, beyond the gap's ends.
        float cx = 0.5f * (g.gapMin + g.gapMax) +
                   side * (std::max(g.gapMax - g.gapMin, 6.0f) * 0.5f + 6 + 3 * Hash(7, side > 0, s));
        float ch = 8 + 3 * Hash(8, side > 0, s);
        chimneys.Cylinder({cx, base - 0.5f, kGroundBack + 3}, {cx, base + ch, kGroundBack + 3}, 0.5f, 12,
                          true);
        stripes.Cylinder({cx, base + ch - 1.4f, kGroundBack + 3}, {cx, base + ch - 0.7f, kGroundBack + 3},
                         0.52f, 12, false);
        // Put at the front of the list because the smoke loop stops after five; these two are
        // served before the chimneys of the halls.
        smokeAt.insert(smokeAt.begin(), Vec3{cx, base + ch + 0.2f, kGroundBack + 3});
    }
    MeshObject("Halls", root, halls, Mat(facade ? wall : t.sceneryNear, facade, !t.night));
    MeshObject("Tanks", root, tanks, Mat(Color::FromBytes(200, 200, 196)));
    MeshObject("Chimneys", root, chimneys, Mat(Color::FromBytes(150, 90, 70)));
    MeshObject("ChimneyBands", root, stripes, Mat(Color::FromBytes(236, 236, 230)));
    Layer(
        "WorksMid", root, 27, bottom, 0.5f,
        [=](float xx) {
            // Every 4 units of x share one block number and so one height, which makes a stepped
            // skyline of flat roofs instead of a hilly one.
            int k = static_cast<int>(std::floor(xx / 4));
            float h = 5 + 9 * Hash(k, 7, s);
            // Some blocks carry a stack 10 higher on a strip 0.8 wide. The absolute value matters:
            // fmod of a negative x is negative, would pass the test everywhere and raise the whole
            // block.
            if (Hash(k, 8, s) > 0.85f && std::fmod(std::fabs(xx), 4.0f) < 0.8f) h += 10;
            return base + h;
        },
        Mat(t.sceneryMid, nullptr, false));
    Layer(
        "WorksFar", root, 40, bottom, 2.0f, [=](float xx) { return base + 4 + 7 * Fbm1(xx / 30, s + 2, 3); },
        Mat(t.sceneryFar, nullptr, false));
    Layer(
        "Yard", root, kGroundBack - 0.05f, bottom, 2.0f, [=](float) { return base - 0.4f; },
        Mat(Shade(t.rock, 0.7f)));
    // Smoke from the chimneys in view.
    int n = 0;
    for (const Vec3& at : smokeAt) {
        // Particle emitters cost work in each frame, so smoke is limited to five chimneys within
        // 45 units of the middle. `n` also varies the seed so the plumes differ.
        if (std::fabs(at.x) > 45 || n >= 5) continue;
        GameObject* go = GameObject::Create("Smoke", root);
        go->transform.SetPosition(at);
        auto* e = go->AddComponent<ParticleEmitter>();
        e->rate = 5;
        e->boxSize = {0.4f, 0.2f, 0.4f};
        e->velocityMin = {0.3f, 0.6f, -0.1f};
        e->velocityMax = {0.8f, 1.1f, 0.1f};
        e->lifeMin = 5;
        e->lifeMax = 7;
        e->sizeMin = 0.6f;
        e->sizeMax = 0.9f;
        e->growth = 4;
        e->colorA = Color(0.55f, 0.55f, 0.56f, 0.45f);
        e->colorB = Color(0.75f, 0.74f, 0.72f, 0.4f);
        e->seed = 500u + static_cast<uint32_t>(n);
        ++n;
    }
    Rocks(g, t, root, 6, 3, 12);
}

// Built like the hills, but with dense tree tops on both nearer ridges. Each row of trees gets the
// outline and depth of its own layer, so the two have to be changed together.
void Forest(const Theme& t, const Ground& g, Transform* root, float base, float bottom) {
    uint32_t s = t.seed;
    auto nearTop = [=](float x) { return base + 0.5f + 3 * Fbm1(x / 15, s, 4); };
    Layer("ForestNear", root, kGroundBack, bottom, 1.0f, nearTop,
          Mat(Shade(t.sceneryNear, 0.8f), nullptr, false));
    RidgeTrees(root, kGroundBack, 0.45f, nearTop, t.sceneryNear, 2.2f, s, 0.95f);
    auto midTop = [=](float x) { return base + 2 + 7 * Fbm1(x / 24 + 4, s + 1, 4); };
    Layer("ForestMid", root, 27, bottom, 1.2f, midTop, Mat(t.sceneryMid, nullptr, false));
    RidgeTrees(root, 27, 0.8f, midTop, t.sceneryMid, 3.0f, s + 1, 0.95f);
    Layer(
        "ForestFar", root, 40, bottom, 2.0f, [=](float x) { return base + 5 + 12 * Fbm1(x / 36, s + 2, 4); },
        Mat(t.sceneryFar, nullptr, false));
    // The theme's accent decides the kind of tree: pines when its green is above 0.5, otherwise
    // round crowns. The second crown colour is mixed 60% towards the accent.
    Trees(g, t, root, 44, 3, 14, t.scenery == Scenery::Forest && t.accent.g > 0.5f, t.sceneryNear,
          Color::Lerp(t.sceneryNear, t.accent, 0.6f));
    Rocks(g, t, root, 6, 3, 12);
}

void Dunes(const Theme& t, const Ground& g, Transform* root, float base, float bottom) {
    uint32_t s = t.seed;
    auto dune = [=](float x, float scale, float h, uint32_t k) {
        // A sine gives the regular run of dunes, and noise shifts its phase so the crests are
        // unevenly spaced. The factor 0.55 + 0.45 w stays between 0.1 and 1, so a trough does not
        // cut below the base through the sine alone.
        float w = std::sin(x / scale + 6 * Fbm1(x / (scale * 3), s + k, 3));
        return base + h * (0.55f + 0.45f * w) * (0.6f + 0.6f * Fbm1(x / (scale * 2), s + k + 5, 3));
    };
    Layer(
        "DunesNear", root, kGroundBack, bottom, 0.6f, [=](float x) { return dune(x, 4, 3, 0); },
        Mat(t.sceneryNear, nullptr, false));
    Layer(
        "DunesMid", root, 27, bottom, 0.8f, [=](float x) { return dune(x, 7, 6, 1); },
        Mat(t.sceneryMid, nullptr, false));
    Layer(
        "DunesFar", root, 40, bottom, 1.2f, [=](float x) { return dune(x, 12, 10, 2); },
        Mat(t.sceneryFar, nullptr, false));
    // Palms by the banks.
    MeshBuilder trunks, fronds;
    for (int i = 0; i < 8; ++i) {
        float x = -40 + 80 * Hash(i, 31, s);
        if (!g.Free(x)) continue;
        Vec3 at{x, g.p->At(x), 4 + 8 * Hash(i, 32, s)};
        float h = 3 + 1.5f * Hash(i, 33, s), lean = 0.6f * (Hash(i, 34, s) - 0.5f);
        Vec3 top = at + Vec3{lean * h, h, 0};
        trunks.Cylinder(at, top, 0.12f, 6, false);
        for (int k = 0; k < 6; ++k) {
            // Six fronds 60 degrees apart. Each is a thin cone from the top of the trunk to a tip
            // 1.3 out and 0.5 down, so they droop; they follow the leaning trunk because `top`
            // includes the lean.
            float a = k * kPi / 3;
            Vec3 tip = top + Vec3{std::cos(a) * 1.3f, -0.5f, std::sin(a) * 1.3f};
            fronds.Cone(top, tip, 0.22f, 4);
        }
    }
    if (!trunks.Empty()) {
        MeshObject("PalmTrunks", root, trunks, Mat(Color::FromBytes(130, 100, 64)));
        MeshObject("PalmFronds", root, fronds, Mat(t.night ? Color::FromBytes(40, 60, 40) : t.accent));
    }
    Rocks(g, t, root, 10, 3, 12);
}

// ------------------------------------------------------------------ stage things

// The grid paper of the drawing: faint lines at every unit over the build areas, behind the
// plane of the bridge, shown only while building.
void DraftGrid(const WorldLayout& layout, Transform* root) {
    if (layout.buildAreas.empty()) return;
    MeshBuilder b;
    const Vec3 toward{0, 0, -1};
    const float z = 0.35f, w = 0.025f;
    for (const auto& [lo, hi] : layout.buildAreas) {
        // Lines fall on whole coordinates, not on the area's edge: an area from 0.5 to 3 gets
        // lines at 1, 2 and 3. The small tolerance keeps the last line when rounding puts the edge
        // a hair short.
        for (float x = std::ceil(lo.x); x <= hi.x + 1e-3f; x += 1)
            b.Quad({x - w, lo.y, z}, {x + w, lo.y, z}, {x + w, hi.y, z}, {x - w, hi.y, z}, toward);
        for (float y = std::ceil(lo.y); y <= hi.y + 1e-3f; y += 1)
            b.Quad({lo.x, y - w, z}, {hi.x, y - w, z}, {hi.x, y + w, z}, {lo.x, y + w, z}, toward);
    }
    auto m = Mat(Color(0.85f, 0.93f, 1, 0.22f), nullptr, false);
    GameObject* grid = MeshObject("DraftGrid", root, b, m);
    // Added after the mesh object exists; the component, not this function, handles hiding the
    // grid during a run.
    grid->AddComponent<PhaseLook>()->inRun = false;
}

// Road on the banks, following the ground, from the start pads to the bridge and on past the
// finish.
void Roads(const WorldLayout& layout, const Profile& p, Transform* root) {
    if (layout.roads.empty()) return;
    MeshBuilder road, lines, kerbs;
    for (const Vec2& r : layout.roads) {
        const float step = 0.5f;
        // Half-unit pieces let the road follow the ground's bends. The last piece is cut at the
        // road's end, and the tolerance avoids a sliver there.
        for (float x = r.x; x < r.y - 1e-3f; x += step) {
            float x1 = std::min(x + step, r.y);
            // Raised 0.01 over the ground, with the lines another 0.004 higher, since surfaces at
            // equal depth would flicker. Neighbouring pieces take their shared edge from the same
            // x, so no cracks open.
            float y0 = p.At(x) + 0.01f, y1 = p.At(x1) + 0.01f;
            Vec3 n = Vec3{-(y1 - y0), x1 - x, 0}.Normalized();
            road.Quad({x, y0, -0.56f}, {x1, y1, -0.56f}, {x1, y1, 0.56f}, {x, y0, 0.56f}, n, {x * 0.5f, 0},
                      {x1 * 0.5f, 0}, {x1 * 0.5f, 1}, {x * 0.5f, 1});
            for (float z : {-0.5f, 0.5f})
                lines.Quad({x, y0 + 0.004f, z - 0.02f}, {x1, y1 + 0.004f, z - 0.02f},
                           {x1, y1 + 0.004f, z + 0.02f}, {x, y0 + 0.004f, z + 0.02f}, n);
            // Kerb pieces are level boxes at the middle height of their stretch, so on a slope
            // they form small steps.
            kerbs.Box({(x + x1) / 2, (y0 + y1) / 2 + 0.03f, -0.6f}, {x1 - x, 0.08f, 0.06f});
        }
    }
    auto asphalt = Mat(Color::FromBytes(56, 58, 62));
    if (Detailed()) {
        asphalt->mainTexture = AsphaltTexture();
        asphalt->color = Color::FromBytes(70, 72, 76);
    }
    GameObject* go = MeshObject("Road", root, road, asphalt);
    MeshObject("RoadLines", root, lines, Mat(Color::FromBytes(230, 230, 224), nullptr, false));
    MeshObject("Kerbs", root, kerbs, Mat(Color::FromBytes(180, 178, 172)));
    (void)go;
}

// ------------------------------------------------------------------ sky things

void Clouds(const Theme& t, Transform* root) {
    if (t.clouds <= 0) return;
    GameObject* holder = GameObject::Create("Clouds", root);
    auto* drift = holder->AddComponent<CloudDrift>();
    for (int i = 0; i < t.clouds; ++i) {
        GameObject* c = GameObject::Create("Cloud", &holder->transform);
        // Each cloud is placed at random inside its own share of 120 units: 4 clouds have 30 each.
        // This spreads them over the sky where free placement could bunch them.
        float x = -60 + 120 * (static_cast<float>(i) + Hash(i, 41, t.seed)) / static_cast<float>(t.clouds);
        float y = 12 + 14 * Hash(i, 42, t.seed), z = 36 + 8 * Hash(i, 43, t.seed);
        float w = 12 + 12 * Hash(i, 44, t.seed);
        c->transform.SetPosition({x, y, z});
        c->transform.SetLocalScale({w, w * 0.42f, 1});
        auto* sr = c->AddComponent<SpriteRenderer>();
        // At most three different cloud pictures are asked for, however many clouds there are;
        // size and position provide the rest of the variety.
        if (Detailed()) sr->sprite = Sprite::Create(CloudTexture(t.seed + static_cast<uint32_t>(i % 3)), 128);
        sr->color = t.cloudColor;
        drift->clouds.push_back(&c->transform);
    }
}

// The moon at night, the sun by day: a disc far off in the sun's direction, and the stars.
void SunAndMoon(const Theme& t, Transform* root) {
    GameObject* body = GameObject::Create(t.moon ? "Moon" : "Sun", root);
    // Beyond the farthest scenery, in the sun's direction as the stage's camera sees it.
    Vec3 d = t.sunDirection.Normalized();
    // Distance along the sun's direction from a viewpoint at z = -14 to just past the far end of
    // the world. The floor of 0.3 keeps a direction almost parallel to the stage from pushing the
    // disc out towards infinity.
    const float reach = (kWorldFar + 0.5f + 14) / std::max(d.z, 0.3f);
    body->transform.SetPosition(Vec3{0, 1.5f, -14} + d * reach);
    // Size grows with distance so that the disc looks equally large from the viewpoint: at a reach
    // of 116 the moon is drawn 8 wide instead of 4.
    const float size = (t.moon ? 4.0f : 6.0f) * reach / 58;
    body->transform.SetLocalScale({size, size, 1});
    auto* sr = body->AddComponent<SpriteRenderer>();
    if (Detailed()) {
        constexpr int n = 64;
        auto tex = std::make_shared<Texture2D>(n, n, Color::Clear());
        tex->repeat = false;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1,
                      r = std::sqrt(dx * dx + dy * dy);
                // The factor of 40 makes the edge fade over 1/40 of the half-width, smooth but
                // sharp. For the moon that is from r = 0.5, fully clear, to 0.475, fully solid.
                float disc = std::clamp(((t.moon ? 0.5f : 0.3f) - r) * 40, 0.0f, 1.0f);
                float halo = std::clamp(1 - r, 0.0f, 1.0f);
                float spots = t.moon ? 0.85f + 0.15f * Fbm2(dx * 3, dy * 3, 5, 3) : 1;
                // The larger of disc and halo wins, so the glow surrounds the disc without adding
                // to it; the halo reaches 0 at r = 1, inside the picture's corners.
                float a = std::max(disc, halo * halo * (t.moon ? 0.35f : 0.5f));
                float k = disc > 0 ? spots : 1;
                tex->SetPixel(x, y, Color(k, k, k * 0.95f, a));
            }
        sr->sprite = Sprite::Create(tex, n);
    }
    sr->color = t.moon ? Color(1, 0.98f, 0.9f, 1) : Color(1, 0.98f, 0.88f, 0.9f);
    auto unfogged = std::make_shared<Material>(Color::White());
    unfogged->transparent = true;
    // Fog grows with distance, and this is the most distant thing in the scene, so it would fade
    // into the haze if it were fogged.
    unfogged->fogged = false;
    sr->material = unfogged;
    if (t.stars > 0) {
        GameObject* stars = GameObject::Create("Stars", root);
        auto* field = stars->AddComponent<StarField>();
        field->count = static_cast<int>(420 * t.stars);
        field->seed = t.seed;
        auto m = std::make_shared<Material>(Color::White());
        m->transparent = true;
        m->unlit = true;
        field->material = m;
    }
}

void Weather(const Theme& t, Transform* root) {
    if (!t.snowfall) return;
    GameObject* go = GameObject::Create("Snowfall", root);
    auto* e = go->AddComponent<ParticleEmitter>();
    e->followCamera = true;
    // The flakes appear in a wide, flat box 11 above the camera that moves with it. Falling at 0.8
    // to 1.3 for 11 to 14 time units carries them about 9 to 18 down, through the view; a shorter
    // life would make them vanish in mid-air.
    e->cameraOffset = {0, 11, 6};
    e->boxSize = {44, 1, 16};
    e->rate = 70;
    e->velocityMin = {-0.4f, -1.3f, -0.1f};
    e->velocityMax = {0.3f, -0.8f, 0.1f};
    e->lifeMin = 11;
    e->lifeMax = 14;
    e->sizeMin = 0.06f;
    e->sizeMax = 0.12f;
    e->growth = 1;
    e->colorA = Color(1, 1, 1, 0.9f);
    e->colorB = Color(0.9f, 0.95f, 1, 0.8f);
    e->endAlpha = 0.6f;
    e->seed = t.seed;
}

}  // namespace

// Height of the ground at any x, interpolated between columns. For heights 0, -4, -4, 0 and a
// spacing of 1, x = -1.5 gives f = 0.5 and so a height of -2. Beyond either end the edge height
// continues, and an empty list gives 0.
float ProfileHeight(const std::vector<float>& heights, Vec3 sep, float x) {
    if (heights.empty()) return 0;
    const float half = static_cast<float>(heights.size()) / 2.0f;
    float f = x / std::max(sep.x, 1e-3f) + half;
    if (f <= 0) return heights.front();
    const int n = static_cast<int>(heights.size());
    // Must be tested before the lookup below, which reads column i + 1 and would run past the end
    // at the last column.
    if (f >= static_cast<float>(n - 1)) return heights.back();
    int i = static_cast<int>(std::floor(f));
    float t = f - static_cast<float>(i);
    return heights[i] + (heights[i + 1] - heights[i]) * t;
}

// A layout may name a theme of its own; 0 or less falls back to the theme that belongs to its map.
const Theme& ThemeOf(const WorldLayout& layout) {
    return ThemeForMap(layout.theme > 0 ? layout.theme : layout.map);
}

// Returns null when there is no render system, so callers have to accept that. Camera, light and
// terrain may each be null and are then left out.
GameObject* BuildWorld(const WorldLayout& layout, Camera* camera, Light* light, GameObject* terrain) {
    if (!RenderSystem::Current()) return nullptr;  // nothing draws: a headless run pays nothing
    const Theme& t = ThemeOf(layout);
    GameObject* world = GameObject::Create("World");
    Transform* root = &world->transform;
    auto* look = world->AddComponent<WorldLook>();
    look->theme = t;
    if (light) {
        light->transform->SetRotation(Quat::Euler(t.lightEuler));
        light->color = t.lightColor;
        light->intensity = t.lightIntensity;
    }
    if (camera) camera->backgroundColor = t.skyHorizon;

    Profile p{layout.heights, layout.separation, static_cast<float>(layout.heights.size()) / 2.0f};
    // Two flat columns replace an empty list, because Columns reads the first and last height.
    if (p.heights.empty()) p.heights.assign(2, 0);
    const Ground g = FindGap(p);
    const float base = p.Bank();
    // Backdrops reach 12 below the lowest ground, so that looking through the gap does not reveal
    // their lower edge.
    const float bottom = p.Lowest() - 12;
    const bool coast = t.scenery == Scenery::Coast;
    const float groundBack = coast ? 8.0f : kGroundBack;

    GameObject* ground = GameObject::Create("Ground", root);
    // Towards the viewer z gets smaller, so the minimum picks whichever front is nearer, and a
    // stage that reaches further forward still has ground under it.
    const float groundFront = std::min(kGroundFront, layout.front);
    BuildGround(p, t, groundFront, groundBack, &ground->transform);
    // An order of 0 marks the pieces BuildGround left unset, namely its front strip. The face and
    // the rows behind already have theirs and must keep them.
    for (Renderer* r : ground->GetComponentsInChildren<Renderer>(true))
        if (r->sortingOrder == 0) r->sortingOrder = kGroundOrder;
    if (terrain)
        if (auto* r = terrain->GetComponent<MeshRenderer>()) r->SetEnabled(false);

    GameObject* scenery = GameObject::Create("Scenery", root);
    // From here `root` is the scenery holder, so everything built up to the SetOrder call is drawn
    // with the scenery. It is set back to the world afterwards; otherwise the snow, water and
    // roads would hang under the scenery too.
    root = &scenery->transform;
    switch (t.scenery) {
        case Scenery::Hills:
            Hills(t, g, root, base, bottom);
            break;
        case Scenery::Canyon:
            Canyon(t, g, root, base, bottom);
            break;
        case Scenery::Mountains:
            Mountains(t, g, root, base, bottom);
            break;
        case Scenery::City:
            City(t, g, root, base, bottom);
            break;
        case Scenery::Coast:
            Coast(t, g, root, base - 0.45f, groundBack);
            break;
        case Scenery::Industrial:
            Industrial(t, g, root, base, bottom);
            break;
        case Scenery::Forest:
            Forest(t, g, root, base, bottom);
            break;
        case Scenery::Dunes:
            Dunes(t, g, root, base, bottom);
            break;
    }
    Clouds(t, root);
    SunAndMoon(t, root);
    SetOrder(scenery, kSceneryOrder);
    root = &world->transform;
    Weather(t, root);

    if (layout.water) {
        GameObject* water = GameObject::Create("Water", root);
        auto* w = water->AddComponent<WaterSurface>();
        // All fields are filled in before Build, which uses them straight away to find the spans
        // and shape the first meshes. The front lies 0.05 behind the ground's front, so the two do
        // not share a plane.
        w->level = layout.waterLevel;
        w->zFront = groundFront + 0.05f;
        w->zBack = groundBack;
        w->color = t.water;
        w->widenCenter = 0.5f * (g.gapMin + g.gapMax);
        w->Build(layout.heights, layout.separation);
    }

    // Grid and roads come after the scenery has been ordered and under the world itself, so they
    // keep the stage's draw order.
    DraftGrid(layout, root);
    Roads(layout, p, root);

    GameObject* finish = GameObject::Create("FinishCelebration", root);
    finish->AddComponent<FinishCelebration>()->finish = {layout.finish.x, layout.finish.y, 0};
    return world;
}

}  // namespace sw::look
