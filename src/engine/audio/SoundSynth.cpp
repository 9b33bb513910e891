#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"

namespace sw {

namespace {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<double>;

// splitmix64: the same numbers on every platform and compiler, unlike std's distributions.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Signed() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

  private:
    uint64_t state_;
};

// Each sound mixes its own stream of numbers into the seed, so two sounds with the same seed
// are still unrelated noise.
Rng RngFor(uint32_t seed, uint32_t sound) {
    return Rng((static_cast<uint64_t>(sound) << 32) ^ seed);
}

// RBJ cookbook biquads (transposed direct form II).
class Biquad {
  public:
    static Biquad LowPass(double hz, double q) { return Make(hz, q, 0); }
    static Biquad HighPass(double hz, double q) { return Make(hz, q, 1); }
    static Biquad BandPass(double hz, double q) { return Make(hz, q, 2); }  // 0 dB at the centre

    double operator()(double x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

  private:
    static Biquad Make(double hz, double q, int kind) {
        double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        double b0, b1, b2;
        if (kind == 0) {
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        } else if (kind == 1) {
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        } else {
            b0 = alpha, b1 = 0, b2 = -alpha;
        }
        double a0 = 1 + alpha;
        Biquad f;
        f.b0_ = b0 / a0, f.b1_ = b1 / a0, f.b2_ = b2 / a0;
        f.a1_ = -2 * c / a0, f.a2_ = (1 - alpha) / a0;
        return f;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

template <class F>
void Filter(Buffer& b, F f) {
    for (double& v : b) v = f(v);
}

// Filters a loop as if it had always been playing round and round: one pass to settle the
// filter's state on the loop's own end, then the pass that is kept. What comes out joins its
// end to its start just as smoothly as the input did.
template <class F>
void FilterLoop(Buffer& b, F f) {
    for (double v : b) f(v);
    for (double& v : b) v = f(v);
}

Buffer WhiteNoise(size_t n, Rng& rng) {
    Buffer b(n);
    for (double& v : b) v = rng.Signed();
    return b;
}

double Rms(const Buffer& b) {
    double s = 0;
    for (double v : b) s += v * v;
    return b.empty() ? 0 : std::sqrt(s / b.size());
}

void ScaleToRms(Buffer& b, double target) {
    double r = Rms(b);
    if (r > 0)
        for (double& v : b) v *= target / r;
}

void Mix(Buffer& into, const Buffer& b, double gain) {
    for (size_t i = 0; i < into.size() && i < b.size(); ++i) into[i] += gain * b[i];
}

// Raised-cosine edge: 0 at t <= 0, 1 at t >= width.
double Edge(double t, double width) {
    if (t <= 0) return 0;
    if (t >= width) return 1;
    return 0.5 - 0.5 * std::cos(kTwoPi / 2 * t / width);
}

double Seconds(size_t i) {
    return static_cast<double>(i) / kRate;
}
size_t SamplesFor(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

std::shared_ptr<AudioClip> ToClip(const char* name, const Buffer& b, double peak) {
    double p = 0;
    for (double v : b) {
        // AudioClip would quietly zero such samples; a broken recipe must fail loudly instead.
        if (!std::isfinite(v))
            throw std::logic_error(std::string("SoundSynth: '") + name + "' made a non-finite sample");
        p = std::max(p, std::fabs(v));
    }
    double scale = p > 0 ? peak / p : 0;
    std::vector<float> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) out[i] = static_cast<float>(b[i] * scale);
    return AudioClip::Create(name, SoundSynth::kSampleRate, std::move(out));
}

// One-shots: rumble and DC go (a high-pass), then the edges are faded so the sound starts and
// ends on silence whatever the generator left there.
std::shared_ptr<AudioClip> FinishOneShot(const char* name, Buffer b, double peak, double fadeIn,
                                         double fadeOut) {
    Filter(b, Biquad::HighPass(30, 0.707));
    double len = Seconds(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        b[i] *= Edge(t, fadeIn) * Edge(len - t - 1.0 / kRate, fadeOut);
    }
    return ToClip(name, b, peak);
}

// Loops: the same cleaning done round the loop, the mean taken out, and the loop turned so
// it starts at its quietest zero crossing (starting a loop mid-swing would pop).
std::shared_ptr<AudioClip> FinishLoop(const char* name, Buffer b, double peak) {
    FilterLoop(b, Biquad::HighPass(30, 0.707));
    double mean = std::accumulate(b.begin(), b.end(), 0.0) / static_cast<double>(b.size());
    for (double& v : b) v -= mean;
    size_t best = 0;
    double bestStep = INFINITY;
    for (size_t i = 0; i < b.size(); ++i) {
        double prev = b[(i + b.size() - 1) % b.size()];
        if ((prev < 0) != (b[i] < 0) && std::fabs(prev) + std::fabs(b[i]) < bestStep) {
            bestStep = std::fabs(prev) + std::fabs(b[i]);
            best = i;
        }
    }
    std::rotate(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(best), b.end());
    return ToClip(name, b, peak);
}

// ---------------------------------------------------------------- engines

struct Formant {
    double hz, decay, gain;
};

// An engine: every firing of a cylinder rings the exhaust's resonances and puffs some noise.
// The loop holds a whole number of engine cycles and everything is laid round it, so it
// repeats seamlessly.
struct EngineRecipe {
    const char* name;
    double seconds;
    int firings;                        // per loop; a multiple of the pattern size, and even
    std::vector<double> cylinderGain;   // firing strength of each cylinder in order
    std::vector<double> cylinderShift;  // early/late firing, in firing intervals (uneven twins)
    std::vector<Formant> formants;
    double jitter;  // firing-to-firing strength wander
    double noiseGain, noiseDecay, noiseHz, noiseQ;
    double knockGain, knockHz, knockDecay;  // diesel clatter
    double bodyGain, halfOrderGain;         // the firing frequency and half of it, as plain tones
    double lowPassHz;
    double peak;
};

std::shared_ptr<AudioClip> RenderEngine(const EngineRecipe& r, Rng rng) {
    const size_t n = SamplesFor(r.seconds);
    const double period = static_cast<double>(n) / r.firings;
    Buffer tone(n, 0.0), puff(n, 0.0), knock(n, 0.0);
    double longest = r.noiseDecay;
    for (const Formant& f : r.formants) longest = std::max(longest, f.decay);
    const size_t pulseLen = std::min(n - 1, SamplesFor(longest * 7));
    const size_t pattern = r.cylinderGain.size();
    for (int k = 0; k < r.firings; ++k) {
        size_t cyl = static_cast<size_t>(k) % pattern;
        double onset = (k + 0.5 + r.cylinderShift[cyl]) * period;
        double first = std::ceil(onset);
        double amp = r.cylinderGain[cyl] * (1 + r.jitter * rng.Signed());
        double knockPhase = rng.Range(0, kTwoPi);
        for (size_t j = 0; j < pulseLen; ++j) {
            double tau = (first - onset + static_cast<double>(j)) / kRate;
            size_t idx = (static_cast<size_t>(first) + j) % n;
            double rise = 1 - std::exp(-tau / 0.0006);
            double v = 0;
            for (const Formant& f : r.formants)
                v += f.gain * std::sin(kTwoPi * f.hz * tau) * std::exp(-tau / f.decay);
            tone[idx] += amp * rise * v;
            puff[idx] += amp * rise * rng.Signed() * std::exp(-tau / r.noiseDecay);
            if (r.knockGain > 0)
                knock[idx] += amp * rise * std::sin(kTwoPi * r.knockHz * tau + knockPhase) *
                              std::exp(-tau / r.knockDecay);
        }
    }
    FilterLoop(puff, Biquad::BandPass(r.noiseHz, r.noiseQ));
    ScaleToRms(tone, 1.0);
    ScaleToRms(puff, 1.0);
    Buffer out = tone;
    Mix(out, puff, r.noiseGain);
    if (r.knockGain > 0) {
        ScaleToRms(knock, 1.0);
        Mix(out, knock, r.knockGain);
    }
    // Whole numbers of cycles per loop: the firing rate and half of it.
    const double halfPhase = rng.Range(0, kTwoPi);
    for (size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n);
        out[i] += r.bodyGain * std::sin(kTwoPi * r.firings * x) * 1.4142 +
                  r.halfOrderGain * std::sin(kTwoPi * (r.firings / 2) * x + halfPhase) * 1.4142;
    }
    FilterLoop(out, Biquad::LowPass(r.lowPassHz, 0.707));
    return FinishLoop(r.name, std::move(out), r.peak);
}

}  // namespace

// ---------------------------------------------------------------- one-shots

namespace {
// Clips are immutable and made from a seed alone: while one is in use anywhere, asking again
// hands out the same clip instead of synthesising it anew. Each is made lazily: its length is
// known from the recipe, its samples are synthesised when an output first asks for them (a
// silent one never does).
template <class Make>
std::shared_ptr<AudioClip> Cached(const char* key, uint32_t seed, const char* name, double seconds,
                                  Make make) {
    static std::map<std::pair<std::string, uint32_t>, std::weak_ptr<AudioClip>> cache;
    auto k = std::make_pair(std::string(key), seed);
    if (auto live = cache[k].lock()) return live;
    std::shared_ptr<AudioClip> clip = AudioClip::CreateLazy(
        name, SoundSynth::kSampleRate, SamplesFor(seconds), [make] { return make()->Samples(); });
    cache[k] = clip;
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> SoundSynth::Click(uint32_t seed) {
    return Cached("Click", seed, "click", 0.03, [seed] {
        Rng rng = RngFor(seed, 1);
        Buffer b(SamplesFor(0.03));
        Buffer tick = WhiteNoise(b.size(), rng);
        Filter(tick, Biquad::BandPass(5200, 1.2));
        ScaleToRms(tick, 1.0);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = Seconds(i);
            b[i] = std::sin(kTwoPi * 1900 * t) * std::exp(-t / 0.005) +
                   0.45 * std::sin(kTwoPi * 3400 * t + 0.3) * std::exp(-t / 0.0035) +
                   0.35 * tick[i] * std::exp(-t / 0.0015);
        }
        return FinishOneShot("click", std::move(b), 0.55, 0.0004, 0.004);
    });
}

std::shared_ptr<AudioClip> SoundSynth::Create(uint32_t seed) {
    return Cached("Create", seed, "create", 0.16, [seed] {
        Rng rng = RngFor(seed, 2);
        Buffer b(SamplesFor(0.16));
        double phase = rng.Range(0, kTwoPi), sparkle = rng.Range(0, kTwoPi);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = Seconds(i);
            // Up a fifth in the first 50 ms, then it holds.
            double hz = 740 * std::pow(2.0, std::min(t, 0.05) / 0.05 * (7.0 / 12.0));
            phase += kTwoPi * hz / kRate;
            double v = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
            v += 0.25 * std::sin(kTwoPi * 2960 * t + sparkle) * std::exp(-t / 0.02);
            b[i] = v * Edge(t, 0.003) * std::exp(-t / 0.055);
        }
        return FinishOneShot("create", std::move(b), 0.6, 0.001, 0.01);
    });
}

std::shared_ptr<AudioClip> SoundSynth::Delete(uint32_t seed) {
    return Cached("Delete", seed, "delete", 0.2, [seed] {
        Rng rng = RngFor(seed, 3);
        Buffer b(SamplesFor(0.2));
        double phase = rng.Range(0, kTwoPi);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = Seconds(i);
            // Falls about an octave and a half over the sound.
            double hz = 660 * std::pow(2.0, -1.6 * t / 0.2);
            phase += kTwoPi * hz / kRate;
            double v = std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25;  // soft triangle
            b[i] = v * Edge(t, 0.003) * std::exp(-t / 0.07);
        }
        return FinishOneShot("delete", std::move(b), 0.6, 0.001, 0.015);
    });
}

std::shared_ptr<AudioClip> SoundSynth::Refuse(uint32_t seed) {
    return Cached("Refuse", seed, "refuse", 0.3, [seed] {
        Rng rng = RngFor(seed, 4);
        Buffer b(SamplesFor(0.3));
        const double f1 = 92, f2 = 97.5;
        double p1 = rng.Range(0, kTwoPi), p2 = rng.Range(0, kTwoPi);
        const int harmonics = static_cast<int>(3500 / f2);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = Seconds(i);
            double env = 0;
            for (double start : {0.0, 0.16}) {
                double local = t - start;
                if (local >= 0 && local <= 0.12) env += Edge(local, 0.006) * Edge(0.12 - local, 0.018);
            }
            if (env == 0) continue;
            // Two slightly detuned band-limited saws: the beating makes the buzz.
            double v = 0;
            for (int k = 1; k <= harmonics; ++k)
                v += (std::sin(k * (kTwoPi * f1 * t + p1)) + 0.6 * std::sin(k * (kTwoPi * f2 * t + p2))) / k;
            b[i] = v * env;
        }
        Filter(b, Biquad::LowPass(1800, 0.707));
        return FinishOneShot("refuse", std::move(b), 0.55, 0.001, 0.01);
    });
}

std::shared_ptr<AudioClip> SoundSynth::MetalBreak(uint32_t seed) {
    return Cached("MetalBreak", seed, "metal_break", 0.6, [seed] {
        Rng rng = RngFor(seed, 5);
        const size_t n = SamplesFor(0.6);
        // The crack: a sharp high noise snap.
        Buffer snap = WhiteNoise(n, rng);
        Filter(snap, Biquad::HighPass(2000, 0.707));
        ScaleToRms(snap, 1.0);
        // The crunch: mid noise in grains of tearing steel.
        Buffer crunch = WhiteNoise(n, rng);
        Filter(crunch, Biquad::BandPass(1400, 0.8));
        ScaleToRms(crunch, 1.0);
        Buffer grain(n);
        {
            double level = 1, target = 1;
            for (size_t i = 0; i < n; ++i) {
                if (i % SamplesFor(0.004) == 0) target = rng.Range(0.25, 1.0);
                level += (target - level) * 0.01;
                grain[i] = level;
            }
        }
        // The ring: two free bars' inharmonic partials, slightly detuned, high ones dying first.
        struct Partial {
            double hz, gain, decay, phase;
        };
        std::vector<Partial> ring;
        const double ratios[] = {1, 2.756, 5.404, 8.933, 13.344};
        const double gains[] = {0.5, 0.4, 0.3, 0.2, 0.12};
        const double decays[] = {0.45, 0.3, 0.2, 0.13, 0.08};
        const double base = rng.Range(380, 420);
        for (double bar : {1.0, 1.47})
            for (int k = 0; k < 5; ++k)
                ring.push_back({base * bar * ratios[k] * (1 + 0.004 * rng.Signed()),
                                gains[k] * (bar == 1.0 ? 1.0 : 0.5), decays[k] * (bar == 1.0 ? 1.0 : 0.8),
                                rng.Range(0, kTwoPi)});
        Buffer b(n);
        for (size_t i = 0; i < n; ++i) {
            double t = Seconds(i);
            double r = 0;
            for (const Partial& p : ring)
                r += p.gain * std::sin(kTwoPi * p.hz * t + p.phase) * std::exp(-t / p.decay);
            b[i] = 0.8 * snap[i] * std::exp(-t / 0.012) + 0.7 * crunch[i] * grain[i] * std::exp(-t / 0.09) +
                   0.8 * r * Edge(t, 0.002) +
                   0.6 * std::sin(kTwoPi * 65 * t) * std::exp(-t / 0.05) * Edge(t, 0.002);
        }
        return FinishOneShot("metal_break", std::move(b), 0.9, 0.0005, 0.06);
    });
}

// ---------------------------------------------------------------- loops

std::shared_ptr<AudioClip> SoundSynth::CarEngine(uint32_t seed) {
    return Cached("CarEngine", seed, "car", 0.5, [seed] {
        // Four cylinders, 88 firings a second: a smooth petrol hum.
        static const EngineRecipe r{"car",
                                    0.5,
                                    44,
                                    {1, 0.9, 0.96, 0.88},
                                    {0, 0, 0, 0},
                                    {{190, 0.010, 1.0}, {470, 0.006, 0.55}, {1250, 0.003, 0.25}},
                                    0.06,
                                    0.25,
                                    0.004,
                                    900,
                                    0.7,
                                    0,
                                    0,
                                    0,
                                    0.35,
                                    0.15,
                                    4500,
                                    0.8};
        return RenderEngine(r, RngFor(seed, 6));
    });
}

std::shared_ptr<AudioClip> SoundSynth::TruckEngine(uint32_t seed) {
    return Cached("TruckEngine", seed, "truck", 0.75, [seed] {
        // Six-cylinder diesel at 48 firings a second, with injector clatter on top.
        static const EngineRecipe r{"truck",
                                    0.75,
                                    36,
                                    {1, 0.93, 0.97, 0.9, 0.95, 0.88},
                                    {0, 0, 0, 0, 0, 0},
                                    {{120, 0.014, 1.0}, {300, 0.008, 0.6}, {780, 0.004, 0.35}},
                                    0.08,
                                    0.35,
                                    0.006,
                                    600,
                                    0.6,
                                    0.35,
                                    2900,
                                    0.0015,
                                    0.4,
                                    0.2,
                                    6000,
                                    0.8};
        return RenderEngine(r, RngFor(seed, 7));
    });
}

std::shared_ptr<AudioClip> SoundSynth::TractorEngine(uint32_t seed) {
    return Cached("TractorEngine", seed, "tractor", 1.0, [seed] {
        // An uneven twin at 28 firings a second: putt-putt.
        static const EngineRecipe r{
            "tractor", 1.0,        28,
            {1, 0.8},  {0, -0.16}, {{85, 0.028, 1.0}, {210, 0.014, 0.7}, {520, 0.007, 0.35}},
            0.1,       0.4,        0.012,
            450,       0.5,        0.12,
            1800,      0.002,      0.25,
            0.35,      3500,       0.85};
        return RenderEngine(r, RngFor(seed, 8));
    });
}

std::shared_ptr<AudioClip> SoundSynth::Water(uint32_t seed) {
    return Cached("Water", seed, "water", 4.0, [seed] {
        Rng rng = RngFor(seed, 9);
        const size_t n = SamplesFor(4.0);
        auto cycles = [n](size_t i, double k, double phase) {
            return std::sin(kTwoPi * k * static_cast<double>(i) / static_cast<double>(n) + phase);
        };
        // Swells: whole numbers of cycles per loop, so they join up too.
        const double s1 = rng.Range(0, kTwoPi), s2 = rng.Range(0, kTwoPi), s3 = rng.Range(0, kTwoPi);
        Buffer wash = WhiteNoise(n, rng);
        FilterLoop(wash, Biquad::LowPass(700, 0.707));
        ScaleToRms(wash, 1.0);
        Buffer hiss = WhiteNoise(n, rng);
        FilterLoop(hiss, Biquad::BandPass(2500, 0.8));
        FilterLoop(hiss, Biquad::LowPass(6000, 0.707));
        ScaleToRms(hiss, 1.0);
        Buffer rumble = WhiteNoise(n, rng);
        FilterLoop(rumble, Biquad::LowPass(120, 0.707));
        ScaleToRms(rumble, 1.0);
        Buffer b(n);
        for (size_t i = 0; i < n; ++i) {
            double swell = 0.55 + 0.25 * cycles(i, 3, s1) + 0.2 * cycles(i, 5, s2);
            // Waves break now and then, not on a beat: three unrelated swells must line up.
            double splash =
                std::pow(std::max(0.0, 0.5 * cycles(i, 3, s1 + 0.6) + 0.35 * cycles(i, 5, s2 + 0.4) +
                                           0.3 * cycles(i, 7, s3)),
                         2);
            b[i] = 0.6 * wash[i] * swell + 0.3 * hiss[i] * (0.3 + 0.7 * splash) + 0.5 * rumble[i];
        }
        // Bubbles and plinks: short rising tones here and there, laid round the loop.
        for (int k = 0; k < 30; ++k) {
            size_t at = static_cast<size_t>(rng.Uniform() * n);
            double hz = rng.Range(700, 1900), gain = rng.Range(0.08, 0.2), decay = rng.Range(0.012, 0.035);
            double phase = 0;
            for (size_t j = 0; j < SamplesFor(decay * 6); ++j) {
                double tau = Seconds(j);
                phase += kTwoPi * hz * (1 + 3 * tau) / kRate;
                b[(at + j) % n] += gain * std::sin(phase) * std::exp(-tau / decay) * Edge(tau, 0.001);
            }
        }
        return FinishLoop("water", std::move(b), 0.5);
    });
}

std::shared_ptr<AudioClip> SoundSynth::MenuMusic(uint32_t seed) {
    // 96 beats a minute, four bars of C, A minor, F and G: a soft pad, a plucked arpeggio in
    // eighths and a round bass. Every note's tail wraps round the loop's end into its start,
    // and the pad's chords cross-fade, so the loop has no seam to hear.
    constexpr double kBeat = 60.0 / 96.0;
    constexpr double kSeconds = 16 * kBeat;
    return Cached("MenuMusic", seed, "menu_music", kSeconds, [seed] {
        Rng rng = RngFor(seed, 10);
        const size_t n = SamplesFor(kSeconds);
        auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
        const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
        const int roots[4] = {36, 33, 29, 31};
        Buffer pad(n, 0.0), pluck(n, 0.0), bass(n, 0.0);
        auto lay = [n](Buffer& into, double start, double seconds, auto voice) {
            const size_t first = SamplesFor(start), count = SamplesFor(seconds);
            for (size_t j = 0; j < count; ++j) into[(first + j) % n] += voice(Seconds(j));
        };
        const double bar = 4 * kBeat;
        for (int c = 0; c < 4; ++c) {
            // The pad: three slightly detuned voices a note, swelling in and out across the bar
            // and half a beat into the next.
            for (int note : chords[c])
                for (double detune : {-0.004, 0.0, 0.005}) {
                    const double f = hz(note - 12) * (1 + detune), phase = rng.Range(0, kTwoPi);
                    const double len = bar + 0.5 * kBeat;
                    lay(pad, c * bar, len, [=](double t) {
                        const double w = kTwoPi * f * t + phase;
                        const double env = Edge(t, 0.6 * kBeat) * Edge(len - t, 0.9 * kBeat);
                        return env * (std::sin(w) + 0.3 * std::sin(2 * w) + 0.12 * std::sin(3 * w));
                    });
                }
            // The arpeggio: up and down the chord an octave higher, eighth notes.
            const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int k = 0; k < 8; ++k) {
                const double f = hz(chords[c][order[k]] + 12);
                const double gain = (k % 2 ? 0.7 : 1.0) * rng.Range(0.85, 1.0);
                lay(pluck, c * bar + k * kBeat / 2, 1.2, [=](double t) {
                    const double w = kTwoPi * f * t;
                    return gain * Edge(t, 0.003) * std::exp(-t / 0.28) *
                           (std::sin(w) + 0.25 * std::sin(2 * w) * std::exp(-t / 0.08) +
                            0.1 * std::sin(3 * w) * std::exp(-t / 0.04));
                });
            }
            // The bass on beats one and three.
            for (int beat : {0, 2}) {
                const double f = hz(roots[c]);
                lay(bass, c * bar + beat * kBeat, 1.6 * kBeat, [=](double t) {
                    const double w = kTwoPi * f * t;
                    return Edge(t, 0.01) * Edge(1.6 * kBeat - t, 0.05) * std::exp(-t / 0.6) *
                           (std::sin(w) + 0.35 * std::sin(2 * w));
                });
            }
        }
        FilterLoop(pad, Biquad::LowPass(1400, 0.707));
        ScaleToRms(pad, 1.0);
        ScaleToRms(pluck, 1.0);
        ScaleToRms(bass, 1.0);
        Buffer out = pad;
        for (double& v : out) v *= 0.55;
        Mix(out, pluck, 0.45);
        Mix(out, bass, 0.5);
        FilterLoop(out, Biquad::LowPass(6000, 0.707));
        return FinishLoop("menu_music", std::move(out), 0.45);
    });
}

// ---------------------------------------------------------------- by name

const std::vector<std::string>& SoundSynth::Names() {
    static const std::vector<std::string> names{"click", "create", "delete",  "refuse", "metal_break",
                                                "car",   "truck",  "tractor", "water",  "menu_music"};
    return names;
}

bool SoundSynth::IsLoop(std::string_view name) {
    return name == "car" || name == "truck" || name == "tractor" || name == "water" || name == "menu_music";
}

std::shared_ptr<AudioClip> SoundSynth::Make(std::string_view name, uint32_t seed) {
    if (name == "click") return Click(seed);
    if (name == "create") return Create(seed);
    if (name == "delete") return Delete(seed);
    if (name == "refuse") return Refuse(seed);
    if (name == "metal_break") return MetalBreak(seed);
    if (name == "car") return CarEngine(seed);
    if (name == "truck") return TruckEngine(seed);
    if (name == "tractor") return TractorEngine(seed);
    if (name == "water") return Water(seed);
    if (name == "menu_music") return MenuMusic(seed);
    return nullptr;
}

}  // namespace sw
