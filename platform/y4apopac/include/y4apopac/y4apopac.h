// Y4APOPAC, the work-package access library (stand-in).
//
// A work package is an index of entries, each the operation id of a piece
// of work and its work number. Indexes are numbered from 1, entries within
// an index (positions) from 1. The indexes, the current index and the
// command names of the program numbers are kept in the session state of the
// operation-record server stand-in (oplogsrv::State; the host and the tests
// fill them with oplogsrv::add_work_entry, set_current_index and
// set_command_name).
//
// AP_OPRC_INIT takes a snapshot of the indexes that the calls up to
// AP_OPRC_FINISH read; a call outside the bracket reads the state afresh.
// The operation control block is accepted and not used by the stand-in.
#pragma once

#include <cstdint>

extern "C" {

void AP_OPRC_INIT(uint8_t* ocb);
void AP_OPRC_FINISH(uint8_t* ocb);

// The index of the current work package (0 when none is set).
int32_t OP_GET_CUR_INDEX(void);
// The number of indexes.
int32_t OP_GET_INDEX_MAX(void);
// The number of entries of an index (0 for an index that does not exist).
int32_t OP_GET_IDXDAT_MAX(int32_t index);
// An entry's operation id and work number; flag 0. Outside the index: -1,
// -1 and flag 1.
void OP_GET_OPRC_INF(int32_t index, int32_t position, int32_t* id, int32_t* work_number,
                     int32_t* flag);
// An entry's operation id / work number; -1 outside the index.
int32_t OP_GET_OPID(int32_t index, int32_t position);
int32_t OP_GET_WKNO(int32_t index, int32_t position);
// The first entry (indexes in order, then positions) with the work number.
// False, with index and position 0, when there is none.
bool OP_SCH_WKNO(int32_t work_number, int32_t* index, int32_t* position);

// The command names of the programs. GET_NAME_TO_CMD takes the program
// number as a decimal text (length-prefixed; blanks around it allowed) and
// gives the command name (length-prefixed, up to 80 bytes); found false and
// an empty name for a number without a command or a text that is no
// number. The open and close bracket the lookups (the names are read on
// the open).
void CMD_DATA_FILE_OPEN(void);
void CMD_DATA_FILE_CLOSE(void);
void GET_NAME_TO_CMD(const uint8_t* number_text, uint8_t* name, bool* found);

}  // extern "C"
