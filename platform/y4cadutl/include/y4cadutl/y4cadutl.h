// Y4CADUTL: the pick utility library of the edit commands, over the
// drawing-database interface's picking. A pick gathers the candidates at a
// position once; the next candidate walks them round and round, so a
// caller knows it has seen them all when it comes back to the one it
// started from. The members of a set element are reported one by one.
#pragma once

#include <cstdint>

extern "C" {

// The candidates at (x, y) within `radius`, newest element first; with
// `sets` 1 an element that belongs to a set is preceded by the outermost
// set holding it (kind 13; dimension and leader sets only after
// PICSET_DIM_ON). `pid` gets the first candidate and `kind` its primitive
// kind; -1 and 0 when nothing is there. `mode` is the pick-cursor pattern
// the pick was made with; the candidates do not depend on it.
void CADUTLPICK(uint8_t* dbcb, double x, double y, double radius, int32_t mode, int32_t sets,
                int32_t* pid, int32_t* kind);
// The candidate after `current` among those of the drawing's last
// CADUTLPICK, the first one after the last; -1 and 0 when `current` is not
// among them or the last pick was on another drawing (or another open).
void CADUTLPICKNEXT(uint8_t* dbcb, int32_t current, int32_t* next, int32_t* kind);
// The members of a set: with `first` 1, `pid` names the set and gets its
// first member; with 0, `pid` gets the next member of the set last started.
// Members that are sets are reported by their own members in turn. False
// (pid -1) when there is no (further) member or the element is not a set.
bool CADUTLSETPRIMREPORT(uint8_t* dbcb, int32_t first, int32_t* pid);

}  // extern "C"
