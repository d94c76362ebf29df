/*
 * Finds form templates by name and reads, changes or converts them through the sheet-document
 * library, with the document opened and closed again within one call. Names without a drive must
 * be bare file names, which keeps them inside the folders made from the settings. Field-control
 * records do not pass through that library: they are small files of their own, written by
 * put_field_control and checked on reading by CfaGetFieldControlDirect.
 */
#include "y4cfrmio/y4cfrmio.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4cdocio/y4cdocio.h"

namespace qor::cfa {

namespace {

std::string setting(const char* name) {
  auto v = reg::qor_string("QorSYS", name);
  // A value of blanks alone counts as missing, so the result is never empty.
  std::string s = v && !trim(*v).empty() ? std::string(trim(*v)) : std::string("C:\\TEMP\\");
  return s;
}

std::string with_slash(std::string s) {
  // Looking at the last byte alone would not do: in Shift-JIS the second byte of a character such
  // as 表 has the same code as "\".
  if (s.empty() || rfind_single(s, '\\') != s.size() - 1) s += '\\';
  return s;
}

std::string form_root() {
  // Ends without "\" because the folder functions add their own: "A:\FORM\" becomes "A:\FORM", and
  // the CFD folder "A:\FORM\CFD\".
  std::string r = setting("QorFORM");
  while (!r.empty() && rfind_single(r, '\\') == r.size() - 1) r.pop_back();
  return r;
}

// A bare file name: no drive, no folder, not "." or "..".
bool bare_name(std::string_view n) {
  return !n.empty() && find_single(n, '\\') == std::string_view::npos &&
         find_single(n, '/') == std::string_view::npos &&
         find_single(n, ':') == std::string_view::npos && n != "." && n != "..";
}

bool suite_file_exists(const std::string& suite_path) {
  HostPath hp = host_path(suite_path);
  std::error_code ec;
  // With an error code passed in, a failed look-up answers false instead of throwing; a folder of
  // that name does not count either.
  return hp.ok() && fs::is_regular_file(hp.path, ec);
}

bool has_extension(std::string_view n, std::string_view ext) {
  return n.size() >= ext.size() && iequal_sjis(n.substr(n.size() - ext.size()), ext);
}

// The template a name stands for; empty when there is none.
std::string resolve_template(std::string_view name) {
  // A path with a drive is not checked here; a missing file shows when the document is opened.
  // "A:" alone is too short for this and is then refused for its colon.
  if (name.size() > 2 && name[1] == ':') return std::string(name);
  if (!bare_name(name)) return {};
  std::string n(name);
  if (has_extension(n, ".CFT")) {
    std::string p = cft_folder() + n;
    return suite_file_exists(p) ? p : std::string();
  }
  // The user's folder comes first, so a user form hides a suite form of the same file name.
  for (const std::string& folder : {user_form_folder(), cfd_folder()}) {
    std::string p = folder + n;
    if (suite_file_exists(p)) return p;
  }
  return {};
}

constexpr char kFieldMagic[8] = {'Q', 'O', 'R', 'F', 'I', 'E', 'L', 'D'};

// The file's layout, written and read as raw bytes: 8 + 2 + 2 + 32 = 44. Moving or resizing a
// field changes the file format.
struct QOR_PACKED FieldFile {
  char magic[8];
  uint16_t version;
  uint16_t size;
  CfaFieldControl rec;
};
QOR_RECORD(FieldFile, 44);

}  // namespace

std::string cfd_folder() { return form_root() + "\\CFD\\"; }
std::string cft_folder() { return form_root() + "\\CFT\\"; }
std::string user_form_folder() { return with_slash(setting("SYSCAB_USERINF")) + "KYOUYU\\USERFORM\\"; }
std::string field_control_folder() { return form_root() + "\\FLD\\"; }

int32_t put_field_control(const CfaFieldControl& rec) {
  // The name may fill all 13 bytes without a zero, so its length is bounded by the field.
  std::string_view name(rec.name, strnlen(rec.name, sizeof rec.name));
  if (!bare_name(name)) return kCdaNotFound;
  HostPath hp = host_path(field_control_folder() + std::string(name) + ".FLD");
  if (!hp.ok()) return kCdaNotFound;
  std::error_code ec;
  fs::create_directories(hp.path.parent_path(), ec);
  FieldFile f{};
  std::memcpy(f.magic, kFieldMagic, sizeof f.magic);
  f.version = 1;
  f.size = sizeof rec;
  f.rec = rec;
  FileReplacement rep;
  if (!rep.begin(hp.path, ".~fc")) return kCdaCopyFailed;
  // A short write returns before the commit, which is reached only with all 44 bytes written.
  if (::write(rep.fd(), &f, sizeof f) != ssize_t(sizeof f)) return kCdaCopyFailed;
  return rep.commit() ? 0 : kCdaCopyFailed;
}

}  // namespace qor::cfa

using namespace qor::cfa;

extern "C" {

int32_t CfaConvertToDoc(const char* template_name, const char* out_path) {
  if (!template_name || !out_path || !*out_path) return kCdaNotFound;
  std::string path = resolve_template(template_name);
  if (path.empty()) return kCdaNotFound;
  CdaDoc doc{};
  int32_t rc = CdaOpenDoc(&doc, path.c_str());
  if (rc != 0) return rc;
  CdaDocInf inf;
  CdaGetDocInf(&doc, &inf);
  inf.kind = 0;
  // The document remembers the template by its file name.
  std::string file(template_name);
  file.erase(0, qor::name_start(file));
  // Clearing the field first removes the rest of a longer earlier name, and the last byte stays
  // zero because at most size - 1 bytes are copied.
  std::memset(inf.form, 0, sizeof inf.form);
  std::memcpy(inf.form, file.data(), qor::safe_cut(file, sizeof inf.form - 1));
  rc = CdaPutDocInf(&doc, &inf);
  // Saving goes to out_path, so the template's own file is not the one written. The document is
  // closed whether or not the save worked.
  if (rc == 0) rc = CdaSaveDoc(&doc, out_path);
  CdaCloseDoc(&doc);
  return rc;
}

int32_t CfaGetFormInfDirect(const char* path, CdaDocInf* inf, char* name) {
  CdaDoc doc{};
  int32_t rc = CdaOpenDoc(&doc, path);
  if (rc != 0) return rc;
  rc = CdaGetDocInf2(&doc, inf, name);
  CdaCloseDoc(&doc);
  return rc;
}

int32_t CfaPutFormInfDirect(const char* path, const CdaDocInf* inf, const char* name) {
  if (!inf) return kCdaNotPlaced;
  CdaDoc doc{};
  int32_t rc = CdaOpenDoc(&doc, path);
  if (rc != 0) return rc;
  rc = CdaPutDocInf(&doc, inf);
  // A null name leaves the stored name as it is.
  if (rc == 0 && name) rc = qor::cda::set_doc_name(&doc, name);
  if (rc == 0) rc = CdaSaveDoc(&doc, nullptr);
  CdaCloseDoc(&doc);
  return rc;
}

int32_t CfaGetFieldControlDirect(const char* name, CfaFieldControl* rec) {
  if (!name || !rec || !bare_name(name)) return kCdaNotFound;
  qor::HostPath hp = qor::host_path(field_control_folder() + name + ".FLD");
  std::error_code ec;
  if (!hp.ok() || !qor::fs::is_regular_file(hp.path, ec)) return kCdaNotFound;
  std::ifstream in(hp.path, std::ios::binary);
  // Read into a local copy, so the caller's record is untouched unless all the checks pass.
  FieldFile f{};
  if (!in.read(reinterpret_cast<char*>(&f), sizeof f)) return kCdaBadData;
  if (std::memcmp(f.magic, kFieldMagic, sizeof f.magic) != 0 || f.size != sizeof f.rec)
    return kCdaBadData;
  if (f.version > 1) return kCdaNewerVersion;
  *rec = f.rec;
  return 0;
}

int32_t CfaFormExist2(const char* file_name) {
  if (!file_name || !bare_name(file_name)) return 0;
  if (suite_file_exists(cfd_folder() + file_name)) return 1;
  if (suite_file_exists(user_form_folder() + file_name)) return 2;
  return 0;
}

int32_t CfaGetCfdInf(const char* path, int32_t size, void* out) {
  // A negative size has to be refused before the cast below, which would turn it into a huge
  // count.
  if (!out || size < 0) return kCdaNotPlaced;
  CdaDocInf inf;
  int32_t rc = CfaGetFormInfDirect(path, &inf, nullptr);
  if (rc != 0) return rc;
  std::memcpy(out, &inf, std::min<size_t>(size_t(size), sizeof inf));
  return 0;
}

int32_t CfaGetCftInf(const char* path, void* out) {
  if (!out) return kCdaNotPlaced;
  CdaDocInf inf;
  int32_t rc = CfaGetFormInfDirect(path, &inf, nullptr);
  if (rc != 0) return rc;
  // There is no size argument: `out` must have room for a whole CdaDocInf.
  std::memcpy(out, &inf, sizeof inf);
  return 0;
}

}  // extern "C"
