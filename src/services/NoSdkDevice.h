#pragma once
// No-SDK mode: a build without the SDKs. To the game it is desktop mode; the
// manager's start-up still runs the bridge, which finds nothing to drive.
#include "services/DesktopDevice.h"

class NoSdkDevice final : public DesktopDevice {
public:
    ServiceMode Mode() const override { return ServiceMode::NoSdk; }
};
