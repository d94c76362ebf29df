// Layer selection of the edit operations: the layer table shown once, then
// the marked layers read back in catalogue order.
#pragma once

#include <cstdint>

extern "C" {

// The drawing whose layers are listed ("" is the command's drawing), then
// the layer table dialogue's INIT.
void LAYSELDLGINIT(const char* dbname);
// The same without INIT (the caller has called it).
void LAYSELDLGINIT2(const char* dbname);
// Shows the layer table once; true unless the user cancelled.
bool LAYSELDLGWAKE(void);
// The next marked layer; *layno of -1 restarts at the first entry. False
// (and *layno unchanged) when no further entry is marked.
bool LAYSELDLGREPSEL(int32_t* layno);
// The layer table dialogue's FINISH, when the selection is open.
void LAYSELDLGFINI(void);

}  // extern "C"
