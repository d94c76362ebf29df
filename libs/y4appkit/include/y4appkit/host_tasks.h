// Host tasks and the point-reference mode.
//
// The field-book host "A:FBOOKHST.EXE" and the coordinate host
// "A:XYPTHOST.EXE" are run for one job while an input waits (cut-in codes
// -32701 and -32702): started as a task, woken with -1, told to work once
// with 1 (one 2-byte answer), put to sleep with -2 (one 2-byte answer) and
// closed. Every message is an int16 in a 2-byte block on the task channel.
//
// Results: 0 done; otherwise the base-system status that stopped the run
// (1 the host ended or closed its channel, 5 it could not be started, 6 it
// did not answer within the answer wait). A host that fails is closed, so
// the caller never waits on it for ever.
#pragma once

#include <cstdint>

extern "C" {

int32_t AP_YACHOU_TASK(void);
int32_t AP_ZAHYO_TASK(void);
int32_t WAKEUP_YACHOU(void);
int32_t SLEEP_YACHOU(void);
int32_t WAKEUP_ZAHYO(void);
int32_t SLEEP_ZAHYO(void);

// Point-reference mode: the mode (the entity kind of reference points) and
// whether reference points are made (0 made, 1 not). STT_REF_JPS sets the
// mode and turns making on; END_REF_JPS leaves both words as they are.
void STT_REF_JPS(int32_t mode);
void END_REF_JPS(void);
void ON_REF_PMAKE(void);
void OFF_REF_PMAKE(void);

}  // extern "C"

namespace appkit {

// The two reference-mode words, for the point inputs.
int32_t ref_mode();
int32_t ref_point_making();
// The reference mode alone (the point service's mode change).
void set_ref_mode(int32_t mode);

}  // namespace appkit
