/*
 * Names the owning object at creation, before anything addresses it.
 */
#include "services/SDKBridgeReceiver.h"

#include "engine/core/GameObject.h"

void SDKBridgeReceiver::OnCreate() { Object().SetName(OBJECT_NAME); }
