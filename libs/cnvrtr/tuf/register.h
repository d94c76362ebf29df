// The TUF folder's entries in the converter's driver table (the library's
// assembly, assembly/drivers.cpp): the reader (TUF file into a drawing)
// and the writer (drawing to TUF file).
#pragma once

#include <cstdint>

#include "core/drivers.h"

namespace cnvrtr::tuf {

// TUFINCONVERTMAIN on `run.file`.
void run_reader(uint8_t* dbcb, const DriverRun& run, int32_t* rtn);
// TUFOUTCONVERTMAIN to `run.file`.
void run_writer(uint8_t* dbcb, const DriverRun& run, int32_t* rtn);

inline constexpr Driver kReaderDriver{Format::tuf, Direction::in, &run_reader, nullptr};
inline constexpr Driver kWriterDriver{Format::tuf, Direction::out, &run_writer, nullptr};

}  // namespace cnvrtr::tuf
