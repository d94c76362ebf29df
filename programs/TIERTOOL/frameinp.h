// The chosen folder as the current binder of the CAD system.
#pragma once

extern "C" {

// Remembers the folder and sets the binder mark on it.
void CURRENTBINDERINIT(const char* FullName);

}  // extern "C"
