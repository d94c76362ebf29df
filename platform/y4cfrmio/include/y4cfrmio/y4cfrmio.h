// Form-template library stand-in: form templates (.CFD user and suite
// forms, .CFT) in the sheet-document library's file format, the
// information of a template or document read and written without opening
// it for editing, field-control records, and the making of a document
// from a template. Results are those of the sheet-document library (0 on
// success; records.h).
//
// Folders (registry SOFTWARE\Qor\QorSYS, each defaulting to "C:\TEMP\"):
// the suite's forms in QorFORM + "\CFD" and QorFORM + "\CFT", the user
// forms in SYSCAB_USERINF + "KYOUYU\USERFORM\", field-control records in
// QorFORM + "\FLD\" + name + ".FLD".
#pragma once

#include <cstdint>
#include <string>

#include "qcore/record.h"
#include "y4cdocio/records.h"

extern "C" {

// A field-control record: the paper of a template.
struct QOR_PACKED CfaFieldControl {
  char name[13];          // zero-terminated
  uint8_t paper;          // paper code
  uint8_t landscape;      // 0 portrait, 1 landscape
  uint16_t paper_width;   // 0.1 mm
  uint16_t paper_height;
  uint16_t margin_top, margin_bottom, margin_left, margin_right;
  uint8_t reserved[5];
};
QOR_RECORD(CfaFieldControl, 32);

// Makes the sheet document `out_path` from a form template. The template
// is a suite path with a drive, or a bare file name looked up in the user
// forms and then the suite's forms (".CFT" names in the CFT folder).
int32_t CfaConvertToDoc(const char* template_name, const char* out_path);
// The information record and the 41-byte name of a template or document.
int32_t CfaGetFormInfDirect(const char* path, CdaDocInf* inf, char* name);
// Writes the information and the name (40 characters at most) back.
int32_t CfaPutFormInfDirect(const char* path, const CdaDocInf* inf, const char* name);
int32_t CfaGetFieldControlDirect(const char* name, CfaFieldControl* rec);
// 0 no form of that file name, 1 a form provided with the suite (CFD
// folder), 2 a user form.
int32_t CfaFormExist2(const char* file_name);
// The information of a .CFD template: the first `size` bytes (at most the
// whole record) into `out`. Reached by ordinal from the utility library.
int32_t CfaGetCfdInf(const char* path, int32_t size, void* out);
// The whole information record of a .CFT template.
int32_t CfaGetCftInf(const char* path, void* out);
}

namespace qor::cfa {

// The folders above, as suite paths ending in "\".
std::string cfd_folder();
std::string cft_folder();
std::string user_form_folder();
std::string field_control_folder();
// Writes a field-control record to its file (workspace set-up, csftool).
int32_t put_field_control(const CfaFieldControl& rec);

}  // namespace qor::cfa
