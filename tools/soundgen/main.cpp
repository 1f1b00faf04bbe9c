// Synthesises the game's sound effects and its music loop as 16-bit mono WAV files.
// Usage: soundgen <output dir> <name>...   (every name must be one it knows)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

Buffer Silence(double seconds) {
    return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// The step correction that takes the aliasing out of a hard edge (polynomial band-limited step).
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One sample of a wave at `phase` (cycles), `dt` cycles a sample. Square and saw are band-limited, so
// high notes do not fold back as whistles below them.
double Osc(const std::string& wave, double phase, double dt) {
    const double p = phase - std::floor(phase);
    if (wave == "square") {
        double v = p < 0.5 ? 1.0 : -1.0;
        v += PolyBlep(p, dt);
        v -= PolyBlep(std::fmod(p + 0.5, 1.0), dt);
        return 0.6 * v;
    }
    if (wave == "triangle") return 4.0 * std::abs(p - 0.5) - 1.0;
    if (wave == "saw") return 2.0 * p - 1.0 - PolyBlep(p, dt);
    return std::sin(kTau * p);
}

// A note gliding from f0 to f1 with a short attack and an exponential decay, mixed into out at `at` s.
void Tone(Buffer& out, double at, double dur, double f0, double f1, double gain,
          const std::string& wave = "sine", double decay = 6.0) {
    const auto start = static_cast<std::size_t>(at * kRate);
    const auto n = static_cast<std::size_t>(dur * kRate);
    if (out.size() < start + n) out.resize(start + n, 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / dur);
        phase += f / kRate;
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (dur - t) / 0.01);
        out[start + i] += gain * attack * release * std::exp(-decay * t / dur) * Osc(wave, phase, f / kRate);
    }
}

// Filtered noise: lowpass > 0 darkens it (a one-pole filter coefficient in (0, 1)).
void Noise(Buffer& out, double at, double dur, double gain, double lowpass, double decay, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const auto start = static_cast<std::size_t>(at * kRate);
    const auto n = static_cast<std::size_t>(dur * kRate);
    if (out.size() < start + n) out.resize(start + n, 0.0);
    double y = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        y += (u(rng) - y) * lowpass;
        out[start + i] += gain * std::exp(-decay * t / dur) * std::min(1.0, (dur - t) / 0.005) * y;
    }
}

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void Arpeggio(Buffer& out, double at, const std::vector<int>& notes, double step, double len, double gain,
              const std::string& wave) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Tone(out, at + i * step, len, Note(notes[i]), Note(notes[i]), gain, wave, 4.0);
    }
}

Buffer Music() {
    // 8 bars at 120 bpm in A minor pentatonic: a held pad, bass, a plucked lead and soft drums. Notes run
    // past the loop point and are folded back onto its start, so the loop joins without a seam, and the
    // bass and pad overlap the next beat, so the music never drops out before a beat.
    const double beat = 0.5;
    const int bars = 8;
    const auto length = static_cast<std::size_t>(bars * 4 * beat * kRate);
    Buffer out = Silence(bars * 4 * beat);
    const std::vector<int> roots = {-24, -24, -29, -29, -21, -21, -26, -19};  // A, A, E, E, C, C, G, D
    const std::vector<int> scale = {0, 3, 5, 7, 10, 12, 15};
    std::mt19937 rng(7);
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        for (int n : {12, 19, 24})
            Tone(out, t0, 4 * beat + 0.25, Note(roots[bar] + n), Note(roots[bar] + n), 0.05, "sine", 0.6);
        for (int b = 0; b < 4; ++b) {
            Tone(out, t0 + b * beat, beat * 1.2, Note(roots[bar]), Note(roots[bar]), 0.22, "triangle", 1.6);
            Noise(out, t0 + b * beat, 0.05, b % 2 == 0 ? 0.18 : 0.08, 0.9, 8.0, 100 + bar * 4 + b);
            if (b % 2 == 1) Noise(out, t0 + b * beat, 0.12, 0.12, 0.35, 6.0, 200 + bar * 4 + b);
        }
        for (int e = 0; e < 8; ++e) {
            if (rng() % 4 == 0) continue;
            const int note = roots[bar] + 24 + scale[rng() % scale.size()];
            Tone(out, t0 + e * beat / 2, beat * 0.45, Note(note), Note(note), 0.12, "square", 5.0);
        }
    }
    for (std::size_t i = length; i < out.size(); ++i)
        out[i - length] += out[i];
    out.resize(length);
    return out;
}

const std::map<std::string, std::function<Buffer()>>& Recipes() {
    static const std::map<std::string, std::function<Buffer()>> recipes = {
        {"music1", Music},
        {"PaySuccess",
         [] {
             Buffer b;
             Arpeggio(b, 0, {3, 10, 15}, 0.06, 0.18, 0.35, "square");
             return b;
         }},
        {"PayFail",
         [] {
             Buffer b;
             Tone(b, 0, 0.12, 220, 200, 0.35, "square", 2);
             Tone(b, 0.14, 0.2, 185, 150, 0.35, "square", 3);
             return b;
         }},
        {"Cure",
         [] {
             Buffer b;
             Arpeggio(b, 0, {0, 4, 7, 12, 16}, 0.07, 0.35, 0.22, "sine");
             Noise(b, 0, 0.5, 0.05, 0.1, 3, 3);
             return b;
         }},
        {"Reincarnation",
         [] {
             Buffer b;
             Tone(b, 0, 1.6, 110, 880, 0.25, "saw", 2);
             Tone(b, 0, 1.6, 220, 1760, 0.15, "sine", 2);
             Arpeggio(b, 1.0, {12, 16, 19, 24}, 0.1, 0.6, 0.2, "sine");
             return b;
         }},
        {"BtnConfirm",
         [] {
             Buffer b;
             Tone(b, 0, 0.09, 880, 1320, 0.3, "sine", 4);
             return b;
         }},
        {"BtnConfirm2",
         [] {
             Buffer b;
             Tone(b, 0, 0.05, 1046, 1046, 0.25, "triangle", 3);
             Tone(b, 0.05, 0.08, 1568, 1568, 0.25, "triangle", 4);
             return b;
         }},
        {"BtnCancel",
         [] {
             Buffer b;
             Tone(b, 0, 0.1, 660, 440, 0.3, "sine", 4);
             return b;
         }},
        {"BtnCancel2",
         [] {
             Buffer b;
             Tone(b, 0, 0.05, 784, 784, 0.25, "triangle", 3);
             Tone(b, 0.05, 0.08, 523, 523, 0.25, "triangle", 4);
             return b;
         }},
        {"LevelUp",
         [] {
             Buffer b;
             Arpeggio(b, 0, {0, 4, 7, 12, 7, 12, 16, 19}, 0.06, 0.2, 0.25, "square");
             return b;
         }},
        {"RestoreEnergy",
         [] {
             Buffer b;
             Tone(b, 0, 0.35, 300, 1200, 0.25, "triangle", 2);
             Tone(b, 0.08, 0.3, 600, 2400, 0.12, "sine", 3);
             return b;
         }},
        {"BreakThrough",
         [] {
             Buffer b;
             Tone(b, 0, 0.5, 200, 800, 0.25, "saw", 3);
             Arpeggio(b, 0.15, {7, 12, 19, 24}, 0.05, 0.35, 0.22, "square");
             Noise(b, 0, 0.3, 0.12, 0.6, 5, 9);
             return b;
         }},
        {"BubbleBroken",
         [] {
             Buffer b;
             Tone(b, 0, 0.08, 1800, 400, 0.35, "sine", 5);
             Noise(b, 0, 0.06, 0.15, 0.8, 6, 5);
             return b;
         }},
        {"Impact",
         [] {
             Buffer b;
             Tone(b, 0, 0.4, 120, 40, 0.5, "sine", 4);
             Noise(b, 0, 0.35, 0.35, 0.25, 5, 11);
             return b;
         }},
        {"TakeCoin",
         [] {
             Buffer b;
             Tone(b, 0, 0.05, 1976, 1976, 0.2, "square", 2);
             Tone(b, 0.05, 0.15, 2637, 2637, 0.2, "square", 5);
             return b;
         }},
        {"TakeSoul",
         [] {
             Buffer b;
             Tone(b, 0, 0.25, 500, 1500, 0.22, "sine", 3);
             Tone(b, 0, 0.25, 753, 2250, 0.1, "sine", 3);
             return b;
         }},
        {"SwordHit1",
         [] {
             Buffer b;
             Noise(b, 0, 0.12, 0.45, 0.7, 5, 21);
             Tone(b, 0, 0.1, 300, 120, 0.3, "triangle", 4);
             return b;
         }},
        {"SwordHit2",
         [] {
             Buffer b;
             Noise(b, 0, 0.14, 0.45, 0.55, 5, 22);
             Tone(b, 0, 0.12, 260, 100, 0.3, "triangle", 4);
             return b;
         }},
        {"SwordHit3",
         [] {
             Buffer b;
             Noise(b, 0, 0.1, 0.5, 0.85, 6, 23);
             Tone(b, 0, 0.08, 340, 150, 0.3, "triangle", 4);
             return b;
         }},
        {"Shoot",
         [] {
             Buffer b;
             Noise(b, 0, 0.18, 0.3, 0.3, 3, 31);
             Tone(b, 0, 0.15, 900, 500, 0.15, "sine", 4);
             return b;
         }},
    };
    return recipes;
}

void Put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& f, std::uint32_t v) {
    Put16(f, static_cast<std::uint16_t>(v & 0xffff));
    Put16(f, static_cast<std::uint16_t>(v >> 16));
}

// Loudness as the ear judges a short sound: the mean power of its 50 ms blocks that lie within 20 dB of
// its loudest block, so silence and tails do not make a sound seem quieter than it plays.
double GatedRms(const Buffer& samples) {
    const std::size_t block = kRate / 20;
    std::vector<double> power;
    for (std::size_t i = 0; i < samples.size(); i += block) {
        double sum = 0;
        const std::size_t end = std::min(samples.size(), i + block);
        for (std::size_t j = i; j < end; ++j)
            sum += samples[j] * samples[j];
        power.push_back(sum / double(end - i));
    }
    if (power.empty()) return 0;
    const double gate = *std::max_element(power.begin(), power.end()) * 0.01;  // -20 dB
    double sum = 0;
    int n = 0;
    for (double p : power) {
        if (p >= gate && p > 0) sum += p, ++n;
    }
    return n ? std::sqrt(sum / n) : 0;
}

bool WriteWav(const std::filesystem::path& path, const Buffer& samples, double targetRms) {
    // Every sound at one loudness; peaks the gain pushes past the ceiling are rounded off softly
    // instead of lowering the whole sound.
    const double rms = GatedRms(samples);
    const double gain = rms > 0 ? targetRms / rms : 0.0;
    constexpr double kCeiling = 0.95;
    auto shape = [&](double s) {
        const double v = s * gain;
        return std::abs(v) <= 0.7 ? v : std::copysign(0.7 + (kCeiling - 0.7) * std::tanh((std::abs(v) - 0.7) / (kCeiling - 0.7)), v);
    };
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (double s : samples) {
        const double v = std::clamp(shape(s), -1.0, 1.0);
        Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
    }
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundgen <output dir> <name>...\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        auto it = Recipes().find(argv[i]);
        if (it == Recipes().end()) {
            std::fprintf(stderr, "soundgen: no recipe for %s\n", argv[i]);
            return 1;
        }
        const auto path = dir / (std::string(argv[i]) + ".wav");
        // Effects at -16 dBFS; the music loop sits 6 dB under them.
        const double target = it->first.rfind("music", 0) == 0 ? 0.079 : 0.158;
        if (!WriteWav(path, it->second(), target)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
