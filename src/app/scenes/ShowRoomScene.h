#pragma once
// "ShowRoom": every car shape and the police car parked on a road that runs
// through its three looks (day, dusk, night), with gems and the finish line:
// the art at a glance, for screenshots. "ShowRoomDusk" and "ShowRoomNight"
// show the same cars on a road of one look, in that look's light.
void RegisterShowRoomScene();
