// The sheet graphics library loaded by its file name for one call.
#pragma once

#include <cstdint>

#include "y4cdocio/records.h"

struct GfxContext;

namespace shu {

class GfxModule {
 public:
  GfxModule() = default;
  ~GfxModule() { unload(); }
  GfxModule(const GfxModule&) = delete;
  GfxModule& operator=(const GfxModule&) = delete;

  // Loads the library; false when it or one of the routines is missing.
  bool load_print();
  bool load_emf();
  bool load_csv();
  void unload();

  int32_t (*init)(GfxContext**) = nullptr;
  void (*term)(GfxContext*) = nullptr;
  void (*print_all)(void*, GfxContext*, int32_t, double, int32_t, int32_t, CdaDoc*) = nullptr;
  int32_t (*dot_to_mm)(double, int32_t, int32_t*) = nullptr;
  void* (*surface_dc)(void*) = nullptr;
  void (*delete_dc)(void*) = nullptr;
  int32_t (*page_emf)(CdaDoc*, void*, const char*, int32_t) = nullptr;
  // The screen's dots per inch (96 when the library does not say).
  int32_t screen_dpi() const { return screen_dpi_ && screen_dpi_() > 0 ? screen_dpi_() : 96; }
  int32_t (*doc_to_text)(const char*, const char*, int32_t, int32_t*) = nullptr;

 private:
  bool open();
  void* sym(const char* name, bool& all);
  void* handle_ = nullptr;
  int32_t (*screen_dpi_)() = nullptr;
};

// Copies a path argument into a 256-byte buffer (cut whole characters).
void copy_path(char (&buffer)[256], const char* path);

}  // namespace shu
