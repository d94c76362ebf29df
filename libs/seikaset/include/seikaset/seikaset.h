// The files of one area-table result set: per-user work paths and plane
// geometry, the result names and the control file "SEIKA_DB.CTL", the item
// file (".QLY"), the list file "KYS1LIST.HMN", the result tables, the
// figure-formula files, the layout database (".ZTL") with its sheet frames
// and the layout drawings. Strings are length-prefixed (length byte, then
// the characters); names hold up to 80.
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

// ---------------------------------------------------------- layout database

// The layout database (base name + ".ZTL", 512-byte pages): page 0 the
// directory, one layout page per sheet 1..99 and the pages of the sheets'
// attached figures. Statuses: 0 done, 201 no such sheet (or figure), -1 a
// file that is not whole pages or whose directory, free list or layout
// page leaves the file or loops (nothing is then written).
enum {
  ZKAKU_PAGE = 512,
  ZKAKU_SHEETS = 99,
  ZKAKU_NO_SHEET = 201,
  ZKAKU_PAPER = 102,   // the set's paper record
  ZKAKU_FRAME = 77,    // a sheet's paper record
  ZKAKU_EXTRA = 42,
  ZKAKU_PLACE = 50,    // origin, angle and scale of a sheet
  ZKAKU_LOCMAP = 96,   // a location map
  ZKAKU_MAP = 92,      // an enlarged or subsidiary map
  ZKAKU_MARK = 276,    // a north arrow or a title box
};

struct QOR_PACKED ZKAKU_RANGAI {
  uint8_t text1[21];
  uint8_t text2[61];
  int32_t date;  // (year - 1988) x 10000 + month x 100 + day
  uint8_t text3[31];
  uint8_t text4[61];
  int16_t sw[5];
};
QOR_RECORD(ZKAKU_RANGAI, 188);
QOR_OFFSET(ZKAKU_RANGAI, date, 82);
QOR_OFFSET(ZKAKU_RANGAI, sw, 178);

struct QOR_PACKED ZKAKU_DIR {
  int16_t sheet_count;  // highest sheet in use
  int16_t page_count;   // the last page of the file
  int16_t free_head;    // 0 = none
  int16_t sheet_page[ZKAKU_SHEETS];
  uint8_t paper_rec[ZKAKU_PAPER];
  int16_t shown_sheet;
  ZKAKU_RANGAI margin_rec;
  uint8_t ap_name[9];
  uint8_t reserved[5];
  int16_t lot_page;
};
QOR_RECORD(ZKAKU_DIR, 512);
QOR_OFFSET(ZKAKU_DIR, paper_rec, 204);
QOR_OFFSET(ZKAKU_DIR, shown_sheet, 306);
QOR_OFFSET(ZKAKU_DIR, ap_name, 496);
QOR_OFFSET(ZKAKU_DIR, lot_page, 510);

struct QOR_PACKED ZKAKU_LAYOUT {
  int16_t page_link;  // the next free page while the page is free
  int16_t locmap_page;
  int16_t enl_count;
  int16_t enl_page[50];
  int16_t sub_count;
  int16_t sub_page[10];
  int16_t north_count;
  int16_t north_page[10];
  int16_t title_count;
  int16_t title_page[10];
  uint8_t sheet_frame[ZKAKU_FRAME];  // reals at 2, 10: width, height; 18, 26: margins
  uint8_t sheet_extra[ZKAKU_EXTRA];
  uint8_t sheet_place[ZKAKU_PLACE];  // reals at 16, 24: origin; 32: angle; 40: scale
  uint8_t sheet_name[21];
  uint8_t sheet_title[61];
  uint8_t pad[89];
};
QOR_RECORD(ZKAKU_LAYOUT, 512);
QOR_OFFSET(ZKAKU_LAYOUT, sheet_frame, 172);
QOR_OFFSET(ZKAKU_LAYOUT, sheet_place, 291);
QOR_OFFSET(ZKAKU_LAYOUT, sheet_title, 362);

int32_t STT_ZUKAKU_DB(const uint8_t* name);
int32_t END_ZUKAKU_DB();
int16_t MAX_ZUKAKU_NO();
void GET_ZUKAKU_INF(int32_t z, uint8_t* frame77, uint8_t* extra42, uint8_t* place50, int32_t* status);
void PUT_ZUKAKU_INF(int32_t z, const uint8_t* frame77, const uint8_t* extra42, const uint8_t* place50,
                    int32_t* status);
void DEL_ZUKAKU_INF(int32_t z, int32_t* status);
void GET_ZKNAME_INF(int32_t z, uint8_t* name21, uint8_t* title61, int32_t* status);
void PUT_ZKNAME_INF(int32_t z, const uint8_t* name21, const uint8_t* title61, int32_t* status);
void GET_YOUSHI_INF(uint8_t* paper102);
void PUT_YOUSHI_INF(const uint8_t* paper102);
void GET_AP_NAME_INF(uint8_t* name9);
void PUT_AP_NAME_INF(const uint8_t* name9);
void GET_RANGAI_INF(ZKAKU_RANGAI* margin);
void PUT_RANGAI_INF(const ZKAKU_RANGAI* margin);
void GET_RAN_DEF(ZKAKU_RANGAI* margin);  // the defaults, dated today
void GET_MONITER_INF(int32_t* sheet);
void PUT_MONITER_INF(int32_t sheet);
void GET_CHIBAN_INF(int16_t* value, int32_t* status);
void PUT_CHIBAN_INF(int16_t value, int32_t* status);
// The layout record of sheet z held in memory for the attached figures.
void STT_LAYOUT_INF(int32_t z, int32_t* status);
void END_LAYOUT_INF();
void GET_SYOZAIZU_INF(uint8_t* data96, int32_t* status);
void PUT_SYOZAIZU_INF(const uint8_t* data96, int32_t* status);
void DEL_SYOZAIZU_INF(int32_t* status);
void GET_KAKUDAIZU_INF(int32_t i, uint8_t* data92, int32_t* status);  // 1..50
void PUT_KAKUDAIZU_INF(int32_t i, const uint8_t* data92, int32_t* status);
void DEL_KAKUDAIZU_INF(int32_t i, int32_t* status);
void GET_BUNZOKUZU_INF(int32_t i, uint8_t* data92, int32_t* status);  // 1..10
void PUT_BUNZOKUZU_INF(int32_t i, const uint8_t* data92, int32_t* status);
void DEL_BUNZOKUZU_INF(int32_t i, int32_t* status);
void GET_HOUIMARK_INF(int32_t i, uint8_t* data276, int32_t* status);  // 1..10
void PUT_HOUIMARK_INF(int32_t i, const uint8_t* data276, int32_t* status);
void DEL_HOUIMARK_INF(int32_t i, int32_t* status);
void GET_TITLEBOX_INF(int32_t i, uint8_t* data276, int32_t* status);  // 1..10
void PUT_TITLEBOX_INF(int32_t i, const uint8_t* data276, int32_t* status);
void DEL_TITLEBOX_INF(int32_t i, int32_t* status);

// Sheet frames in the task's drawing (QDB_DBCB), one named set per sheet:
// "図郭[nn]" and eight blanks, a polyline frame and the label "Z[nn]" on
// layer 2000. A set already there has its members rewritten in place.
void WRT_ZUKAKU_PRM(int32_t z, double x0, double y0, double scale, double angle, double w, double h);
void DEL_ZUKAKU_PRM(int32_t z);
void MKD_PNAME_FM_ZNO(int32_t z, uint8_t* name17);
void MKD_PNAME_FM_ZNO2(int32_t z, uint8_t* name17);
int32_t MKD_ZNO_FM_PNAME(const uint8_t* name);  // -1 when not a frame's name

// The layout of the current result set (its base name + ".ZTL").
int32_t STT_MKDRAFT();
int32_t END_MKDRAFT();
void GET_MKF_MTR_INF(int32_t* sheet);
void PUT_MKF_MTR_INF(int32_t sheet);
void GET_MKF_ZMN_INF(uint8_t* paper102);
void PUT_MKF_ZMN_INF(const uint8_t* paper102);
void GET_MKF_ANM_INF(uint8_t* name9);  // eight blanks unless eight columns are stored
void PUT_MKF_ANM_INF(const uint8_t* name9);
void GET_MKF_RAN_INF(ZKAKU_RANGAI* margin);
void PUT_MKF_RAN_INF(const ZKAKU_RANGAI* margin);
void GET_MKF_CBN_INF(int16_t* value, int32_t* status);
void PUT_MKF_CBN_INF(int16_t value, int32_t* status);
int16_t GET_MKF_ZUK_MAX();
void GET_MKF_ZUK_INF(int32_t z, uint8_t* frame77, uint8_t* extra42, uint8_t* place50, int32_t* status);
void GET_MKF_ZUK_INF2(int32_t z, uint8_t* frame77, uint8_t* extra42, uint8_t* place50, int32_t* status);
// Stores a sheet, draws its frame (not the "2" form) and copies the
// working figure-formula file to the sheet's; the status of the store.
int32_t PUT_MKF_ZUK_INF(int32_t z, const uint8_t* frame77, const uint8_t* extra42, const uint8_t* place50);
int32_t PUT_MKF_ZUK_INF2(int32_t z, const uint8_t* frame77, const uint8_t* extra42, const uint8_t* place50);
int32_t DEL_MKF_ZUK_INF(int32_t z);
void MKF_ZSK_COPY(int32_t n);
// Draws (true) or removes (false) the frames of every sheet of the layout.
void DSP_ZUKAKU_ALL(bool show);

// Layout drawings. OPN_MKDRAFT(-1) makes a fresh base name from the file
// service's unique path of kind 5 (a bounded number of tries); with an
// operation id the base name recorded for that operation becomes current
// and its frames are drawn (not by OPN_MKDRAFT2). 0 done, else the failing
// status (1: no name). CLS_MKDRAFT(2) record a set closed with id -1 in a
// "SEIKA_00" sheet and an operation record; DED_MKDRAFT deletes every file
// of the current base name, nothing when the control file's line was
// refused (answer 1).
int32_t OPN_MKDRAFT(int32_t oprc_id);
int32_t OPN_MKDRAFT2(int32_t oprc_id);
int32_t CLS_MKDRAFT(int32_t kind, int32_t oprc_id);
int32_t CLS_MKDRAFT2(int32_t kind, int32_t oprc_id);
void CLS_MKDRAFT3();
int32_t DED_MKDRAFT();

// Figure-formula file 0 copied to sheet n's.
void CPY_ZUSIKI_INF(int32_t n);
// The entities of the drawing elements met by the 42-byte pick area (kind,
// corner, width, height, angle) into the work table; 0 done.
int32_t SET_ZUKAKU_KUKEI(const uint8_t* area42);
// Reorders the target files of file n: pages 1..count parked under
// temporary names, then each parked page moved to its new page.
void RENS_MKF_TERGET_INF(int32_t n, int32_t count);
void RENE_MKF_TERGET_INF(int32_t old_page, int32_t new_page);

// ----------------------------------------------------------- display sense

// The drawing's view frame (mode item 2) and mode item 128, kept by
// SKA_GET_CUR_SENCE, set by SKA_SET_SENCE (item 2 first) and put back as
// kept by SKA_RTN_CUR_SENCE. One kept pair per process.
void SKA_GET_CUR_SENCE(uint8_t* dbcb);
void SKA_SET_SENCE(uint8_t* dbcb, int16_t view, int16_t item128);
void SKA_RTN_CUR_SENCE(uint8_t* dbcb);

}  // extern "C"
