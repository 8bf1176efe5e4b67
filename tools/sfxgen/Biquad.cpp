/*
 * Turns a filter type, a cutoff in Hz and a Q into the five coefficients Process uses, leaving the
 * sample history alone so that a filter can be re-tuned in the middle of a signal.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

void Biquad::Set(FilterType type, double cutoff, double q) {
    // Keep the cutoff clear of Nyquist, where the cookbook formulas blow up.
    double f = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
    double w0 = 2.0 * std::numbers::pi * f / kSampleRate;
    double cw = std::cos(w0);
    double alpha = std::sin(w0) / (2.0 * q);
    double a0 = 1.0 + alpha;
    double nb0 = 0, nb1 = 0, nb2 = 0;
    switch (type) {
        case FilterType::Lowpass:
            nb0 = (1.0 - cw) / 2.0;
            nb1 = 1.0 - cw;
            nb2 = nb0;
            break;
        case FilterType::Highpass:
            nb0 = (1.0 + cw) / 2.0;
            nb1 = -(1.0 + cw);
            nb2 = nb0;
            break;
        case FilterType::Bandpass:  // 0 dB peak gain
            nb0 = alpha;
            nb1 = 0.0;
            nb2 = -alpha;
            break;
        case FilterType::Notch:
            nb0 = 1.0;
            nb1 = -2.0 * cw;
            nb2 = 1.0;
            break;
    }
    // Dividing by a0 scales the leading feedback coefficient to 1, which is why Process has no a0
    // term. With a positive q, a0 stays above 1.
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = -2.0 * cw / a0;
    a2 = (1.0 - alpha) / a0;
}

}  // namespace sfxgen
