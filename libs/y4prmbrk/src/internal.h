// Internal interfaces of the element breakdown library shared by all its
// modules: the run entry, the control-block copies and the element writers.
// Nothing declared here leaves the library.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace y4prmbrk {

// The caller's control block of the drawing-database interface (284 bytes).
inline constexpr int kDbcbBytes = 284;

// A private copy of a control block: the copy reaches the same drawing with
// a cursor of its own, so reading through it leaves the caller's cursor
// where it was.
struct DbcbCopy {
  uint8_t b[kDbcbBytes];
  explicit DbcbCopy(const uint8_t* from) { std::memcpy(b, from, kDbcbBytes); }
  uint8_t* get() { return b; }
};

// One breakdown run over the elements that exist when it starts
// (DB_PRM_BREAKDOWN_MASK).
void breakdown(uint8_t* dbcb, int32_t mode, int32_t mask);

// Moves to the append position and answers the number the next element
// takes. Once the drawing is full (a write was refused for want of pages)
// the cursor is left answering 3, so that every later write of the run is
// refused as well, and the answer is 0.
int32_t append_start(uint8_t* dbcb);
// Ends an element begun with append_start (CUT_SKP), noting a refused write.
void append_end(uint8_t* dbcb);
// A whole new element of n bytes at the end of the drawing; its number.
int32_t append_element(uint8_t* dbcb, const void* bytes, int n);
// True once a write of the run was refused because the drawing is full:
// the elements being replaced are then kept.
bool run_full();
// Starts the record of the elements appended for one replaced element, and
// after a refused write drops those appended since (the refused one was
// stored without any bytes).
void appended_from_here();
void drop_appended(uint8_t* dbcb);

// What the drawing's directory tells of the elements 1 .. count when a run
// starts, read once without moving the cursor or reading an element: Gone
// for a deleted element (a seek to it answers 3), Known with its kind word
// where the directory keeps that kind for it, Unlisted where only the
// element's head tells (an entry never written, a kind the directory does
// not keep, listed as 0, or a number past count).
enum class Listed { Gone, Known, Unlisted };
class Listing {
 public:
  void read(uint8_t* dbcb, int32_t count);
  Listed at(int32_t number, int16_t* kind) const;

 private:
  std::vector<int32_t> entry_;  // by number - 1: the kind, or one of the two markers
};

// An insert left as it stands because its block nests deeper than the
// transform stack holds or reaches a block already on its own path: one
// line in the run log "y4prmbrk.log" of the session.
enum class Refusal { TooDeep, Cycle };
void report_refused_insert(int32_t insert, int32_t block, Refusal why);

}  // namespace y4prmbrk
