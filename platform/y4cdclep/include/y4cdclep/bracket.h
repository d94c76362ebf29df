// y4cdclep's document-output bracket around an application's output of
// sheets into the results binder: recorded calls, one line each in the
// session's log `run/y4cdclep.log` ("EPCDMVOKAPSTART", "EPCDMVOKAPEND").
#pragma once

extern "C" {

void EPCDMVOKAPSTART(void);
void EPCDMVOKAPEND(void);

}  // extern "C"
