// Task program framework: the start-up skeleton, the program's control
// blocks, and the request stubs that every task program compiles in.
//
// A task program links the static library `framework` and one template
// library (fw_command, fw_mpe_ap, fw_cal_ap3 or fw_pclrdr2) or supplies the
// hooks MAIN and CANCELAF itself; its main() is `return TASKHEAD();`.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "flsvcli/flsvcli.h"
#include "y4nubexd/y4nubexd.h"

// ------------------------------------------------------------ records

// Operation control block: owned by the operation-record server; a client
// sends its copy with every request and keeps the copy that comes back.
struct QOR_PACKED OCB {
  uint8_t raw[64];
};
QOR_RECORD(OCB, 64);

// Operation record of an element.
struct QOR_PACKED OPEREC {
  uint8_t kind;      // 0 and 1: element records
  uint8_t owner1[2];
  int32_t element;   // element id
  int32_t value;     // the owner's 32-bit value
  uint8_t owner2[31];
};
QOR_RECORD(OPEREC, 42);
QOR_OFFSET(OPEREC, element, 3);
QOR_OFFSET(OPEREC, value, 7);

// Selection-buffer item.
struct QOR_PACKED SB_ITEM {
  uint8_t head[3];
  int32_t operation_id;
  uint8_t rest[25];
};
QOR_RECORD(SB_ITEM, 32);
QOR_OFFSET(SB_ITEM, operation_id, 3);

// One request to the operation-record server: the header, then the body.
struct QOR_PACKED OPRC_MESSAGE {
  uint8_t header[276];  // int16 code at 0; request 4: item at 258, answer at 260
  uint8_t body[1024];
};
QOR_RECORD(OPRC_MESSAGE, 1300);

// The file-and-folder service's block, link and stubs: libs/flsvcli.

// Sizes of the blocks that belong to the drawing-database interface and to
// Y4APPKIT; the framework handles them as bytes.
inline constexpr int kDbcbSize = 284;      // db_id: int16 at 256
inline constexpr int kDbcbDbId = 256;
inline constexpr int kEdbSize = 1536;
inline constexpr int kSdbmSize = 256;
inline constexpr int kSheetRecSize = 28;   // sheet number: int32 at 24
inline constexpr int kEdbRequestSize = 2050;

extern "C" {

// ------------------------------------------------------ task declarations
// (one copy per process, shared by the modules of the program)

extern uint8_t DBCB[kDbcbSize];
extern double RABX, RABY, RABA;
extern char TASK_SELF_ID[8];
extern int32_t TASK_CMDSEG;       // command-segment reference
extern int32_t TASK_MUTEX;
extern uint8_t TASK_RECORD[kTaskRecordSize];
// The program's other control blocks, linked by the sub-task templates.
extern uint8_t SDBM[kSdbmSize];
extern OCB PROGRAM_OCB;           // the program's operation control block
extern uint8_t EDB[kEdbSize];

// ------------------------------------------------------- start-up skeleton

// The task start-up: single-run or resident task by the task type of the
// shared block "SHAREMEM_TASK_TYPE". Returns the end code after a single
// run (0 unless the program set another); a resident task ends the process
// itself. A program started without a starter (no task channel, e.g. from
// a shell) runs nothing: it says on standard error how a person starts it
// and TASKHEAD returns 2.
int TASKHEAD();
// The exit code a single run of the task ends with: a program that could
// not keep what it was to store sets a code other than 0, so that its
// starter sees the failure.
void TASK_END_CODE(int code);
// The code set last (0 when none was).
int TASK_END_CODE_OF_RUN();

// Hooks: the program or its template supplies them.
void MAIN();
void CANCELAF();  // a program without one gets the base system's

// ---------------------------------------------------- command template

void COMMAND();        // the program's command loop
void COMDTERM();       // sends the end notice (2 bytes: 40) to "Nubex"
void COMSTEND();       // opens the current drawing into DBCB
void COM_START();      // the same, in programs that carry COMSTEN2
void COMSTEND_DONE();  // the closing step: empty
void Vok_START();      // COM_START, then the drawing skeleton
void Vok_END();        // the closing step

// ---------------------------------------------------- sub-task templates

// Work procedures the programs supply.
void MPE_AP(int32_t kind, int32_t form_id, int32_t* result);
void CAL_AP3(const uint8_t* first_rec, const uint8_t* second_rec, int32_t* result);
void CAL_AP(const uint8_t* sheet_rec, int32_t* result);
void READ_ENTITY(int32_t entity_id, const uint8_t* rec, int32_t* result);
void PGM_END();
// The answer byte of a work procedure's result: its low byte, except that
// a result other than 0 whose low byte is 0 answers 255 (never success).
uint8_t FW_ANSWER_BYTE(int32_t result);

// ---------------------------------------------- operation-record server

void OPRC_LNK(OCB* ocb);
void OPRC_UNLNK(OCB* ocb);
void OPRC_SEND_RECV(int16_t code, uint8_t* body);
void GET_OPRC_ID(OCB* ocb, int32_t id, OPEREC* record);
void READ_OPEREC(int32_t id, int32_t* value, int32_t* rc);
uint8_t DEL_OPRC(OCB* ocb, int32_t id);
void SB_CNT(int8_t kind, int32_t* count);
void SB_REP(int8_t kind, int16_t index, SB_ITEM* item);
void SBSNDRCV(int16_t code, uint8_t* body);
void DRFB_MODE_GET(int16_t item, int32_t* value);

// ------------------------------------------ element-database request stubs

void SR_DATA(uint8_t* edb, int16_t code, uint8_t* request);
int16_t E_RTN(uint8_t* edb, int32_t* entity_id);
void E_GET(uint8_t* edb, uint8_t* erec55);
void E_READ(uint8_t* edb, int32_t entity_id, int32_t* jk, int32_t* second, int32_t* oprc_id,
            int32_t* field8, uint8_t* enm40, int32_t* fk, int32_t* fip, uint8_t* flag);
void E_FSEEK(uint8_t* edb, int8_t kind, int32_t figure_pointer);
void E_NSEEK(uint8_t* edb, int8_t kind, const uint8_t* name);
void SRCN_NUM(uint8_t* edb, int8_t kind, int32_t number, uint8_t* name40);
void CHK_LVL0(uint8_t* edb, int32_t entity_id, int32_t* value);
void E_POS(uint8_t* edb, int32_t element_id);                      // 27
void E_PUT(uint8_t* edb, const uint8_t* erec55);                   // 32
void E_DEL(uint8_t* edb, int32_t entity_id);                       // 33
// A child record added to a group: parameter kind, 0, entity, operation id.
void E_GADD(uint8_t* edb, int32_t* id, const uint8_t* parameter12, uint8_t* result);  // 42
void E_GDEL(uint8_t* edb, int32_t child_id, uint8_t* result);      // 44
void DBLOCK(uint8_t* edb);                                         // 141
void DBLOCK_2(uint8_t* edb);                                       // 142
void DBLOCK_3(uint8_t* edb);                                       // 143
// Rewrites a child record: its id and the 12-byte parameter; result 0 done.
void E_GCHG(uint8_t* edb, int32_t child_id, const uint8_t* parameter12, uint8_t* result);  // 43
// The next new entity number of a figure kind (90); the first free number
// from the given one on (91).
void NEWNO(uint8_t* edb, uint8_t figure_kind, int32_t* number);
void NXTNO(uint8_t* edb, uint8_t figure_kind, int32_t* number);
// Kind code, face word and flag byte of an entity (EDB_READ of the
// entity-database library on the block); failed 1 when it cannot be read.
void EDB_READ_SRV(uint8_t* edb, int32_t entity_id, int32_t* first, int32_t* second,
                  int32_t* value, int32_t* failed);

// ------------------------------------------------ file-and-folder service
// Declared in flsvcli/flsvcli.h (the client the framework shares with
// Y4APPKIT).

}  // extern "C"
