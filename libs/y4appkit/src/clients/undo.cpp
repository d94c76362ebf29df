// Module UNDO: the element-database undo steps. The entity database keeps
// no undo of its own, so each step does nothing.
#include "clients/appkit_clients.h"

namespace appkit {

void UNDO(int32_t) {}
void UNDO_DEF(int32_t) {}
void UNDO_END(int32_t) {}
void UNDO_RCV(int32_t) {}
void UNDO_5(int32_t) {}
void UNDO_6(int32_t) {}
void UNDO_7(int32_t) {}
void UNDO_8(int32_t) {}

}  // namespace appkit
