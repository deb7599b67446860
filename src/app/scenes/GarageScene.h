#pragma once
// The garage scene "Main": the 3D car row under the display camera, and the
// garage screen over it (currency bar, upgrade panel, car list and main
// button, the missions, settings and nickname windows, the loading screen
// and the black transition).
void RegisterGarageScene();
