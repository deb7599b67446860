#pragma once
// The start scene "MainMenu": the title and the login button over the
// background race (the current level's road, driven by the autopilot), and
// the platform bridge's "sdkBridge" object.
void RegisterMainMenuScene();
