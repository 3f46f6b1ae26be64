#pragma once
// Filters shared by the synthesiser, the software mixer and the OpenAL streaming path.
#include <cmath>

namespace eng {

// The low-pass settings a voice carries: cutoff in Hz, resonance as the filter's Q (1 is a
// gentle knee, higher values ring at the cutoff), and an on switch.
struct AudioLowPass {
    bool enabled = false;
    float cutoffHz = 5000.0f;
    float resonance = 1.0f;
    bool operator==(const AudioLowPass&) const = default;
};

// A second-order filter (the usual "cookbook" biquad, transposed direct form II). One instance
// filters one channel; changing the settings keeps the state, so sweeps do not click.
class AudioBiquad {
public:
    enum class Type { LowPass, HighPass, BandPass };

    // Cutoff is clamped to 10 Hz .. 0.45 × sample rate, Q to at least 0.1.
    void set(Type type, double cutoffHz, double q, double sampleRate);
    void reset() { z1_ = z2_ = 0.0; }
    float process(float x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// The magnitude of a second-order low-pass with this cutoff and Q at `frequencyHz`, clamped to
// 0..1. OpenAL's EFX low-pass only takes a high-frequency gain at a fixed reference frequency,
// so this is how our cutoff/resonance settings are approximated there.
float lowPassGainAt(float cutoffHz, float resonance, float frequencyHz);

}  // namespace eng
