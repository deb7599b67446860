#pragma once
// How much grip a tyre has for a given slip. From 0 at slip 0 the factor
// rises (eased, steepest at 0) to the extremum (slip, value), then eases over
// to the asymptote (slip, value) and stays flat beyond. A tyre's force is
// factor x stiffness x the wheel's load. Slips are magnitudes; the sign of a
// force comes from the direction of the slip.
namespace engine {

struct FrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    static FrictionCurve Forward() { return {}; }
    static FrictionCurve Sideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

    // The curve's factor at |slip|, stiffness not included.
    float Evaluate(float slip) const;
    // The largest factor the curve reaches, and the slip where it does.
    float PeakValue() const;
    float PeakSlip() const;
    // The slip on the rising part where the factor is `value`; the peak slip
    // for values at or beyond the peak.
    float SlipForValue(float value) const;
};

}  // namespace engine
