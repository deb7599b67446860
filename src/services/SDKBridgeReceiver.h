#pragma once
// The start scene's object that the phone's side addresses its messages to,
// by the name "sdkBridge". Its message handlers do nothing: the answers the
// game needs reach the manager through the device (PlatformDevice::SetLoginAnswers).
#include "engine/core/Component.h"

class SDKBridgeReceiver final : public engine::ComponentOf<SDKBridgeReceiver> {
public:
    static constexpr const char* OBJECT_NAME = "sdkBridge";

    // Once, when added: takes the name the phone's messages are sent to.
    void OnCreate() override;
};
