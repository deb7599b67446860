#pragma once
// "DriveTest": a flat road with the player car driven by its autopilot
// (lane choice on) past cars parked in both lanes. Once per second the events
// file gets the player car's position, speed and lane, and a line for each
// lane change it starts.
void RegisterDriveTestScene();
