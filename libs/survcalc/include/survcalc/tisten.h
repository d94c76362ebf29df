// The cadastral check-point table (module TIS_TEN): "地籍点検.DBF" in the
// current folder (made when it cannot be opened), index "地籍点検.IDX" in the
// work folder on "測　点" (the point number as decimal text, blanks in front
// up to 5 characters). Per point: instrument point, backsight point, kind
// (1 check point, coordinates compared; 3 check measurement, distance
// compared) and two values (X and Y; for kind 3 X is the reference
// distance). One table context held by the module between TS_TEN_STT and
// TS_TEN_END. Numbers are point numbers; status 0 is success.
#pragma once

#include <cstdint>

extern "C" {

void TS_TEN_STT(void);
void TS_TEN_END(void);
// Outputs all 0 when the point has no record (status = the seek's).
void TS_TEN_GET(int32_t point, int32_t* instrument, int32_t* backsight, int32_t* kind, double* x,
                double* y, int32_t* status);
// Replaces instrument, backsight, kind and values of the point, or adds it.
void TS_TEN_PUT(int32_t point, int32_t instrument, int32_t backsight, int32_t kind, double x,
                double y);
// found: the point is recorded with this instrument and backsight; kind is
// the recorded kind whenever the point has a record (else unchanged).
void TS_TEN_CHK(int32_t point, int32_t instrument, int32_t backsight, int32_t* kind, bool* found);
// Records of the kind; kind 3 counts every record.
void TS_TEN_CNT(int32_t kind, int32_t* count);
void TS_TEN_TOP(int32_t* status);
void TS_TEN_SKP(int32_t* status);
// The current record; all 0 and status 1 when it cannot be read.
void TS_TEN_READ(int32_t* point, int32_t* instrument, int32_t* backsight, int32_t* kind,
                 double* x, double* y, int32_t* status);
// status 1 when the point has no record.
void TS_TEN_DEL(int32_t point, int32_t* status);
// The key text of a point number (blanks in front up to 5 characters).
void SET_STR(int32_t value, uint8_t* text);

}  // extern "C"
