// The cancel handlers of the road programs: each tears down the rubber
// band and drags, the server state and the console, whatever of it was set
// up. CANCELAS: the programs on the field-book tables (RELSTOR9);
// CANCELAR: the programs on the road database (HWYDAT).
#pragma once

#include <cstdint>

namespace road {

// Ends work on the field-book tables: when started, status 0 and the
// started and SO/FX open flags cleared; otherwise status 1.
void JOS_END(int32_t& status);

void CANCELAS();
void CANCELAR();

}  // namespace road
