// The DXF reader's entry in the converter's driver table (the library's
// assembly, assembly/drivers.cpp).
#pragma once

#include <cstdint>

#include "core/drivers.h"

namespace cnvrtr::dxfin {

// DXFINCONVERTMAIN on `run.file` with the run's DWG flag, paper, coordinate
// mode, scale and layer-name rule.
void run_reader(uint8_t* dbcb, const DriverRun& run, int32_t* rtn);
// Frees the fill buffer and deletes the layer search file of the input
// conditions.
void finish_reader();

inline constexpr Driver kReaderDriver{Format::dxf, Direction::in, &run_reader, &finish_reader};

}  // namespace cnvrtr::dxfin
