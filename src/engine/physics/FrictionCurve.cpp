/*
 * Evaluates a two-piece grip curve and inverts its rising piece; negative values are taken as 0.
 */
#include "engine/physics/FrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float MIN_SPAN = 1e-6f;
}

float FrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    const float ev = std::max(extremumValue, 0.0f);
    const float av = std::max(asymptoteValue, 0.0f);
    if (s <= 0.0f) return 0.0f;
    if (s < extremumSlip) {
        const float t = s / extremumSlip;  // extremumSlip > s > 0 here
        // Half way to the extremum this gives 0.75 of its value, and the slope reaches 0 at the
        // top, where the next piece starts flat.
        return ev * t * (2.0f - t);
    }
    const float span = asymptoteSlip - extremumSlip;
    // With the two slips equal or swapped there is nothing to blend, and the division below must
    // not run.
    if (s >= asymptoteSlip || span < MIN_SPAN) return s >= asymptoteSlip ? av : ev;
    const float u = (s - extremumSlip) / span;
    return ev + (av - ev) * u * u * (3.0f - 2.0f * u);
}

float FrictionCurve::PeakValue() const {
    return std::max(std::max(extremumValue, asymptoteValue), 0.0f);
}

float FrictionCurve::PeakSlip() const {
    return asymptoteValue > extremumValue ? std::max(asymptoteSlip, 0.0f) : std::max(extremumSlip, 0.0f);
}

// For value 0.75, extremum value 1 and slip 0.4, t is 1 - sqrt(0.25) = 0.5 and the result 0.2.
float FrictionCurve::SlipForValue(float value) const {
    const float ev = std::max(extremumValue, 0.0f);
    if (value <= 0.0f) return 0.0f;
    if (value >= ev || ev <= 0.0f) return PeakSlip();
    // Inverse of ev * t * (2 - t) on t in [0, 1].
    const float t = 1.0f - std::sqrt(std::max(0.0f, 1.0f - value / ev));
    return t * std::max(extremumSlip, 0.0f);
}

}  // namespace engine
