// AREATABL, the area-table program: coordinate lists of survey points laid
// out as table pieces on the sheets of a result set. The run state of the
// tool is shared by its modules (one module per source file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "shtdbmgr/records.h"
#include "y4conlib/y4conlib.h"

namespace areatabl {

// The settings kept between runs (the program's study record, 128 bytes).
inline constexpr int16_t kStudyNumber = 2401;
inline constexpr int kSettingsSize = 128;
struct QOR_PACKED Settings {
  uint8_t title_on;
  uint8_t second;
  int16_t corner;  // -122 upper left, -123 upper right, -124 lower left, -125 lower right
  float v_dir;     // 1 down, else up
  float h_dir;     // 1 left, else right
  double v_off;
  double h_off;
  uint8_t rest[100];
};
QOR_RECORD(Settings, 128);
QOR_OFFSET(Settings, corner, 2);
QOR_OFFSET(Settings, v_off, 12);
QOR_OFFSET(Settings, h_off, 20);

Settings default_settings();
// The defaults when the stored record cannot be read or names a corner
// outside -125..-122.
Settings settings_from(const uint8_t* stored, bool read_ok);

// The table descriptor carried by every table-piece item (40 bytes).
struct QOR_PACKED TableDesc {
  uint8_t one;
  uint8_t unused;
  uint8_t type;
  int16_t first;
  int16_t last;
  double x;
  double y;
  uint8_t title_on;
  uint8_t second;
  uint8_t one2;
  int32_t prev;
  int32_t next;
  int16_t piece;
  int32_t sheet;
};
QOR_RECORD(TableDesc, 40);
QOR_OFFSET(TableDesc, x, 7);
QOR_OFFSET(TableDesc, title_on, 23);
QOR_OFFSET(TableDesc, prev, 26);
QOR_OFFSET(TableDesc, piece, 34);
QOR_OFFSET(TableDesc, sheet, 36);

inline constexpr int32_t kPieceItemKind = 4174;
inline constexpr int kMaxPieces = 99;
inline constexpr int kMaxEntries = 9999;

// One line of the coordinate list.
struct Entry {
  bool mark = true;
  int32_t eid = 0;
  std::string name;  // code page 932, "number:name"
};

struct Run {
  CCB con{};
  int32_t grp1 = 0, grp2 = 0, grp3 = 0, grp_list = 0;
  Settings set{};
  uint16_t mark_codes[8] = {};  // marks of the corner-box grid
  uint16_t head_codes[2] = {};  // the marks of the list header
  int field = 0;
  bool end = false;
  uint16_t flags = 0;
  int32_t list_no = 0, prev_list_no = 0;
  int32_t piece_rec = 0;  // item record of the current piece, 0 = not placed
  bool picked = false;
  std::vector<Entry> list;
  size_t top = 0;     // first entry shown
  int32_t count = 0;  // marked entries
  int32_t kind_filter = 1;
  int32_t selkind_handle = -1;  // the selection service's kind handle
  uint8_t finf_kind = 1;
  int32_t type = 0;
  double dims[6] = {};
  int32_t first = 0, last = 0, total = 0, lines = 0, rest = 0;
  double width = 0, height = 0, split_height = 0;
  bool split = false, pending = false;
  TableDesc desc{}, saved{};
  int32_t saved_list_no = 0;
  double x = 0, y = 0;
  uint8_t drag_rest[10] = {};  // the 10 bytes that follow X and Y
  double paper_w = 0, paper_h = 0;
  SHEET_REC sheet{};
  int32_t sheet_no = -1;
  int32_t layout_sheet = 0;
  uint8_t qsk_carry[8] = {};  // bytes 12..19 of the list item as read
  bool opened = false;        // the tool's files were opened
  bool settings_read = false;
};
extern Run g;

// ----------------------------------------------------------- main (AREATABL)
void ETOZ_TOOL();
void read_settings();
void PGM_END();

// ------------------------------------------------------- console (CONSRV)
void PUT_CON_BUFF(int32_t& pos, const std::string& text, std::string& buf);
void HYO_INPUT(int32_t row, int32_t col, int32_t& list_no, int32_t& piece, int32_t& rec, bool& picked,
               int32_t& key);
void ZAHYO_INPUT(int32_t row, int32_t col, double& value, int32_t& key);
void APERROR(int32_t kind, const std::string& text);
bool DISP_MSG_ERR(const std::string& text);
void NARABI_SYORI(std::vector<Entry>& list);
// The sort itself: key 1 number, 2 name; order 1 ascending, 2 descending.
void sort_entries(std::vector<Entry>& list, int key, int order);
std::string SORT_MOJI_HENKAN(const std::string& part);
// A text cut or padded to `width` bytes, never inside a double-byte character.
std::string fit(const std::string& s, size_t width);
void show(int32_t row, int32_t col, const std::string& text);
void show_int(int32_t row, int32_t col, int32_t value, int32_t width);
void show_real(int32_t row, int32_t col, double value, int32_t places, int32_t decimals);

// ---------------------------------------------------- point list (EIDLIST)
std::string list_name(const uint8_t* enm);  // entity name -> list name
void EID_DAT_ADD(int32_t eid, const std::string& name, int32_t& rc);
bool EDB_EXIST_FIG(int32_t eid, int32_t kind);
bool SELECT_EID_CHECK(int32_t kind, int32_t eid);
void take_element(int32_t eid);  // point entry: lots, routes, groups, points
void KANMOU_REP(int32_t eid, int32_t& count);
void KAKUTI_REP(int32_t fip, int32_t& count);
// The elements chosen through the selection service (modes 1, 3, 4).
void SET_FM_SELSRV_DLL(int32_t mode, int32_t& count);
void CHECK_MODE_CHENGE(bool mark);
bool CHK_DEL();
void EID_DAT_DEL();
void EDB_ENAM_GET(int32_t eid, uint8_t* enm);
void DSP_EID_DAT(size_t top);
void GMN_SEIGYO(size_t start);
void DSP_CLR();
void toggle_mark(int line);

// ------------------------------------------------------ picking (EDBPIC)
void EDB_PIC_NAM2(int32_t elem_kind, int32_t& eid, std::string& name, int32_t& key);
int32_t EDB_NAM_EID_GET(const uint8_t* enm, int32_t elem_kind, int32_t fig_kind);
// The elements under a point, at most 20, each once.
std::vector<int32_t> pick_candidates(double x, double y, double r, int32_t elem_kind);
int32_t ENTITY_SEL(const std::vector<std::pair<int32_t, std::string>>& cands);
bool CHK_RNZK(const uint8_t* first, const uint8_t* last);
void GET_EXT_ENM(uint8_t* first, uint8_t* last, int32_t& key);
void NXT_PIC_EID_INIT(int32_t fig_kind, int32_t elem_kind, bool by_numbers, const uint8_t* first_name,
                      const uint8_t* last_name, int32_t first_no, int32_t last_no, int32_t& eid);
void NXT_PIC_EID(int32_t& eid);

// ------------------------------------------------------ pieces (QSKPIECE)
void READ_QSK_SP(int32_t type, double* dims);
bool GET_Q_NAME(int32_t type, std::string& name);
void QSK_SIZE(int title_on, int32_t lines, const double* dims, double& height, double& width);
void DSP_Q_SIZE(double height, double width, int32_t lines);
void KATA_INP_SYORI(int32_t type);
void SET_SYORI();
void BUNKATSU_KAZU(int32_t total, int32_t first, int32_t& last, int32_t& lines, int32_t n);
void BUNKATSU_TATE(int32_t total, int32_t first, int32_t& last, int32_t& lines, double h);
void split_by_count(int32_t n);
void split_by_height(double h);
void KYUSYU_SYORI();
void HAICHI_SYORI(double height, double width, double x, double y, int32_t& recno);
void HAICHI_ATO_SYORI(int32_t recno);
void BUN_CAN_SYORI();
void PUT_QSEK_NM(int32_t delta, int32_t recno, int32_t list_no);
void PUT_QSEK_LIN(int32_t recno, double height);
void CHK_DATA_SET();
void place_at(double x, double y);  // the corner from the offsets, then HAICHI
bool read_piece(int32_t recno, TableDesc& d);
void clear_list_state();

// ---------------------------------------------------- highlight (VODISP)
void VO_DISP_EID_STT();
void VO_DISP_EID(int32_t eid);
void VO_DISP_EID_END();
void VO_CLEAR_STT();
void VO_CLEAR(int32_t eid);
void VO_CLEAR_END();
void ZVO_DRG_RECT(double x1, double y1, double x2, double y2);
void ZVO_DRG_STT(double dx, double dy);
void ZVO_DRG_END();

// ------------------------------------------------- list screen (QSK_1RN)
int32_t GET_QSEK_ICHIRAN(char group, char method);
void QSEK_PUT_CON_BUFF(int32_t& len, const std::string& text, std::string& buf);

// ------------------------------------------------------- move (LOTSHIFT)
void move_with_lotshift();

}  // namespace areatabl
