#pragma once
// "UIDemo": a race-like HUD over a 3D road, to see the UI toolkit at a
// glance: a top bar with a diamond counter and a pause button, the distance
// bar, a streak dial, a floating "+14" over a passed car, a car list that
// scrolls, a sound switch and a big button.
void RegisterUIDemoScene();
