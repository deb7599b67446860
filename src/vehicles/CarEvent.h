#pragma once
// A car's event with no arguments (damage, success, failure, overtake ...).
#include "foundation/Signal.h"

using CarEvent = Signal<>;
