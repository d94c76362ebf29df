// The document-output bracket: each call recorded in the session's log.
#include "y4cdclep/bracket.h"

#include "qcore/run_log.h"
#include "y4cdclep/y4cdclep.h"

extern "C" {

void EPCDMVOKAPSTART(void) { qor::append_run_log(y4cdclep::kLogName, "EPCDMVOKAPSTART"); }

void EPCDMVOKAPEND(void) { qor::append_run_log(y4cdclep::kLogName, "EPCDMVOKAPEND"); }

}  // extern "C"
