/*
 * Converts clock time into fixed frame counts, carrying the signed remainder between calls.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

int FramePacer::Frames(float realSeconds) {
    m_owed += std::max(realSeconds, 0.0f);
    // At 0.02 s a frame, 0.035 s owed gives 2 frames and leaves -0.005.
    const double whole = std::floor(m_owed / m_frameTime + 0.5);
    if (whole > MAX_FRAMES) {
        m_owed = 0.0;
        return MAX_FRAMES;
    }
    m_owed -= whole * m_frameTime;
    return static_cast<int>(whole);
}

float FramePacer::UntilNextFrame() const {
    return static_cast<float>(std::max(0.5 * m_frameTime - m_owed, 0.0));
}
