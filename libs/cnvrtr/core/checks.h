// The checks of a conversion run, the free-space rule of a result file and
// the temporary drawing of a run. File names are length-prefixed suite
// paths (the export's copies).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace cnvrtr {

// The checks in their order, each only while the result is still 0:
// every name of `ready` on a ready drive (else 1100), `protect` (the file
// to be written, may be null) not on a write-protected drive (else 1101),
// `exists` (the file to be read, may be null) present (else 1103), and
// the file to be written not the file to be read (else 1101: the source
// may not be written over).
int32_t run_checks(std::initializer_list<const uint8_t*> ready, const uint8_t* protect,
                   const uint8_t* exists);

// Copies `made` (a finished work file) to `target` when the free units of
// target's drive, plus the units of an existing `target`, hold it (units
// of 1024 bytes, sizes rounded up): the copy's result. Otherwise 1102 and
// `target` is left untouched. With `room_beyond` the free units must
// exceed the file's units (a file that just fills the drive gives 1102).
// A target that another process holds open for writing is left as it is:
// the drawing interface's kDbOpenElsewhere, logged.
int32_t copy_result_file(const uint8_t* made, const uint8_t* target, bool room_beyond = false);

// The temporary drawing of a run: a fresh work file (the base system's in
// the standard build, the converter's own in the X build) opened as a
// drawing. `name` gets its name; the result is DB_OPEN_LONG's, or with a
// `capacity` (4000, 8000, 32000) DB_OPEN_LONG_LENGTH's.
int16_t temp_drawing_open(uint8_t* dbcb, uint8_t* name, int16_t capacity = 0);
// Closes the temporary drawing and deletes its file.
void temp_drawing_close(uint8_t* dbcb, const uint8_t* name);

// Closes a drawing of the run: a close that fails (the drawing was not
// written) is the run's result when the run had none yet.
void close_run_drawing(uint8_t* dbcb, int32_t& rtn);
// Deletes a work file of the run; one that stays is logged with the
// delete's code (the run's result stays what it is).
void delete_work_file(const uint8_t* name);

}  // namespace cnvrtr
