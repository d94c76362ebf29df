// The line-symbol sheet ("LSYMSEAT.IDX"/"LSYMSEAT.DAT"): line symbols with
// a name, a width, a height and simple figures. Library `lsymseat`, built
// from the same source as `symbseat` with its own state. Operations:
// symbseat/seat_api.h.
#pragma once

#include "symbseat/seat_api.h"

#pragma GCC visibility push(default)
extern "C" {
SYMBSEAT_DECLARE(LSYMSEAT)
}
#pragma GCC visibility pop
