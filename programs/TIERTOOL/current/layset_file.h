// Register and call of the current build: layer-set files chosen in the
// file dialogs.
#pragma once

#include <cstdint>

#include "inp_srv.h"

// This build's own register and call steps, apart from the other build's.
namespace tiertool::current {

// Register's file handling: dialog, device check, lock, copy through the
// work file onto the chosen file.
void FILE_PROC(void);
// Copies the marked layers of the layer-set file into the open drawing.
void LOAD_PROC(const cnv_rec* rec, const char* fname);

}  // namespace tiertool::current

extern "C" {

// Call's file choice: dialog, device check and the lock on the file; true
// with the full name in fname (81 bytes, zero-terminated).
bool FILE_SEL_PROC(cnv_rec* rec, char* fname);
// The half-width word "ｺﾐｭﾆｹｰｼｮﾝ" of a remembered folder loses its small
// "ｭ" (first occurrence only); PATH holds 81 bytes, zero-terminated.
void DELSMALLYU(char* PATH);

}  // extern "C"
