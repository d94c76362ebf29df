// Task program framework: the start-up skeleton, the program's control
// blocks, and the request stubs that every task program compiles in.
//
// A task program links the static library `framework` and one template
// library (fw_command, fw_mpe_ap, fw_cal_ap3 or fw_pclrdr2) or supplies the
// hooks MAIN and CANCELAF itself; its main() is `return TASKHEAD();`.
#pragma once

#include <cstdint>

#include "qcore/record.h"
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

// Request and reply block of the file-and-folder service.
struct QOR_PACKED FLSVC_REQUEST {
  int16_t code;
  uint8_t data[1024];  // the fields from block offset 2 on
};
QOR_RECORD(FLSVC_REQUEST, 1026);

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
// shared block "SHAREMEM_TASK_TYPE". Returns 0 after a single run; a
// resident task ends the process itself.
int TASKHEAD();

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

// ------------------------------------------------ file-and-folder service
// Texts are length-prefixed: a buffer of capacity N holds N + 1 bytes.

extern TCB FLSVC_LINK;
void FLSVCSTT();
void FLSVCEND();
void LCSNDRCV(TCB* link, FLSVC_REQUEST* block);
void SUB_DIR(int32_t selector, int32_t kind, const uint8_t* path80);
void SUB_DIR_91(int32_t selector, int32_t kind, uint8_t* path80);
void ZGET_DIR(int32_t selector, int32_t kind, uint8_t* path80);
void ZGETDIR(int32_t selector, int32_t kind, uint8_t* path80);  // the same request
void GET_FTAP(int16_t form, int32_t* value);
void GET_SFCA(int16_t sheet, int32_t* form);
void GET_SDNA(int16_t sheet, uint8_t* name12);
void GET_SDFA(int16_t sheet, int16_t index, uint8_t* name15);
void GET_SDCA(int16_t sheet, int32_t* count);
void GET_SDTA(int16_t sheet, int32_t* value);
void GET_SDTA_615(int32_t sheet, int32_t* value);
void SET_SDTA_616(int32_t sheet, int32_t value);

// Drawing-cabinet requests of the programs.
void GET_FDNA(int32_t form, uint8_t* name12);
void GET_FPGA(int32_t form, int32_t part, uint8_t* name15);
void GET_FPCA(int32_t form, int32_t* count);
void SET_SDNA(int32_t sheet, const uint8_t* name);
void SET_SDFA(int32_t sheet, const uint8_t* name);
void DEL_SDFA(int32_t sheet, int32_t index);
void GET_TCP(int32_t first, int32_t* value);
void GET_ICP(int32_t first, int32_t second, int32_t* value);
void GET_LCNT(int32_t a, int32_t b, int32_t c, int32_t* count);
void GET_TPN(int32_t a, int32_t b, int32_t c, int32_t index, int32_t* sheet);
void ZGETFDRF(int32_t form, uint8_t* path80);
void ZGETFHND(int32_t form, uint8_t* path80);
void ZPUTSDRF(int32_t sheet, const uint8_t* path80);
void ZPUTSHND(int32_t sheet, const uint8_t* path80);
void ZPUTSDUP(int32_t sheet, const uint8_t* path80);
void ZDELSDT2(int32_t sheet, const uint8_t* prefix80);
void ZGETSDRF(int32_t sheet, uint8_t* path80);
void ZGETCBCN(int32_t* count);
void ZGETCBSN(int32_t index, int32_t* sheet);

}  // extern "C"
