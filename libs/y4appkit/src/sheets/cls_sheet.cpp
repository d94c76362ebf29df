// Module CLS_SHEET: closing an output sheet. Registration on the form
// server, the close requests 3 and 2, the paper register or the document
// output, the conversions of the sheet's first data file; the whole close
// inside the calculation-form bracket of TQDFORM.
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "console/console_internal.h"
#include "entities/mojsrv.h"
#include "qcore/paths.h"
#include "sheets/sheet_internal.h"
#include "sheets/tqd_form.h"
#include "y4appkit/outmode.h"
#include "y4appkit/output_sheet.h"
#include "y4cdclep/y4cdclep.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nonmex/y4nonmex.h"
#include "y4tqdap/y4tqdap.h"

namespace {

namespace req = shtdbmgr::req;

constexpr int32_t kNoPaperDevice = -9999;

// The registration of a new output sheet: kind 1 of the form, the title
// as its user name.
int32_t register_sheet(const std::string& form, const uint8_t* title) {
  qor::PStr name(form);
  int32_t form_no = 0;
  ZSRHFAPN(name.raw(), &form_no);
  S_INF inf{};
  inf.kind = 1;
  inf.form = form_no;
  qor::pstr_set(inf.user_name, appkit::text_upto(title, 20), 20);
  int32_t sheet = -1;
  ZNEWSHET(&inf, &sheet);
  return sheet;
}

// Requests 3 and 2 under the server lock; the result of request 2.
int32_t close_requests(const SHEET_REC& rec, const std::string& form) {
  appkit::sheet_lock();
  SHTDBMGR_REQ r = appkit::sheet_request(shtdbmgr::code::kRegister);
  qor::st_i32(r.b + req::kSheet, rec.sheet);
  qor::pstr_set(r.b + req::kName, form, 8);
  std::memcpy(r.b + req::kPart, rec.part, sizeof rec.part);
  r.b[req::kFlag] = 1;
  appkit::sheet_exchange(r);
  qor::st_i16(r.b + req::kCode, shtdbmgr::code::kWrite);
  const int32_t result = appkit::sheet_exchange(r);
  appkit::sheet_unlock();
  return result;
}

// The sheet's first data file as a suite path, when there is one and it
// exists.
bool first_data_file(int32_t sheet, std::string* path) {
  if (sheet == 0) return false;
  int32_t count = 0;
  if (ZGETSDCN(sheet, &count) != 0 || count < 1) return false;
  uint8_t p[81] = {};
  if (ZGETSDAT(sheet, 1, p) != 0) return false;
  *path = std::string(qor::pstr_view(p));
  qor::HostPath hp = qor::host_path(*path);
  std::error_code ec;
  return hp.ok() && std::filesystem::is_regular_file(hp.path, ec);
}

// SUP_CONVERT: the name table "NAM_MAKE.CSV" of system folder 0 applied to
// the data file.
void sup_convert(const std::string& file) {
  uint8_t folder[256] = {};
  DRIVETESTDIRECTORY(0, folder);
  const std::string table = std::string(qor::pstr_view(folder)) + "NAM_MAKE.CSV";
  CDC_CHECK_REPLACE_TEXT(file.c_str(), 8, "", table.c_str());
}

// EID_CONVERT: the entity names of the data file.
void eid_convert(const std::string& file) {
  qor::PStr p(file);
  INMREPLACE(p.raw(), appkit::kept_edb());
}

void close_sheet(SHEET_REC* rec, const uint8_t* formname, uint8_t* title, int32_t* result,
                 bool name_table) {
  const std::string form = appkit::text_upto(formname, 8);
  appkit::FormFileBracket bracket;
  // Lines the server refused are reported even though the close goes on.
  const int32_t refused = appkit::sheet_flush(rec->part);
  appkit::FLSVCSTT();
  int32_t sense = 1, device = 1;
  GET_OM_SENSE(&sense);
  GET_OM_DEVIS(&device);
  if (rec->sheet == -1) {
    appkit::mojsrv::STR_CUT(20, title);
    rec->sheet = register_sheet(form, title);
  }
  const int32_t closed = close_requests(*rec, form);
  *result = refused != 0 ? refused : closed;
  int32_t type = 0;
  GET_SDTA(rec->sheet, &type);
  std::string file;
  if (first_data_file(rec->sheet, &file)) {
    if (name_table) sup_convert(file);
    eid_convert(file);
  }
  int32_t sheet = rec->sheet;
  if (type == 1) {
    if ((sense == 1 || sense == 2) && device != kNoPaperDevice) {
      int32_t context = 0;
      TQDAP_PAPER_IDPEGISTSTART(1, device, &context);
      TQDAP_PAPER_IDPEGIST(sheet, context);
      TQDAP_PAPER_IDPEGISTEND(context);
    }
    if (sense == 1) {
      ZDELSHET(sheet);
      sheet = -1;
    }
  } else if (sheet != 0) {
    uint8_t m1 = 0, m2 = 0;
    CDC_OUTPUT_MODE(&m1, &m2);
    CDC_OUTPUT_DOCUMENT(sense != 1, sense == 1 || sense == 2, device, m1, m2, sheet);
  }
  appkit::FLSVCEND();
  rec->sheet = sheet;
}

}  // namespace

extern "C" {

void CLS_MAKE_SHEET(SHEET_REC* rec, const uint8_t* formname, uint8_t* title, int32_t* result) {
  close_sheet(rec, formname, title, result, false);
}

void CLS_MAKE_SHEET_CSK(SHEET_REC* rec, const uint8_t* formname, uint8_t* title,
                        int32_t* result) {
  close_sheet(rec, formname, title, result, true);
}

}  // extern "C"
