/*
 * Maps an ad kind to a lower-case word; whatever is not Rewarded gives "interstitial".
 */
#include "services/PlatformDevice.h"

const char* AdKindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }
