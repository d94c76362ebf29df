// Command-program template of the edit commands (static library `cmdtmpl`):
// the modules every edit command (TIERRENO, CUTTER, TIERTOOL, ATTRCHNG,
// STDCHECK, the drawing commands) compiles in beside its own main module.
//
// Families of this library, one header each:
//   codes.h, consrv.h, db_srv.h (consrv.cpp, db_srv.cpp, undo_pop.cpp):
//     function codes, console services, edit blocks and the undo list (ea)
//   pick.h, second_window.h (and their sources): picking, area window,
//     rubber bands, second windows and the scale guide window (eb)
//
// A program keeps one global `CMCB` (console block then drawing block) and
// passes it, or the part a routine names, to every routine here.
#pragma once

#include <cstdint>

#include "cmdtmpl/codes.h"
#include "cmdtmpl/consrv.h"
#include "cmdtmpl/db_srv.h"
#include "cmdtmpl/pick.h"
#include "cmdtmpl/second_window.h"
