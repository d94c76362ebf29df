// Unfold of user symbols and special lines (module UNFOLD): each selected
// element that draws a figure of the symbol sheet or the line-symbol sheet
// is replaced by ordinary points, lines, arcs and circles gathered into a
// set named after the figure ("集合に変換").
#pragma once

#include <cstdint>
#include <span>

#include "y4conlib/y4conlib.h"
#include "y4dbcal/y4dbcal.h"

namespace attrchng {

inline constexpr int32_t kUnfoldSymbols = 4;
inline constexpr int32_t kUnfoldSpecialLines = 7;

struct UnfoldResult {
  bool sheet = false;    // the sheet of the mode could be opened
  int32_t unfolded = 0;  // elements replaced by their set
  int32_t met = 0;       // elements that named a figure (found or not)
};

// The settings of one unfold: the symbol size of the screen and whether
// it applies (else each symbol keeps its own size), and the mark size of
// the insertion mark written with each symbol.
struct UnfoldSettings {
  double size = 1.0;
  bool size_item = false;
  double mark_size = 1.0;
};

// Unfolds the targets of the mode through its sheet (opened for the
// drawing "********" and closed again), one undo step. An element whose
// figure cannot be read stays as it is.
UnfoldResult unfold_targets(uint8_t* dbcb, std::span<const int32_t> targets, int32_t mode,
                            const UnfoldSettings& settings);

// One element from its expanded record: the figure and its set written
// behind the drawing's last element, then the element deleted. False
// (nothing written, nothing deleted) when the figure cannot be read; the
// sheet of the kind must be open.
bool unfold_symbol(uint8_t* dbcb, int32_t pid, const DBCAL_ELEMENT& rec, const UnfoldSettings& settings);
bool unfold_special_line(uint8_t* dbcb, int32_t pid, const DBCAL_ELEMENT& rec);

}  // namespace attrchng

extern "C" {

// The unfold of the pick buffer's elements (mode 4 symbols at `size` when
// the size row is checked, mode 7 special lines), one undo step; when
// nothing could be unfolded the user is told why: console error 100 when
// no element named a figure, else a confirmation box. Without its sheet
// nothing happens.
void UNFOLD(double size, int32_t mode, CMCB* cmcb);

}  // extern "C"
