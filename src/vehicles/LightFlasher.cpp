/*
 * Runs an endless routine from the start that swaps two lights between intensity 1 and 0, skipping
 * a light that isn't set.
 */
#include "vehicles/LightFlasher.h"

void LightFlasher::OnStart() { StartRoutine(Flash()); }

void LightFlasher::Set(float first, float second) {
    if (l1) l1->SetIntensity(first);
    if (l2) l2->SetIntensity(second);
}

engine::Routine LightFlasher::Flash() {
    co_await engine::WaitForSeconds{t1};
    for (;;) {
        Set(1.0f, 0.0f);
        co_await engine::WaitForSeconds{t2};
        Set(0.0f, 1.0f);
        co_await engine::WaitForSeconds{t1};
    }
}
