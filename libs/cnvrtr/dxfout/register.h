// The DXF writer's entry in the converter's driver table (the library's
// assembly, assembly/drivers.cpp).
#pragma once

#include <cstdint>

#include "core/drivers.h"

namespace cnvrtr::dxfout {

// DXFOUTCONVERTMAIN to `run.file` with the run's DWG flag and coordinate
// mode.
void run_writer(uint8_t* dbcb, const DriverRun& run, int32_t* rtn);

inline constexpr Driver kWriterDriver{Format::dxf, Direction::out, &run_writer, nullptr};

}  // namespace cnvrtr::dxfout
