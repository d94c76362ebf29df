// The point-element erase of the field-book editor (module EDBDEL) and the
// hand-over of the program's blocks to the application support library
// (module COMSET).
#pragma once

#include <cstdint>

namespace fbdbedit {

// Erases the point entity of a point number that the field book no longer
// uses, unless something else in the drawing's databases depends on it: its
// coordinates, a line through it that belongs to a double line, a surface of
// kind 37 or 38, a curve or a set, or an operation record that ties it to a
// current element. A number without a point entity is ignored.
void EDB_CHECK_ERASE(int32_t number);
// True when a line of the figure database through the figure number is
// part of a double line, a surface of kind 37 or 38, a curve or a set.
// `edb` is the entity-database block (the figure block lies within it).
bool POINT_ERASE_CHECK(uint8_t* edb, int32_t figure_number);

// The program's entity-database block and operation control block to the
// library (start of the record service), and the unlink at its end.
void COMMON_INIT();
void COMMON_FINI();

}  // namespace fbdbedit
