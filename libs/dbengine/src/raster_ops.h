// The inner steps of the raster layers, shared by their source files.
#pragma once

#include <cstdint>
#include <string>

#include "engine.h"
#include "raster.h"

namespace dbeng {

struct RasterOps {
  // table (raster_table.cpp)
  static int32_t find(Engine& e, int32_t id);  // 1..count, 0 none
  static RasterEntry* entry_of(Engine& e, int32_t id);
  static int32_t element_id(int32_t number);    // external numbers to ids when positive
  static void release(RasterEntry& r);
  // RASTER_ENTRY_FLAGS_GET: the read options and read value of entry n;
  // false outside 1..count
  static bool entry_flags_get(Engine& e, int32_t n, uint8_t& ropt1, uint8_t& ropt2, int16_t& rval);
  // RASTER_LOAD; false when nothing was loaded
  static bool load(Engine& e, const std::string& name, int32_t id, double ox, double oy, const RasterClip& clip,
                   uint8_t mono, uint8_t r, uint8_t g, uint8_t b, double scale1, double scale2, double angle,
                   uint8_t invert);
  static void color_set(Engine& e, int32_t id, double ox, double oy, const RasterClip& clip, uint8_t mono,
                        uint8_t r, uint8_t g, uint8_t b, double scale1, double scale2, double angle,
                        uint8_t invert);
  // reading (raster_load.cpp): RASTER_READ into the entry; false on failure
  static bool read(Engine& e, RasterEntry& r, bool info_only);
  static bool file_exists(const std::string& name);
  static bool size_get(Engine& e, const std::string& name, int32_t& xres, int32_t& yres);
  static void log_write(const char* text, int32_t code);
  static int window_type();
  // the view (raster_draw.cpp): commands -60, -59, -58
  static void view_command(Engine& e, int16_t code, int32_t number);
  // writing (raster_edit.cpp)
  static bool write_image(const RasterImage& img, const std::string& name, int16_t white_entry, int32_t xres,
                          int32_t yres, uint8_t tiff, bool inv_first, bool inv_second);
};

}  // namespace dbeng
