// BUFFSRV: the result buffer of the drafting-standard check. One list of
// findings per kind (at most 999 each, 1-based indexes), the paper and
// drawing-range results, the line widths collected for the width-ratio rule
// and the standard's width and height tables. It lives from
// RESULT_BUFF_INIT to RESULT_BUFF_FINI; the check fills it, the list
// dialogs edit it and the repair reads it.
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// Finding kinds (their bits in a check mask: ERRTYP_TO_ERRKND).
inline constexpr int16_t kResultLayer = 1, kResultColor = 2, kResultPaintColor = 3, kResultLineKind = 4,
                         kResultLineWidth = 5, kResultCharSize = 6;
inline constexpr int32_t kResultMaxRecords = 999;
inline constexpr int32_t kUsedWidthMax = 100;

struct QOR_PACKED CHECK_RESULT_LAYER {
  int16_t src_layer;
  uint8_t src_name[256];  // length byte, up to 255 characters
  int16_t dst_layer;
  uint8_t dst_name[256];
};
QOR_RECORD(CHECK_RESULT_LAYER, 516);

// Colours, paint colours and line kinds: per layer, source and destination
// numbers.
struct QOR_PACKED CHECK_RESULT_NUMBER {
  int16_t layer;
  int16_t src;
  int16_t dst;
};
QOR_RECORD(CHECK_RESULT_NUMBER, 6);

struct QOR_PACKED CHECK_RESULT_WIDTH {
  int16_t src;
  int16_t dst;
};
QOR_RECORD(CHECK_RESULT_WIDTH, 4);

struct QOR_PACKED CHECK_RESULT_SIZE {
  double src;
  double dst;
};
QOR_RECORD(CHECK_RESULT_SIZE, 16);

// One finding. Bit 0 of `repair` set: repair it, the destination is valid.
struct QOR_PACKED CHECK_RESULT {
  int16_t kind;
  uint8_t repair;
  union QOR_PACKED {
    CHECK_RESULT_LAYER lay;
    CHECK_RESULT_NUMBER num;
    CHECK_RESULT_WIDTH wid;
    CHECK_RESULT_SIZE siz;
  };
};
QOR_RECORD(CHECK_RESULT, 519);
QOR_OFFSET(CHECK_RESULT, lay, 3);

struct QOR_PACKED PAPER_INFO {
  uint8_t apply;  // 1: set the proposed size in the repair
  int16_t kind;
  double height;
  double width;
  int16_t new_kind;
  double new_height;
  double new_width;
};
QOR_RECORD(PAPER_INFO, 37);

struct QOR_PACKED AREA_INFO {
  uint8_t apply;  // 1: move the drawing by (-x, -y) in the repair
  double x;
  double y;
};
QOR_RECORD(AREA_INFO, 17);

void RESULT_BUFF_INIT(void);
void RESULT_BUFF_FINI(void);
// Empties the kinds of the mask (negative: all); 0x10 also the collected
// widths, 0x40 the paper result, 0x80 the range result; the three
// outside-the-check flags always.
void RESULT_BUFF_CLEAR(int32_t mask);

int16_t RESULT_BUFF_CNT(int16_t kind);
int16_t RESULT_BUFF_CNT_REP(int16_t kind);
void RESULT_BUFF_GET(int16_t kind, int16_t index, CHECK_RESULT* record);
void RESULT_BUFF_PUT(int16_t kind, int16_t index, const CHECK_RESULT* record);
// Appends to the list of record->kind unless it is full or holds the key.
void ADD_DATA(const CHECK_RESULT* record);
// The first record of the same kind and key, copied over the argument.
bool SEK_DATA(CHECK_RESULT* record);
// 1 << (kind - 1) for kinds 1 to 8, else 0.
int32_t ERRTYP_TO_ERRKND(int16_t kind);

bool RESULT_BUFF_SEKBYSRCLAYERNO(int16_t layer, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYDESTLAYERNO(int16_t layer, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYSRCCOLORNO(int16_t layer, int16_t colour, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYDESTCOLORNO(int16_t layer, int16_t colour, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYSRCPCOLORNO(int16_t layer, int16_t colour, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYDESTPCOLORNO(int16_t layer, int16_t colour, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYSRCLINEKINDNO(int16_t layer, int16_t kind, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYDESTLINEKINDNO(int16_t layer, int16_t kind, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYSRCLINEWIDTHNO(int16_t width, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYDESTLINEWIDTHNO(int16_t width, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYSRCCHARSIZE(double height, CHECK_RESULT* record);
bool RESULT_BUFF_SEKBYDESTCHARSIZE(double height, CHECK_RESULT* record);

void RESULT_BUFF_SORT(void);
void SORT_WIDTH(void);

// Collects a standard width for the ratio rule (at most 100 numbers, each
// once) and marks its number as seen. Numbers outside 0-999 are refused.
void ADD_WIDTH(int16_t number, double width);
bool IS_CALS_LINEWIDTH(double width);
bool IS_CALS_CHARSIZE(double height);
int16_t CHARSIZE_BUFF_CNT(void);
void CHARSIZE_BUFF_GET(int16_t index, double* height);

int16_t RESULT_BUFF_PAPERERROR(void);
void RESULT_BUFF_PAPERINFO(PAPER_INFO* info);
void RESULT_BUFF_PAPERINFO_PUT(const PAPER_INFO* info);
void RESULT_BUFF_PAPERFLAG_PUT(uint8_t flag);
int16_t RESULT_BUFF_AREAERROR(void);
void RESULT_BUFF_AREAINFO(AREA_INFO* info);
void RESULT_BUFF_AREAINFO_PUT(const AREA_INFO* info);

}  // extern "C"

namespace stdcheck {

// The buffer's flags, set by the check itself.
struct BufferFlags {
  bool added_font = false;  // strings in fonts 200 and above
  bool circled = false;     // kind 8
  bool parts = false;       // kind 25
  bool paper_error = false;
  bool area_error = false;
};
BufferFlags& buffer_flags();

// The widths collected for the ratio rule, in their current order.
struct UsedWidth {
  int16_t number;
  double width;
};
int32_t used_width_count();
UsedWidth used_width(int32_t index);  // 1-based

// The set of width numbers 0-999 already collected or already reported in
// this check. Numbers outside the set's range are never marked.
bool width_flagged(int32_t number);
void flag_width(int32_t number);

}  // namespace stdcheck
