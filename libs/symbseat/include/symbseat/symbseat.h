// The symbol sheet ("SYMBSEAT.IDX"/"SYMBSEAT.DAT"): user symbols with a
// name, a base point and simple figures. Library `symbseat`; its twin for
// line symbols is symbseat/lsymseat.h. Operations: symbseat/seat_api.h.
#pragma once

#include "symbseat/seat_api.h"

#pragma GCC visibility push(default)
extern "C" {
SYMBSEAT_DECLARE(SYMBSEAT)
}
#pragma GCC visibility pop
