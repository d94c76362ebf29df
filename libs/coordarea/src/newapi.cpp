// The sheet-document wrappers over y4cdclep.
#include "coordarea/newapi.h"

#include <filesystem>
#include <string>

#include "newapi_output.h"

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4cdclep/document.h"
#include "y4cdclep/y4cdclep.h"
#include "y4dir_lo/y4dir_lo.h"

namespace coordarea {

namespace {

// The document context of the process (0: none made yet).
int32_t g_context = 0;

using newapi::text;

}  // namespace

// The context lands in g_context, which the other document calls here use, so this call comes
// before them. The form name is cut to 8 bytes and the document name to 20.
void NZ_OPN_MAKE_SHEET(const uint8_t* form, const uint8_t* name, int32_t* result) {
  const std::string f = text(form, 8), n = text(name, 20);
  *result = CDC_CREATE_DOCUMENT(&g_context, f.c_str(), n.c_str());
}

void NZ_CLS_MAKE_SHEET(int32_t* result) {
  const newapi::Output o = newapi::output_settings();
  const std::string table = qor::dirs::folder(0) + "NAM_MAKE.CSV";
  const qor::HostPath list = qor::host_path(table);
  std::error_code ec;
  // With a replacement table present, the document is closed first, the texts in its temporary
  // file are replaced from the table, and only then is it output. Without one, a single call
  // closes and outputs. The error code form does not throw: a failed lookup counts as no table.
  if (list.ok() && std::filesystem::is_regular_file(list.path, ec)) {
    const int32_t closed = CDC_CLOSE_DOCUMENT(&g_context);
    if (closed != 0) {
      *result = closed;
      // A failed close ends here, before the file is touched or output, and its code goes to the
      // caller.
      return;
    }
    char file[256] = {};
    CDC_TEMP_FILE_NAME(&g_context, file, sizeof file);
    CDC_CHECK_REPLACE_TEXT(file, 8, "", table.c_str());
    *result = CDC_OUTPUT_DOCUMENT(o.first, o.second, o.device, o.m1, o.m2, -1);
    return;
  }
  *result = CDC_CLOSE_OUTPUT(&g_context, o.first, o.second, o.device, o.m1, o.m2);
}

// Both output switches are forced off whatever the sense setting says, while device and mode bytes
// are passed as in the normal close.
void NZ_CLS_MAKE_SHEET_DEL(int32_t* result) {
  const newapi::Output o = newapi::output_settings();
  *result = CDC_CLOSE_OUTPUT(&g_context, false, false, o.device, o.m1, o.m2);
}

void NZ_PUT_SDBM_DATA_ALL(int16_t item, const uint8_t* t, int32_t* result) {
  *result = CDC_PUT_FIELD(&g_context, item, text(t, 255).c_str(), 0);
}

void NZ_CSD_WRITE_RECORD_STT(int32_t block) { CDC_TABLE_BLOCK_START(&g_context, block); }

void NZ_CSD_WRITE_RECORD_MID(int16_t item, const uint8_t* t, int32_t* result) {
  *result = CDC_PUT_TABLE_FIELD(&g_context, item, text(t, 255).c_str(), 0);
}

void NZ_CSD_WRITE_RECORD_END() { CDC_TABLE_BLOCK_END(&g_context); }

void NZ_CSD_WRITE_RECORD_PAGECHG(int32_t number) { CDC_NEXT_PAGE(&g_context, number); }

int16_t NZ_GET_SDBM_PGRNO(int16_t item) {
  return int16_t(CDC_REMAINING_RECORDS(&g_context, item));
}

void NZ_GETGRP_SIZE(int16_t item, int32_t* width, int32_t* height) {
  CDC_GROUP_SIZE(&g_context, item, width, height);
}

void NZ_PUTGRP(int16_t item, const uint8_t* file) {
  CDC_PUT_FIELD(&g_context, item, text(file, 255).c_str(), 0);
}

// The picture gets a table block of its own, opened and ended around the one field.
void NZ_PUTGRP_MID(int32_t block, int16_t item, const uint8_t* file) {
  CDC_TABLE_BLOCK_START(&g_context, block);
  CDC_PUT_TABLE_FIELD(&g_context, item, text(file, 255).c_str(), 0);
  CDC_TABLE_BLOCK_END(&g_context);
}

uint8_t NZ_PAPCAT_MODE() {
  uint8_t m1 = 0, m2 = 0;
  CDC_OUTPUT_MODE(&m1, &m2);
  return m1;
}

}  // namespace coordarea
