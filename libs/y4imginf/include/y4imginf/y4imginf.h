// Y4IMGINF: the size and resolution of a raster image file, for the SXF
// import converter. Plain C exports; 1 when the image was measured, 0
// when it was not (results already written stay written).
#pragma once

#include <cstdint>

extern "C" {

// flag: 1.0 when the resolution is the image's own, 0.0 when a bitmap
// gave none and it was assumed; height and width in pixels; resolutions
// in pixels per metre. `path` is a suite path (code page 932).
uint8_t GETIMAGEFILE(double* flag, double* height, double* width, double* vertical_resolution,
                     double* horizontal_resolution, const char* path);
// The same, with the bits per pixel first.
uint8_t GETIMAGEFILE2(int32_t* bits, double* flag, double* height, double* width, double* vertical_resolution,
                      double* horizontal_resolution, const char* path);
}
