// Result codes the converter's exports and drivers write to `rtn`. Any
// other value is the base system's file-copy code passed on.
#pragma once

#include <cstdint>

namespace cnvrtr {

inline constexpr int32_t RTN_OK = 0;
inline constexpr int32_t RTN_PRESET = -1;  // preset before a condition screen confirms
// DXF reader: the DXF file cannot be read (missing, or not whole: empty,
// cut short before its EOF, not DXF text); the drawing is left alone.
inline constexpr int32_t DXFIN_ERROR_FILE_READ = -1;
// The target drawing is held open for writing by another process (the
// drawing-database interface's "open elsewhere", passed on).
inline constexpr int32_t ERROR_OPEN_ELSEWHERE = -3;
inline constexpr int32_t ERROR_DRIVE_NOT_READY = 1100;
inline constexpr int32_t ERROR_DRIVE_PROTECT = 1101;
// Also the readers' answer when the drawing has no room left for an
// element (its size class is full): the result does not fit.
inline constexpr int32_t ERROR_DISK_FREE_SIZE = 1102;
inline constexpr int32_t ERROR_FILE_NOT_FOUND = 1103;
inline constexpr int32_t DXFIN_ERROR_BLOCK_FORMAT = 1201;
inline constexpr int32_t DXFIN_ERROR_BLOCK_OVER = 1202;
inline constexpr int32_t ERROR_OUTOFSUPPORT_VER = 1300;
inline constexpr int32_t NURBS_ERROR_DXFDATA_BROKEN = 1401;
inline constexpr int32_t ERROR_SRC_WORKFILE_COPY_DENIED = 1500;
inline constexpr int32_t ERROR_DST_WORKFILE_COPY_DENIED = 1501;

}  // namespace cnvrtr
