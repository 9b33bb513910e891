// The bridge's physics model and solver, measured on the 16-unit Pratt truss of physics_bench
// (59 beams hinged at both ends, 10 kg node halves, pinned at both ends) under a 1,500 kg load at
// mid-span, stepped at 0.02 s for 20 s:
//   - the model before nodes rode on one body: two bodies per node welded together, at 6, 5 and
//     4 sub-steps of 40 velocity iterations (the reference of the percentages);
//   - one body per node (the two halves of a node that is not a split point as one pin, as the
//     game has it now), at 6 to 3 sub-steps of 40, 30 and 20 velocity iterations;
//   - a direct solve: the same bodies and hinges, each sub-step's joint impulses from one sparse
//     (banded) Cholesky solve of all hinge rows at once instead of Box2D's iterations (a weld
//     there is two pins a little apart).
// For each: time per step, mid-span sag at the end (rigid bars on pins do not sag at all: what
// sag there is comes from the solver), its swing over the last 2 s (peak to peak), and the
// largest hinge force over the last 2 s, each against the reference.
//
// The load is a 1,500 kg block lying on the two middle deck beams through hinges (the same in
// every variant), so the solvers are compared on the same constraint problem; the vehicle on
// its wheels is physics_bench's business.

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 0.02f;
constexpr int kSteps = 1000;  // 20 s
constexpr int kTail = 100;    // the last 2 s
constexpr float kBar = 0.375f;
constexpr float kNodeHalf = 10;
constexpr float kLoad = 1500;
constexpr float kG = 9.81f;

struct Member {
    b2Vec2 a, b;
    float massPerUnit;
};

std::vector<Member> Pratt() {
    std::vector<Member> m;
    const float h = 2;
    for (int i = 0; i < 16; ++i) m.push_back({{float(i), 0}, {float(i + 1), 0}, 20});
    for (int i = 1; i < 15; ++i)
        if (i != 7 && i != 8) m.push_back({{float(i), h}, {float(i + 1), h}, 15});
    m.push_back({{7, h}, {9, h}, 15});
    m.push_back({{0, 0}, {1, h}, 15});
    m.push_back({{16, 0}, {15, h}, 15});
    for (int i = 1; i <= 15; ++i)
        if (i != 8) m.push_back({{float(i), 0}, {float(i), h}, 15});
    for (int i = 1; i <= 7; ++i) {
        m.push_back({{float(i), h}, {float(i + 1), 0}, 15});
        m.push_back({{float(16 - i), h}, {float(15 - i), 0}, 15});
    }
    return m;
}

bool Pinned(b2Vec2 p) {
    return p.y == 0 && (p.x == 0 || p.x == 16);
}

struct Result {
    double msPerStep = 0;
    float sag = 0, swing = 0, peakForce = 0;
};

// ---------------------------------------------------------------- Box2D

class Box2DTruss {
  public:
    Box2DTruss(bool onePerNode, int subSteps, int iterations = 40)
        : world_({0, -kG}), onePerNode_(onePerNode), subSteps_(subSteps), iterations_(iterations) {
        world_.SetAllowSleeping(false);
        b2BodyDef bd;
        ground_ = world_.CreateBody(&bd);
        for (const Member& m : Pratt()) Beam(m);
        // The load: a block hinged to the middle of the two middle deck beams.
        b2Body* block = Dynamic({8, 0.5f}, 0, kLoad, kLoad * (4 + 1) / 12.0f);
        for (b2Body* deck : middleDeck_) {
            b2RevoluteJointDef rd;
            rd.Initialize(block, deck, deck->GetPosition());
            hinges_.push_back(static_cast<b2RevoluteJoint*>(world_.CreateJoint(&rd)));
        }
    }
    Result Run() {
        Result r;
        float h = kDt / subSteps_, lo = 1e9f, hi = -1e9f;
        auto t0 = std::chrono::steady_clock::now();
        for (int s = 0; s < kSteps; ++s) {
            for (int k = 0; k < subSteps_; ++k) world_.Step(h, iterations_, 3);
            if (s >= kSteps - kTail) {
                float y = mid_->GetPosition().y;
                lo = std::min(lo, y);
                hi = std::max(hi, y);
                for (b2RevoluteJoint* j : hinges_)
                    r.peakForce = std::max(r.peakForce, j->GetReactionForce(1 / h).Length());
            }
        }
        r.msPerStep =
            1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kSteps;
        r.sag = -mid_->GetPosition().y;
        r.swing = hi - lo;
        return r;
    }

  private:
    struct Node {
        b2Vec2 at;
        b2Body *left, *right;
    };
    b2Body* Dynamic(b2Vec2 p, float angle, float mass, float inertia) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = p;
        bd.angle = angle;
        bd.angularDamping = 0.05f;
        b2Body* b = world_.CreateBody(&bd);
        b2MassData md{mass, {0, 0}, inertia};
        b->SetMassData(&md);
        return b;
    }
    Node& NodeAt(b2Vec2 p) {
        for (Node& n : nodes_)
            if (n.at == p) return n;
        Node n{p, nullptr, nullptr};
        if (onePerNode_) {
            n.left = n.right = Dynamic(p, 0, 2 * kNodeHalf, 2 * kNodeHalf / 6);
        } else {
            n.left = Dynamic(p, 0, kNodeHalf, kNodeHalf / 6);
            n.right = Dynamic(p, 0, kNodeHalf, kNodeHalf / 6);
            b2WeldJointDef wd;
            wd.Initialize(n.left, n.right, p);
            world_.CreateJoint(&wd);
        }
        nodes_.push_back(n);
        return nodes_.back();
    }
    void Beam(const Member& m) {
        b2Vec2 d = m.b - m.a;
        float length = d.Length(), mass = m.massPerUnit * length;
        b2Body* body = Dynamic(0.5f * (m.a + m.b), std::atan2(d.y, d.x) - 0.5f * b2_pi, mass,
                               mass * (kBar * kBar + length * length) / 12);
        if (m.a.y == 0 && m.b.y == 0 && (m.a.x == 7 || m.a.x == 8)) middleDeck_.push_back(body);
        for (int end = 0; end < 2; ++end) {
            b2Vec2 at = end ? m.b : m.a, other = end ? m.a : m.b;
            b2Body* to = ground_;
            if (!Pinned(at)) {
                Node& n = NodeAt(at);
                to = other.x < at.x ? n.left : n.right;
                if (at == b2Vec2(8, 0)) mid_ = n.left;
            }
            b2RevoluteJointDef rd;
            rd.Initialize(to, body, at);
            hinges_.push_back(static_cast<b2RevoluteJoint*>(world_.CreateJoint(&rd)));
        }
    }
    b2World world_;
    bool onePerNode_;
    int subSteps_, iterations_;
    b2Body* ground_ = nullptr;
    b2Body* mid_ = nullptr;
    std::vector<Node> nodes_;
    std::vector<b2Body*> middleDeck_;
    std::vector<b2RevoluteJoint*> hinges_;
};

// ---------------------------------------------------------------- direct solve

// Rigid bodies in the plane (x, y, angle) joined by pin joints (two rows each). Each sub-step:
// velocities take gravity, then one solve of J M^-1 J^T lambda = -(J v + beta/h C) gives the
// impulses that meet every pin at once; positions follow (symplectic Euler). The system matrix
// is banded once rows are ordered along the span, so a banded Cholesky factors it in
// O(rows x band^2).
class DirectTruss {
  public:
    explicit DirectTruss(int subSteps, bool onePerNode) : subSteps_(subSteps) {
        for (const Member& m : Pratt()) Beam(m, onePerNode);
        int block = AddBody({8, 0.5f}, 0, kLoad, kLoad * (4 + 1) / 12.0f);
        for (int deck : middleDeck_) AddPin(block, deck, bodies_[deck].p);
        // Rows in order along the span keep the matrix banded.
        std::stable_sort(pins_.begin(), pins_.end(),
                         [](const Pin& a, const Pin& b) { return a.order < b.order; });
    }
    Result Run() {
        Result r;
        float lo = 1e9f, hi = -1e9f;
        const double h = kDt / subSteps_;
        auto t0 = std::chrono::steady_clock::now();
        for (int s = 0; s < kSteps; ++s) {
            for (int k = 0; k < subSteps_; ++k) SubStep(h);
            if (s >= kSteps - kTail) {
                float y = static_cast<float>(bodies_[mid_].p.y);
                lo = std::min(lo, y);
                hi = std::max(hi, y);
                for (size_t i = 0; i < pins_.size(); ++i)
                    r.peakForce = std::max(
                        r.peakForce, static_cast<float>(std::hypot(lambda_[2 * i], lambda_[2 * i + 1]) / h));
            }
        }
        r.msPerStep =
            1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kSteps;
        r.sag = -static_cast<float>(bodies_[mid_].p.y);
        r.swing = hi - lo;
        return r;
    }

  private:
    struct V2 {
        double x = 0, y = 0;
    };
    struct Body {
        V2 p, v;
        double a = 0, w = 0;
        double invM = 0, invI = 0;  // 0: fixed
    };
    struct Pin {
        int a, b;      // bodies (-1: the ground)
        V2 ra, rb;     // anchors in the bodies' frames
        V2 world;      // where the ground holds it, for a = -1
        double order;  // along the span
    };

    int AddBody(V2 p, double angle, double mass, double inertia) {
        Body b;
        b.p = p;
        b.a = angle;
        b.invM = 1 / mass;
        b.invI = 1 / inertia;
        bodies_.push_back(b);
        return static_cast<int>(bodies_.size()) - 1;
    }
    V2 Local(int body, V2 world) const {
        const Body& b = bodies_[body];
        double c = std::cos(b.a), s = std::sin(b.a), dx = world.x - b.p.x, dy = world.y - b.p.y;
        return {c * dx + s * dy, -s * dx + c * dy};
    }
    void AddPin(int a, int b, V2 at) {
        Pin p;
        p.a = a;
        p.b = b;
        p.world = at;
        if (a >= 0) p.ra = Local(a, at);
        p.rb = Local(b, at);
        p.order = at.x;
        pins_.push_back(p);
    }
    int NodeAt(V2 at, bool left, bool onePerNode) {
        auto key = std::make_pair(at.x, at.y);
        auto it = nodes_.find(key);
        if (it == nodes_.end()) {
            int l =
                AddBody(at, 0, onePerNode ? 2 * kNodeHalf : kNodeHalf, (onePerNode ? 2 : 1) * kNodeHalf / 6);
            int r = l;
            if (!onePerNode) {
                // The weld: the two halves joined by two pins a little apart (three independent
                // rows of four; the small diagonal term below keeps the fourth harmless).
                r = AddBody(at, 0, kNodeHalf, kNodeHalf / 6);
                AddPin(l, r, {at.x - 0.1, at.y});
                AddPin(l, r, {at.x + 0.1, at.y});
            }
            it = nodes_.emplace(key, std::make_pair(l, r)).first;
        }
        return left ? it->second.first : it->second.second;
    }
    void Beam(const Member& m, bool onePerNode) {
        V2 a{m.a.x, m.a.y}, b{m.b.x, m.b.y};
        double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy), mass = m.massPerUnit * length;
        int body = AddBody({(a.x + b.x) / 2, (a.y + b.y) / 2}, std::atan2(dy, dx) - M_PI / 2, mass,
                           mass * (kBar * kBar + length * length) / 12);
        if (a.y == 0 && b.y == 0 && (a.x == 7 || a.x == 8)) middleDeck_.push_back(body);
        for (int end = 0; end < 2; ++end) {
            V2 at = end ? b : a, other = end ? a : b;
            if (Pinned({static_cast<float>(at.x), static_cast<float>(at.y)})) {
                AddPin(-1, body, at);
                continue;
            }
            int n = NodeAt(at, other.x < at.x, onePerNode);
            if (at.x == 8 && at.y == 0) mid_ = n;
            AddPin(n, body, at);
        }
    }

    // Row i of J for pin p, axis k (0 x, 1 y): the velocity of b's anchor minus a's.
    struct Row {
        int body[2];
        double coef[2][3];  // per body: x, y, angle
    };
    Row MakeRow(const Pin& p, int axis) const {
        Row r{{p.a, p.b}, {{0, 0, 0}, {0, 0, 0}}};
        for (int side = 0; side < 2; ++side) {
            int bi = side ? p.b : p.a;
            if (bi < 0) continue;
            const Body& b = bodies_[bi];
            V2 loc = side ? p.rb : p.ra;
            double c = std::cos(b.a), s = std::sin(b.a);
            V2 rw{c * loc.x - s * loc.y, s * loc.x + c * loc.y};
            double sign = side ? 1 : -1;
            r.coef[side][axis] = sign;
            r.coef[side][2] = sign * (axis == 0 ? -rw.y : rw.x);
        }
        return r;
    }
    V2 AnchorWorld(int bi, V2 loc) const {
        const Body& b = bodies_[bi];
        double c = std::cos(b.a), s = std::sin(b.a);
        return {b.p.x + c * loc.x - s * loc.y, b.p.y + s * loc.x + c * loc.y};
    }

    void SubStep(double h) {
        for (Body& b : bodies_)
            if (b.invM > 0) b.v.y -= kG * h;
        const int n = static_cast<int>(pins_.size()) * 2;
        rows_.resize(n);
        rhs_.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            const Pin& p = pins_[i / 2];
            rows_[i] = MakeRow(p, i % 2);
            // Velocity error plus a fraction of the position error (Baumgarte).
            double jv = 0;
            for (int side = 0; side < 2; ++side) {
                int bi = rows_[i].body[side];
                if (bi < 0) continue;
                const Body& b = bodies_[bi];
                jv += rows_[i].coef[side][0] * b.v.x + rows_[i].coef[side][1] * b.v.y +
                      rows_[i].coef[side][2] * b.w;
            }
            V2 pa = p.a >= 0 ? AnchorWorld(p.a, p.ra) : p.world, pb = AnchorWorld(p.b, p.rb);
            double c = i % 2 == 0 ? pb.x - pa.x : pb.y - pa.y;
            rhs_[i] = -(jv + 0.2 / h * c);
        }
        // A = J M^-1 J^T, banded: rows share a body only when their pins are near each other.
        if (band_ < 0) {
            band_ = 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < i; ++j)
                    if (Shares(rows_[i], rows_[j])) band_ = std::max(band_, i - j);
        }
        const int w = band_ + 1;
        a_.assign(static_cast<size_t>(n) * w, 0);
        for (int i = 0; i < n; ++i)
            for (int j = std::max(0, i - band_); j <= i; ++j) At(i, j) = Dot(rows_[i], rows_[j]);
        for (int i = 0; i < n; ++i) At(i, i) *= 1 + 1e-6;  // keeps a redundant row solvable
        Cholesky(n);
        lambda_ = rhs_;
        Solve(n, lambda_);
        for (int i = 0; i < n; ++i)
            for (int side = 0; side < 2; ++side) {
                int bi = rows_[i].body[side];
                if (bi < 0) continue;
                Body& b = bodies_[bi];
                b.v.x += b.invM * rows_[i].coef[side][0] * lambda_[i];
                b.v.y += b.invM * rows_[i].coef[side][1] * lambda_[i];
                b.w += b.invI * rows_[i].coef[side][2] * lambda_[i];
            }
        for (Body& b : bodies_) {
            b.w *= 1 / (1 + h * 0.05);  // the same angular damping as the Box2D bodies
            b.p.x += h * b.v.x;
            b.p.y += h * b.v.y;
            b.a += h * b.w;
        }
    }
    static bool Shares(const Row& a, const Row& b) {
        for (int x : a.body)
            for (int y : b.body)
                if (x >= 0 && x == y) return true;
        return false;
    }
    double Dot(const Row& a, const Row& b) const {
        double s = 0;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                if (a.body[i] < 0 || a.body[i] != b.body[j]) continue;
                const Body& body = bodies_[a.body[i]];
                s += body.invM * (a.coef[i][0] * b.coef[j][0] + a.coef[i][1] * b.coef[j][1]) +
                     body.invI * a.coef[i][2] * b.coef[j][2];
            }
        return s;
    }
    double& At(int i, int j) { return a_[static_cast<size_t>(i) * (band_ + 1) + (i - j)]; }
    void Cholesky(int n) {
        for (int i = 0; i < n; ++i) {
            for (int j = std::max(0, i - band_); j <= i; ++j) {
                double s = At(i, j);
                for (int k = std::max(0, i - band_); k < j; ++k)
                    if (j - k <= band_) s -= At(i, k) * At(j, k);
                if (i == j)
                    At(i, i) = std::sqrt(std::max(s, 1e-18));
                else
                    At(i, j) = s / At(j, j);
            }
        }
    }
    void Solve(int n, std::vector<double>& x) {
        for (int i = 0; i < n; ++i) {
            for (int k = std::max(0, i - band_); k < i; ++k) x[i] -= At(i, k) * x[k];
            x[i] /= At(i, i);
        }
        for (int i = n - 1; i >= 0; --i) {
            for (int k = i + 1; k <= std::min(n - 1, i + band_); ++k) x[i] -= At(k, i) * x[k];
            x[i] /= At(i, i);
        }
    }

    int subSteps_;
    int mid_ = 0;
    int band_ = -1;
    std::vector<Body> bodies_;
    std::vector<Pin> pins_;
    std::vector<int> middleDeck_;
    std::map<std::pair<double, double>, std::pair<int, int>> nodes_;
    std::vector<Row> rows_;
    std::vector<double> rhs_, lambda_, a_;
};

void Print(const std::string& name, const Result& r, const Result& reference) {
    std::printf(
        "%-48s %7.3f ms/step  %6.1fx real time  sag %.4f (%+.1f%%)  swing %.4f  peak hinge %7.0f N "
        "(%+.1f%%)\n",
        name.c_str(), r.msPerStep, kDt * 1e3 / r.msPerStep, r.sag,
        100 * (r.sag - reference.sag) / reference.sag, r.swing, r.peakForce,
        100 * (r.peakForce - reference.peakForce) / reference.peakForce);
}

}  // namespace

int main() {
    Result today = Box2DTruss(false, 6).Run();
    Print("Box2D, two bodies per node, 6 sub-steps", today, today);
    for (int n : {5, 4})
        Print("Box2D, two bodies per node, " + std::to_string(n) + " sub-steps", Box2DTruss(false, n).Run(),
              today);
    for (int n : {6, 5, 4, 3})
        for (int it : {40, 30, 20})
            Print("Box2D, one body per node, " + std::to_string(n) + " sub-steps x " + std::to_string(it),
                  Box2DTruss(true, n, it).Run(), today);
    for (int n : {1, 2, 6})
        Print("direct solve, one body per node, " + std::to_string(n) + " sub-steps",
              DirectTruss(n, true).Run(), today);
    Print("direct solve, two bodies per node, 2 sub-steps", DirectTruss(2, false).Run(), today);
    std::fflush(stdout);
    return 0;
}
