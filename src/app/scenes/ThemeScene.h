#pragma once
// "Theme": the game's shared look on one screen, over a road, to check it
// by eye: every icon, the type sizes, panels, and the primary, secondary
// and round buttons (one of each shown disabled).
void RegisterThemeScene();
