// The converter's formats as the run frame and the exports know them: one
// table of {format, direction} -> driver. The format folders (tuf/, dxfin/,
// dxfout/) each give their entries in one registration header, and the
// library's assembly (assembly/drivers.cpp) puts them into the table. The
// core names no format folder: it reaches a reader or a writer only through
// `driver`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace cnvrtr {

enum class Format : uint8_t { tuf, dxf };
// in: a file read into a drawing; out: a drawing written as a file.
enum class Direction : uint8_t { in, out };

// What a run hands its driver beside the drawing. A driver reads the
// fields of its format and leaves the others alone.
struct DriverRun {
  const uint8_t* file = nullptr;  // length-prefixed suite path of the file
  bool dwg = false;               // DXF: a DWG file, through the configured converter
  int32_t coord_mode = 0;         // DXF: the coordinate mode (Kei)
  bool auto_size = false;         // DXF in: paper from the file's header
  bool auto_scale = false;        // DXF in: scale from the file's header
  double scale = 1.0;             // DXF in: the scale otherwise
  bool pen_names = false;         // DXF in: layer names get "," and the pen number
};

struct Driver {
  Format format;
  Direction direction;
  // Reads `run.file` into the drawing of `dbcb` (in) or writes the drawing
  // to it (out). rtn: 0 when done, else the driver's error code.
  void (*run)(uint8_t* dbcb, const DriverRun& run, int32_t* rtn);
  // Releases what the driver keeps beyond one run (at DRAFTCONVERTFINISH),
  // or null.
  void (*finish)();
};

// The position of a {format, direction} in the table.
constexpr size_t driver_slot(Format format, Direction direction) {
  return static_cast<size_t>(format) * 2 + static_cast<size_t>(direction);
}

// The driver of `format` in `direction` (every pair has one).
const Driver& driver(Format format, Direction direction);
// Every driver, in the order of `driver_slot`.
std::span<const Driver> drivers();

// Runs the driver of `format` in `direction` on the drawing of `dbcb`.
inline void run_driver(Format format, Direction direction, uint8_t* dbcb, const DriverRun& run, int32_t* rtn) {
  driver(format, direction).run(dbcb, run, rtn);
}

}  // namespace cnvrtr
