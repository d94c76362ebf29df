// The files of one area-table result set: per-user work paths and plane
// geometry, the result names and the control file "SEIKA_DB.CTL", the item
// file (".QLY") and the list file "KYS1LIST.HMN". Strings are
// length-prefixed (length byte, then the characters); names hold up to 80.
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// ------------------------------------------------------ work paths, geometry

// The folder of kind 5 of the file-and-folder service with a trailing "\".
int32_t ZGETOPRD(uint8_t* path80);
// Direction angle of the line from (x1, y1) to (x2, y2), in (-pi/2, 3pi/2).
double G_INCLINE_P2(double x1, double y1, double x2, double y2);
void G_LENG_P2(double x1, double y1, double x2, double y2, double* length);
void G_PNT_VECTOR(double x, double y, double distance, double angle, double* u, double* v);

// ------------------------------------------------------------- result names

// The base name: the first line of "SEIKA_DB.CTL" in the current folder, or
// "SEIKAWRK" without that file. A line that names another drive or climbs
// out with ".." is not taken: the answer is then 1 and the name "SEIKAWRK".
int32_t REP_SEIKA_FNAME(uint8_t* name80);
// Rewrites "SEIKA_DB.CTL" with the name as its only line; 0 done, 1 the name
// is refused (see above), else the file's write status.
int32_t DEF_SEIKA_FNAME(const uint8_t* name);
void DEL_SEIKA_FNAME();
// Refreshes the current base name and the layout database name.
void SEIKA_DB_LNK();
void GET_SEIKA_BASE(uint8_t* name80);
void GET_SEIKA_LAYOUT(uint8_t* name80);
void MKF_KYUSEKI_LAYNM(uint8_t* name80);                       // base.QLY
void MKF_KYUSEKI_NAME(int32_t n, uint8_t* name80);             // base.KH<n>
void MKF_ZUSIKI_NAME(int32_t n, uint8_t* name80);              // base.Z<nn>
void MKF_KAKSZI_NAME(int32_t n, uint8_t* name80);              // base.Y<nn>
void MKF_TERGET_NAME(int32_t n, int32_t page, uint8_t* name80);  // base.<A+page-1><nn>
// True when the layout database exists; otherwise deletes the control file.
bool ZUKAKU_FNAME_EXIST();
// Deletes the file when it is there; a missing file is no error.
void FILE_ERASE(const uint8_t* name);

// ---------------------------------------------------------------- item file

// One placed block of an area table (128 bytes). Record 0 of the item file
// is the header: its `link` is the first free record, -1 when none.
struct QOR_PACKED QDB_ITEM {
  int32_t link;  // 0 = in use; else the next free record, -1 at the end
  int16_t item_kind;
  int16_t caption_no;
  int16_t sheet_no;
  int32_t item_tag;
  double x1, y1, x2, y2;
  uint8_t table_desc[40];
  int32_t frame_id;    // drawing element of the frame, -1 = none
  int32_t caption_id;  // drawing element of the caption, -1 = none
  uint8_t reserved[34];
};
QOR_RECORD(QDB_ITEM, 128);
QOR_OFFSET(QDB_ITEM, item_tag, 10);
QOR_OFFSET(QDB_ITEM, table_desc, 46);
QOR_OFFSET(QDB_ITEM, frame_id, 86);

// The drawing that items on the current sheet are drawn into (the task's
// open drawing); without one, items are stored and not drawn.
void QDB_DBCB(uint8_t* dbcb);
// Statuses: 0 done, -1 not open, a number out of range, a read or write
// that failed, or a damaged free list (nothing is then written).
int32_t QDB_STT();
int32_t QDB_END();
void QDB_ZNOSET(int32_t sheet);
int32_t QDB_HDBGET(int32_t recno, int32_t* item_kind, int32_t* caption_no, int32_t* sheet_no,
                   int32_t* item_tag, double* x1, double* y1, double* x2, double* y2, uint8_t* table_desc);
int32_t QDB_HDBPUT(int32_t recno, int32_t item_kind, int32_t caption_no, int32_t sheet_no, int32_t item_tag,
                   double x1, double y1, double x2, double y2, const uint8_t* table_desc);
int32_t QDB_HDBDEL(int32_t recno);
int32_t QDB_NEWHID(int32_t* recno);
int32_t QDB_PICHID(double x, double y, int32_t* recno);

// ------------------------------------------------------- result-table items

// One item of a result table: a non-zero key and 16 bytes of payload. The
// file (base + ".KH<n>", 1024-byte records) keeps groups of 256 items in
// five records: the keys, then the payloads.
struct QOR_PACKED QSK_ITEM {
  int32_t qsk_key;
  uint8_t qsk_body[16];
};
QOR_RECORD(QSK_ITEM, 20);

// Statuses: 0 done, -1 not open, a number out of range, a file that is not
// whole groups, a group beyond the next new one, or a failed read or write.
int32_t STT_QSK_DATA(int32_t table_no);
int32_t END_QSK_DATA();
int16_t MAX_QSK_DATA();
void GET_QSK_DATA(int32_t k, QSK_ITEM* item, int32_t* status);
int32_t PUT_QSK_DATA(int32_t k, const QSK_ITEM* item);
// k = the number of the item with the key, 0 when absent (status -1; the
// file is not changed by a search that finds nothing).
void SEK_QSK_DATA(int32_t key, int32_t* k, QSK_ITEM* item, int32_t* status);
void DEL_QSK_DATA(int32_t table_no);

// ------------------------------------------------------ result error window

struct CCB;
// Shows the message (lines separated by the character 0) in a window centred
// on the console, sounds the buzzer and waits for key 1, 5, 7 or 8, whose
// code it returns. SKA_ERR_WND places the window's top at row 4.
int16_t SKA_ERR_WND(const uint8_t* msg);
int16_t SKA_ERR_WND_FUNC(const uint8_t* msg, int32_t row);
// The window's width, left column and number of lines for a message.
void SKA_ERR_WND_PLACE(const uint8_t* msg, int32_t* width, int32_t* column, int32_t* lines);
void SKA_MSGSET_STT(CCB* con);
void SKA_MSGSET_MDL(CCB* con, const uint8_t* line);
void SKA_MSGSET_END(CCB* con, int32_t ignored);
void SKA_I_SCN(CCB* con, int32_t* key);

// ------------------------------------------------- paged figure-formula file

// A data record of the paged file (512 bytes): the next record of its
// chain (0 = last; in a free record the next free one) and 127 target
// element ids, 0 ending the list.
struct QOR_PACKED SEIKA_REC {
  int16_t link;
  int32_t eid[127];
  uint8_t pad[2];
};
QOR_RECORD(SEIKA_REC, 512);

// Results: 0 done; 101 a page above 99 or without figure-formula data; 102,
// 103, 104 no target list open for reading, writing, at all; -1 a file that
// is not whole records or whose control record or chains leave the file or
// loop (the file is then not written).
int32_t STT_SEIKA_DB(const uint8_t* name);
int32_t END_SEIKA_DB();
int32_t REP_SEIKA_DB(int32_t recno, SEIKA_REC* record);
int32_t DEF_SEIKA_DB(int32_t recno, const SEIKA_REC* record);
void INT_TAISYO_REC(SEIKA_REC* record);
int32_t SEIKA_DB_NEW_PTR();
int32_t GOMI_SYORI(int32_t recno);
int16_t MAX_SEIKA_PAGE();
void MOV_SEIKA_PAGE(int32_t from, int32_t to, int32_t* rc);
void DEL_SEIKA_PAGE(int32_t page, int32_t* rc);
void INS_SEIKA_PAGE(int32_t page, int32_t* rc);
void GET_ZUSIKI(int32_t page, uint8_t* record298, int32_t* rc);
void PUT_ZUSIKI(int32_t page, const uint8_t* record298, int32_t* rc);
void STT_TAISYO(int32_t mode, int32_t page, int32_t* rc);
void PUT_TAISYO(int32_t eid, int32_t* rc);
void GET_TAISYO(int32_t* eid, int32_t* rc);
void END_TAISYO(int32_t* rc);

// ------------------------------------------- figure-formula and target files

// Figure-formula file n of the current result set over the paged file, its
// 298-byte records by page, and the target ids of a page as a stream
// (read until 0). SUB_MKF_ZUSIKI_DATA(n) moves sheet n's files to n - 1.
int32_t STT_MKF_ZUSIKI(int32_t n);
int32_t END_MKF_ZUSIKI();
int16_t GET_MKF_ZUSIKI_MAX();
void GET_MKF_ZUSIKI_DATA(int32_t page, uint8_t* rec);
void PUT_MKF_ZUSIKI_DATA(int32_t page, const uint8_t* rec);
void DEL_MKF_ZUSIKI_DATA(int32_t page);
void INS_MKF_ZUSIKI_DATA(int32_t page, const uint8_t* rec);
void JMPS_MKF_ZUSIKI_DATA(int32_t page_a);
void JMPM_MKF_ZUSIKI_DATA(int32_t page_b);
void JMPE_MKF_ZUSIKI_DATA();
void CPY_MKF_ZUSIKI_INF(int32_t n);
void DED_MKF_ZUSIKI_DATA(int32_t n);
void SUB_MKF_ZUSIKI_DATA(int32_t n);
void RDS_MKF_ZUSIKI_EID(int32_t ignored, int32_t page);
void RDE_MKF_ZUSIKI_EID(int32_t* eid);
void WTS_MKF_ZUSIKI_EID(int32_t ignored, int32_t page);
void WTM_MKF_ZUSIKI_EID(int32_t eid);
void WTE_MKF_ZUSIKI_EID();
void CPY_MKF_TERGET_INF(int32_t n, int32_t page);
void SFT_MKF_TERGET_INF(int32_t n, int32_t from_page, int32_t to_page);

// Element work table "WORK_TBL.WF1" in the current folder: each id once.
void OPN_WORK_TBL();
int32_t ADD_WORK_TBL(int32_t eid);
int32_t CLS_WORK_TBL();
void RDS_WORK_EID();
void RDE_WORK_EID(int32_t* eid);  // 0 at the end

// ---------------------------------------------------------------- list file

struct QOR_PACKED QSEK_ENTRY {
  uint8_t qsek_name[17];  // length byte and 16 characters
  uint8_t qsek_kind;      // table kind 1..16
  uint8_t carried[12];
  int16_t form_page;  // 0 = none
};
QOR_RECORD(QSEK_ENTRY, 32);

enum { QSEK_ENTRIES = 120, QSEK_PAGE = 4096 };

struct QOR_PACKED QSEK_CTL {
  int16_t qsek_ver;
  QSEK_ENTRY entry[QSEK_ENTRIES];
  uint8_t list_no[QSEK_ENTRIES];  // 0 = entry free
  int16_t last_page;
  uint8_t reserved[132];
};
QOR_RECORD(QSEK_CTL, 4096);
QOR_OFFSET(QSEK_CTL, list_no, 3842);
QOR_OFFSET(QSEK_CTL, last_page, 3962);

// One row of a per-kind name table: name (length byte and 20 characters) and
// the entry's list number. A kind can have every entry of the list, so a
// table has QSEK_NAME_ROWS rows: 120 named rows and the empty row after.
struct QOR_PACKED QSEK_NAME_ROW {
  uint8_t name[21];
  int16_t list_no;
};
QOR_RECORD(QSEK_NAME_ROW, 23);
enum { QSEK_NAME_ROWS = QSEK_ENTRIES + 1 };

// Statuses: 0 done, -1 not found or no room (or a damaged file), -2 the list
// number holds a table of another kind of the same group.
int32_t STT_QSEK();
int32_t END_QSEK();
void GET_QSEK_CTL(QSEK_CTL* ctl);
void PUT_QSEK_CTL(const QSEK_CTL* ctl);
int32_t GET_QSEK_FORM(int32_t page_no, uint8_t* page);
int32_t PUT_QSEK_FORM(int32_t page_no, const uint8_t* page);
int32_t GET_QSEK_NEWPNO(int32_t* page_no);
void GET_QSEK_1DATA(int32_t list_no, int32_t kind, QSEK_ENTRY* entry, int32_t* status);
void PUT_QSEK_1DATA(int32_t list_no, const QSEK_ENTRY* entry, int32_t* status);
// Fills `names` (QSEK_NAME_ROWS rows) with the kind's entries in list order
// and an empty row after the last; -1 when the kind has none.
void GET_QSEK_QNAME(int32_t kind, QSEK_NAME_ROW* names, int32_t* status);
void PUT_QSEK_1FORM(int32_t list_no, int32_t kind, const uint8_t* page, int32_t* status);
void GET_QSEK_1FORM(int32_t list_no, int32_t kind, uint8_t* page, int32_t* status);
void DEL_QSEK_DATA(int32_t list_no, int32_t kind);
void DEL_QSEK_CTL(int32_t i);

}  // extern "C"
