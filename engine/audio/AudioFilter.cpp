/*
 * Computes biquad coefficients and estimates a low-pass filter's gain at a single frequency.
 */
#include "engine/audio/AudioFilter.h"

#include <algorithm>
#include <numbers>

namespace eng {

void AudioBiquad::set(Type type, double cutoffHz, double q, double sampleRate) {
    // Written as a negation so that NaN is refused too; the old coefficients stay.
    if (!(sampleRate > 0)) return;
    // At 48000 Hz the upper limit is 21600 Hz, below half the rate.
    double fc = std::clamp(std::isfinite(cutoffHz) ? cutoffHz : 10.0, 10.0, 0.45 * sampleRate);
    q = std::max(std::isfinite(q) ? q : 0.707, 0.1);
    double w = 2.0 * std::numbers::pi * fc / sampleRate;
    double cw = std::cos(w);
    double alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    double b0, b1, b2;
    switch (type) {
        case Type::LowPass: b0 = (1.0 - cw) / 2.0; b1 = 1.0 - cw; b2 = b0; break;
        case Type::HighPass: b0 = (1.0 + cw) / 2.0; b1 = -(1.0 + cw); b2 = b0; break;
        default: b0 = alpha; b1 = 0.0; b2 = -alpha; break;  // band-pass, 0 dB at the centre
    }
    // Dividing by a0 here spares process() a division per sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

float lowPassGainAt(float cutoffHz, float resonance, float frequencyHz) {
    if (!(cutoffHz > 0.0f)) return 0.0f;
    double r = frequencyHz / cutoffHz;
    double q = std::max(static_cast<double>(resonance), 0.1);
    // At the cutoff r is 1, so the gain equals Q: 0.5 gives 0.5, while 2 is clamped to 1.
    double d = (1.0 - r * r) * (1.0 - r * r) + (r / q) * (r / q);
    double g = d > 0.0 ? 1.0 / std::sqrt(d) : 1.0;
    return static_cast<float>(std::clamp(g, 0.0, 1.0));
}

}  // namespace eng
