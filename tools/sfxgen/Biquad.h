#pragma once

#include "SfxParams.h"

namespace sfxgen {

// RBJ cookbook biquad; coefficients can be changed while running for cutoff sweeps.
class Biquad {
public:
    void Set(FilterType type, double cutoff, double q);
    double Process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace sfxgen
