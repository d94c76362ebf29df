// The DXF writer's output layer: one buffered output file at a time, one
// work file per DXF section, the group writers, entity handles, the
// writer's copy of the output conditions with their look-ups, and the
// table of symbol and plot-mark blocks.
//
// Text form of every group: the code right-aligned in three characters,
// CR LF, the value, CR LF. Integers are right-aligned in six characters,
// reals have the conditions' decimals (`Keta`) with every blank removed.
// Text is code page 932 as held in the drawing.
//
// Status: every call reports through `rtn` as the base system's file calls
// do (0 = done). Besides, the layer remembers the first failure of the file
// that is open (`file_failure`), so that a later successful write or close
// never hides a lost one: DXF_FILE_WRITE_END answers that first failure.
//
// Modules of the writer that are defined elsewhere and called from here:
//   dxfout/ltype*    the line-type registry (LTYPE_* and LINEKINDJOKENOK
//                    below): DXF_BUFF_INIT resets it, DXFOUTJOKENSET loads
//                    "DXFLTYPE.TXT", the section join writes the LTYPE table.
//   dxfout/entities* the per-kind entity writer the driver hands each
//                    element to (write_entity below).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cnvrtr/dxf_cond.h"
#include "../core/shape.h"

namespace cnvrtr::dxfout {

// Section numbers; they also select the work files and the section heads.
enum Section : int { HEADERS = 0, TABLES = 1, BLOCKS = 2, ENTITIES = 3, OBJECTS = 4, QUIT = 5 };

// DXF version codes of the output conditions.
inline constexpr int kAC1009 = 12;
inline constexpr int kAC1012 = 13;
inline constexpr int kAC1014 = 14;

inline constexpr int kBlockMax = 512;    // entries of the block table
inline constexpr int SYMBOL_KIND = 1;    // user symbol block; any other kind: plot mark
inline constexpr int PLOTMK_KIND = 2;
inline constexpr size_t kWriteBuf = 10240;

// Log codes of the writer's own reports.
inline constexpr int32_t kLogBlockFull = 30100;    // block table full

// ------------------------------------------------------------ life cycle

// Allocates the condition copies and the block table, empties it, resets
// the line-type registry and the first-failure memory.
void DXF_BUFF_INIT();
void DXF_BUFF_FINISH();
// Loads the output conditions of the drawing and prepares the look-ups
// (line types of "DXFLTYPE.TXT", style names rewritten).
void DXFOUTJOKENSET(uint8_t* dbcb);

void DXFOBUFF_SETDWGFLAG(bool dwgflag);
bool DXFOBUFF_GETDWGFLAG();
// Adds `per` percent to the join's progress and shows the whole number
// when it changed (only while progress display is on).
void DXFOBUFF_PROCESSDISPLAY(double per);
void reset_join_progress();

// ------------------------------------------------------------ file writing

// Work folder + "HEADERS.WFP", "TABLES.WFP", "BLOCKS.WFP", "ENTITIES.WFP"
// or "OBJECTS.WFP" (suite path).
std::string GET_SECTION_FNAM(int section);
// open: 1 read, 2 create or truncate, 3 append. rtn := the open status.
void DXF_FILE_WRITE_START(int32_t& rtn, int open, const std::string& fnam);
// The section's work file made anew (mode 2) or opened for appending (3).
void DXF_FILE_SECTION_WRITE_START(int32_t& rtn, int section);
void DXF_FILE_SECTION_WRITE_START2(int32_t& rtn, int section);
// Appends `data` + CR LF. rtn := 0, or the status of a buffer write.
void DXF_FILE_WRITE(int32_t& rtn, std::string_view data);
// Appends raw bytes (no line end): copies of work files.
void DXF_FILE_WRITE_RAW(int32_t& rtn, std::string_view bytes);
// Writes what the buffer holds and closes the file. rtn := the first
// failure of any write since the open, else the close status.
void DXF_FILE_WRITE_END(int32_t& rtn);
// The first failed write of the open file (0 when none).
int32_t file_failure();
// The bytes written so far go to `sink` instead of a file when set (tests
// of single writers); nullptr returns to files.
void capture(std::string* sink);

// ------------------------------------------------------------ groups

// "  0", " 10", "100": the code right-aligned in three.
std::string GRPSTR3(int code);
// "     0", "    64": an integer right-aligned in six.
std::string GRPSTR6(int32_t value);
// A real with the conditions' decimals, rounded, blanks removed ("0.500000").
std::string real_str(double value);
// One group appended to a text: the code as GRPSTR3, CR LF, the value
// (as real_str for a real), CR LF.
void append_group(std::string& out, int code, std::string_view value);
void append_group(std::string& out, int code, double value);
void append_group(std::string& out, int code, int32_t value);  // value by GRPSTR6
// One group: code line and value line.
void put_str(int32_t& rtn, int code, std::string_view value);
void put_int(int32_t& rtn, int code, int32_t value);   // value by GRPSTR6
void put_real(int32_t& rtn, int code, double value);   // value by real_str
// Two groups as one line written: x and y of a point (codes gx, gy).
void put_point(int32_t& rtn, int gx, int gy, double x, double y);
// Keeps the first failure: `rtn` takes `status` only while it is 0.
inline void keep_failure(int32_t& rtn, int32_t status) {
  if (rtn == 0) rtn = status;
}

// ------------------------------------------------------------ handles

// Version above 12: the next handle as group 5; version 12: nothing.
void HANDLENOPUT(int32_t& rtn);
int32_t NEXTHANDLENOGET();
int32_t NOWHANDLENOGET();
// Upper-case hexadecimal without leading zeros; 0 and -1 give "".
std::string HANDLENOTO16STR(int32_t no);
// Sets the handle counter (tests that compare whole files; a process
// starts at 100, so its first handle is 65).
void set_handle_no(int32_t no);

// ------------------------------------------------------------ look-ups

int GETDXFVERSION();
int GETDXFREALKETA();
// OutPrm of kind 11 or 12; 0 for any other kind.
int GETENTITIEDXFOUTJOKEN(int pkd);
int GETPENCOLORNO(bool pen_md, int penno);
// The DXF layer name of a drawing layer.
std::string GETLAYERGASOUNAME(int layno);
struct FontStyle {
  std::string Styl, Han, Zen;
  int32_t Haiti = 0, Kinto = 0;
  double Ritu = 1.0;
};
FontStyle GETFONTSTYLE(int fontno);
void REPSTYLENAME(std::string& style);
bool ISTRUETYPEFONTFILE(std::string_view fnam);
// The writer's copies of the conditions (valid between DXFOUTJOKENSET and
// DXF_BUFF_FINISH).
dxfout::Base& cond_base();
dxfout::Lknd& cond_lknd();
dxfout::Pclr& cond_pclr();
dxfout::Layr& cond_layr();
dxfout::Prim& cond_prim();
dxfout::Font& cond_font();

// ------------------------------------------------------------ blocks

std::string SERCH_BLOCK_DATA(int kind, int no);
// The entry's name, added when new. A full table answers "" and logs the
// first refusal of the run (kLogBlockFull); callers then write the
// element without a block of its own.
std::string BLOCK_BUFF_PUT(int kind, int no);
std::string MAKE_BLOCK_NAME(int kind, int no);
struct BlockEntry {
  std::string block_name;
  int kind = 0;
  int no = 0;
};
int block_count();
const BlockEntry& block_entry(int i);  // 0-based

// ------------------------------------------------------------ defined by the line-type module (dxfout/ltype*)

// Empties the registry (DXF_BUFF_INIT).
void LTYPE_RESET();
// Reads the names of "DXFLTYPE.TXT", drops the line-kind entries whose
// names it lacks, registers "CONTINUOUS" (DXFOUTJOKENSET step 2).
void LTYPE_LOAD();
// Writes the LTYPE table (the section join, into the open TABLES file).
void LTYPE_ADD_PUT(int32_t& rtn);
// The line kind maps to a line-type name of the conditions.
bool LINEKINDJOKENOK(int lno);

// ------------------------------------------------------------ defined by the entity writers (dxfout/entities*)

// Everything PUT_SRV_INIT prepares for a run (coordinate mode 0 paper,
// 1 entity).
void PUT_SRV_INIT(int32_t coord_mode, int32_t& rtn);
// Writes one element by its kind into the open ENTITIES file: `w` is the
// element the driver read with DB_READ_EX, the cursor of `dbcb` stands
// where that read left it (the variable part follows). The per-kind rules
// of the walk belong here: line kinds, polylines (fewer than two points
// write nothing), leaders (reversed for arrow position 2), contours (the
// 17-vertex ellipse test), ellipses and Bezier curves (whole cubic
// pieces), each by the version. The driver hands over kinds 1, 2, 3, 4, 6,
// 10, 17, 26 and 27; the answer is false for a kind this writer does not
// write (the driver counts those in the log).
bool write_entity(uint8_t* dbcb, const shape& w, int32_t& rtn);
// The DXF layer name of a layer number (group 8 and the LAYER table).
std::string LAYNAME(uint8_t* dbcb, int layno);
// A layer name cut as LAYNAME cuts it (15 bytes, on a character), for the
// LAYER table, whose names are those the entities carry.
std::string layer_name_cut(const std::string& name);
// While on (a conversion of one drawing), LAYNAME asks the drawing for each
// layer's own name once; off forgets them.
void hold_layer_names(bool on);
// True when the writers transform what they write (entity mode and no
// block definition being written).
bool coord_transforming();
// A point transformed in place to world coordinates (TRNPE of the view the
// layer selects).
void COORD_TRANS(uint8_t* dbcb, int lyno, int vfno, double& x, double& y);

}  // namespace cnvrtr::dxfout
