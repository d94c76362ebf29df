// Drawing-file control of the layer-set operations: the source and the
// destination drawing of a copy, the save of the open drawing at the start
// of every edit operation (its update flag given back at the end), and the
// drive and space check before a layer-set file is written.
#pragma once

#include <cstdint>

namespace tiertool {

// Source and destination drawing blocks and their flags: opened, and
// opened as the drawing the command runs on.
extern uint8_t S_DBCB[284];
extern uint8_t D_DBCB[284];
extern bool SRC_OPEN, DIS_OPEN, SRC_CUR_OPEN, DIS_CUR_OPEN;
// The open drawing's file name as its save reports it, and whether it had
// unsaved changes when the operation started.
extern char CUR_DB_NAME[81];
extern bool CUR_DB_UPDATE;

// Device check codes.
inline constexpr int32_t kDeviceReady = 0;
inline constexpr int32_t UNBUSY_DRIVE_ERR = 1;
inline constexpr int32_t DRIVE_SIZE_ERR = 3;

}  // namespace tiertool

extern "C" {

// Called by the layer table's INIT and FINISH, once per edit operation.
void DB_CTL_INIT(void);
void DB_CTL_FINISH(void);
// A name whose first character is "*" is the drawing the command runs on;
// any other is a drawing file. Nothing happens when already open.
void SRC_DB_OPEN(const char* DBNAME);
void SRC_DB_CLOSE(void);
void DIS_DB_OPEN(const char* DBNAME);
void DIS_DB_CLOSE(void);
// 0 ready, 1 the drive is not ready, 3 not enough room for the open
// drawing's size (the file DIS_NAME, when it exists, is counted as free).
void DRAFT_DEVICE_CHECK(char device, const char* DIS_NAME, int32_t* rtn);

}  // extern "C"
