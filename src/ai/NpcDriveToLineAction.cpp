/*
 * Brings a drifting traffic car back with one fixed steer, chosen by its side in Prepare.
 */
#include "ai/NpcDriveToLineAction.h"

#include "vehicles/CarNpc.h"

void NpcDriveToLineAction::Prepare() {
    drivingTrackSide = m_car->DrivingOnTrack();
    m_car->UpdateSteer(drivingTrackSide == 1 ? -STEER : STEER);
}

void NpcDriveToLineAction::Update() {
    if (!m_car->IsOffTrack()) {
        SetFinished(true);
        m_car->DriveNormal();
        return;
    }
    m_car->TryDestroy();
}

// Repeats are rejected only while the car is on the side seen in Prepare; after it crosses over, a
// new request can replace this one and steer the other way.
bool NpcDriveToLineAction::Filter(const IAction& act) {
    return act.Type() == Type() && m_car->DrivingOnTrack() == drivingTrackSide;
}

bool NpcDriveToLineAction::RejectsAnother() const { return !Finished() && m_car->DrivingOnTrack() == drivingTrackSide; }

bool NpcDriveToLineAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
