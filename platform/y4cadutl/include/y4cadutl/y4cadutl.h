// Y4CADUTL: the pick utility library of the edit commands, over the
// drawing-database interface's picking. A pick gathers the candidates at a
// position once; the next candidate walks them round and round, so a
// caller knows it has seen them all when it comes back to the one it
// started from. The members of a set element are reported one by one.
// The layer editor's operations move, copy and delete the elements of whole
// layers through a transform (docs/pick-standins.md).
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

// The extent of element `pid`: the corners (x1, y1) lower left and (x2, y2)
// upper right of the box round its geometry (circles and arcs by their
// curve, texts by their box, polylines and fills by their points). False
// when the element cannot be read or the library does not know its
// geometry (docs/pick-standins.md).
bool CADUTLMINMAXPOINT(uint8_t* dbcb, int32_t pid, double* x1, double* y1, double* x2, double* y2);

// ------------------------------------------------------------ transfer by layer
// The transform of the element routines below, kept per process until the
// next call: a point p goes to base + shift + R(ang) S (p - base), where S
// scales by sx in x and sy in y and R turns by `ang` radians. Lengths that
// are not points (radii, text sizes, insert scales) are scaled by sx.
void CADUTLSETMATRIX(uint8_t* dbcb, double dx, double dy, double ang, double bx, double by, double sx,
                     double sy);

// Kinds of CADUTLTRANSBYLAYER.
inline constexpr int32_t kCadutlMove = 1;       // in place, on the drawing of `dbcb`
inline constexpr int32_t kCadutlCopy = 2;       // appended through `dst` (same drawing)
inline constexpr int32_t kCadutlCopyOther = 3;  // appended through `dst` (another drawing)

// The elements of layer `layer` of the drawing of `dbcb` go through the
// transform onto layer `dst_layer`: moved in place (kind 1) or appended as
// new elements through the block `dst` (kinds 2 and 3; the element records
// are written with their attribute values, so another drawing gets entries
// of its own). Everything is written through the interface, so it falls
// into the caller's open undo block. Sets, blocks, second-form fills and
// block members are never copied (their data name other elements), nor
// inserts into another drawing; a kind whose geometry the library does not
// know (see docs/pick-standins.md) is moved or copied only under the
// identity transform. Answers the number of elements written, -1 when a
// drawing is not open, the kind is unknown or a layer is outside 0..32767.
int32_t CADUTLTRANSBYLAYER(uint8_t* dbcb, int32_t kind, int32_t layer, uint8_t* dst, int32_t dst_layer);

// Deletes every live element whose layer is in `layset`: 125 bytes, a bit
// per layer 0..999 (layer n is bit n mod 8 of byte n div 8). Answers the
// number deleted, -1 when the drawing is not open.
int32_t CADUTLDELETEBYLAYERSET(uint8_t* dbcb, const uint8_t* layset125);

}  // extern "C"
