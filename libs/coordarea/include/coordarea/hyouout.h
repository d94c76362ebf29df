// Module HYOUOUT (generation A): the coordinate-area computation sheets of
// the parcels of one work sheet. Per parcel of the memo table: the
// computation of KEISAN (area records and coordinate rows), a sheet
// document "座面名有 " (or "座面名無 ") and the land number on the user's
// form with the parcel's attributes, areas and scale, one table record per
// detail row, and a figure of the parcel drawn into a work drawing of the
// session and stored in figure field 9. A parcel that stops has its sheet
// closed and deleted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "coordarea/gwks_ctl.h"
#include "y4conlib/y4conlib.h"

namespace coordarea::hyou {

// The two editions: with point names in the figure (label collision
// checks of NAME_POS) and without.
enum class Edition { Named, Unnamed };

// The calculation conditions of condition page 3 and the point-name
// display selection of page 6.
struct Conditions {
  int32_t coord_digits = 3, length_digits = 2, direction_digits = 0;
  uint8_t coord_method = 1, length_method = 1, direction_method = 1;
  int selection = 0;
};
Conditions JOKEN_GET();

// The sheet's name: the edition's prefix and the land number (cut to 9
// characters before), at most 20 bytes at a whole character.
std::string SHEET_NAME(Edition edition, const std::string& land);

// The progress window's second line: "画地" and the entity name cut or
// padded to 23 bytes.
std::string PROGRESS_PARCEL(const uint8_t* name);

// All parcels of the memo table on the form (8-character application
// name), over the entity-database block `edb`. The land-register code
// tables must be open (KEISAN_HEAP).
void HYOU_OUT_CONTROL(void* edb, const std::string& form, Edition edition);

// The figure of the computed parcel in the open work drawing (w × h mm at
// 1 : scale, the parcel's box from `minimum` to `maximum`, X first).
// A boundary point of the figure: its point number (0 none) and ground
// coordinates.
struct FigurePoint {
  int32_t number = 0;
  double x = 0, y = 0;
};

void ZUKEI_OUT(void* edb, Edition edition, const GWKS_SETTINGS& settings, int32_t scale,
               const double* minimum, const double* maximum, double w, double h);
// The legend on layer 4.
// The figure of the boundary points alone (generation B): the outline
// trimmed at the marks, and for each numbered point inside the frame its
// mark and, named, its label; no crossing marks.
void ZUKEI_OUT_POINTS(void* edb, Edition edition, const GWKS_SETTINGS& settings,
                      const std::vector<FigurePoint>& points, const double* maximum, double w,
                      double h);
// The legend; the crossing legend "＋：図郭交点" only when asked.
void HYOU_MOJI_PUT_MAIN(const GWKS_SETTINGS& settings, bool crossing_legend = true);

// Pieces shared by the sheet outputs of both generations: a number in its
// print form (trailing blanks removed, at most `first` bytes), a sheet field
// and a table cell, the attribute fields of a parcel (1, 2, 6, 7), the
// scale and area fields (8, 3, 4, 5), the progress window, the figure in
// the work drawing (view, layers, legend, the caller's drawing, closed and
// put into field 9; false when it could not be written whole) and its
// message "図形が作成できません".
std::string FMPR_TEXT(double v, int32_t width, int32_t digits, uint8_t method, size_t first = 80);
void FIELD_PUT(int16_t item, const std::string& text);
void CELL_PUT(int16_t item, const std::string& text);
void ZOKU_SEI_GET(const uint8_t* parcel, const GWKS_SETTINGS& settings);
void SCALE_AREA_OUT(int32_t scale, double area2, double area);
void DOING_MSG_OPEN(CCB* ccb, Edition edition, const uint8_t* name);
bool DRAW_FIGURE(const GWKS_SETTINGS& settings, int32_t scale, const double* minimum, double w,
                 double h, bool crossing_legend, const std::function<void()>& figure);
void FIGURE_MESSAGE();

}  // namespace coordarea::hyou
