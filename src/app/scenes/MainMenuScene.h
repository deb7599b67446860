#pragma once
// "MainMenu": the start scene. Holds the bridge's "sdkBridge" object and a
// login button ("loginBtn") that logs in through the service manager and
// then races the current level.
void RegisterMainMenuScene();
