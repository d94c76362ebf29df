// Y4MFSERV, the clipboard and metafile server: our stand-in. It reads
// Windows metafiles (".WMF", with or without the 22-byte placeable header)
// and enhanced metafiles (".EMF"), answers the size of a metafile on a
// device, and plays a metafile's drawing records onto a surface of the
// graphics library (y4newosg): lines, polylines, polygons, rectangles and
// ellipses; every other record is counted and skipped.
//
// File names are zero-terminated suite paths (code page 932).
#pragma once

#include <cstdint>

extern "C" {

// _GETEMFHANDLEFROMWMF@8: an enhanced-metafile handle made from a Windows
// metafile file. A placeable header gives the frame: its extent × 2540 /
// units per inch (hundredths of a millimetre); without it the frame comes
// from the records' window extent, else their bounds, as pixels of the
// reference screen. 1 and the handle when made; 0 and handle 0 when the
// file cannot be opened or is not a metafile.
int32_t GETEMFHANDLEFROMWMF(const char* name, int32_t* handle);

// _GETMETASIZEONDEVICE@28: `w` and `h` (a metafile frame's size) on the
// device `dc` (a surface; the screen's 96 dots per inch for all), given
// the reference device's size in pixels and millimetres. When the
// reference device's pixels are square within 0.01, or its size in pixels
// is 640 x 480, 800 x 600, 1024 x 768, 1152 x 864, 1280 x 1024 or
// 1600 x 1200: w := w × (reference pixels per mm across) / (96 / 25.4),
// h likewise with the pixels per mm down, rounded; else both unchanged.
// Always 0.
int32_t GETMETASIZEONDEVICE(int32_t dc, int32_t ref_w_px, int32_t ref_h_px, int32_t ref_w_mm, int32_t ref_h_mm,
                            int32_t* w, int32_t* h);

// ---- ours: what the engine asks of GDI for a metafile handle

// GetEnhMetaFile: an enhanced metafile file (0 when it cannot be read).
int32_t mfs_enh_open(const char* name);
// GetEnhMetaFileHeader: the 88-byte ENHMETAHEADER (type 1, bounds at 8,
// frame at 24 in hundredths of a millimetre, " EMF" at 40, reference
// device pixels at 72 and millimetres at 80). False for an unknown handle.
bool mfs_enh_header(int32_t handle, uint8_t* header88);
// PlayEnhMetaFile: the frame mapped onto the pixel rectangle (x0, y0) to
// (x1, y1) of surface `surface`; lines in black, closed shapes filled
// white and outlined black (the default pen and brush). False for an
// unknown handle or surface.
bool mfs_enh_play(int32_t handle, int32_t surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Records the last play skipped (not drawn) and drew.
int32_t mfs_enh_skipped(int32_t handle);
int32_t mfs_enh_drawn(int32_t handle);
// DeleteEnhMetaFile.
void mfs_enh_delete(int32_t handle);

}  // extern "C"

namespace y4mfserv {
// The reference screen of the stand-in (the device of converted Windows
// metafiles): pixels and millimetres, 96 dots per inch.
inline constexpr int32_t kScreenPx[2] = {1920, 1080};
inline constexpr int32_t kScreenMm[2] = {508, 286};
}  // namespace y4mfserv
