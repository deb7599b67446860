#pragma once
// "TrafficTest": the bending dusk road (track 2), a race whose player car is
// held at 40 in its own lane by a test driver, and the traffic spawner at
// difficulty 3. The player car passes through the traffic (its layer does
// not collide with theirs), so a run shows the traffic being created ahead
// and destroyed behind, undisturbed. With --events every created car writes
// {"event":"spawn",...} and every car that leaves the race
// {"event":"despawn",...}.
void RegisterTrafficTestScene();
