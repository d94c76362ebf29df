// The road system's folders and system kinds from the workspace registry.
#include "y4gr_zus/y4gr_zus.h"

#include "qcore/settings.h"
#include "qcore/text.h"

namespace y4gr_zus {

// A value that is blank after trimming counts as not set and gives the fallback.
std::string folder(const char* value_name, const char* fallback) {
  auto v = qor::reg::qor_string(kKey, value_name);
  std::string p = v ? std::string(qor::trim(*v)) : std::string();
  if (p.empty()) p = fallback;
  // A folder always ends in "\" (a 0x5C trail byte does not count).
  if (qor::rfind_single(p, '\\') != p.size() - 1) p += '\\';
  return p;
}

// The name is trimmed first, so blanks around ".." do not hide it. The separators are looked for
// as single-byte characters, so a double-byte character with a 0x5C trail byte stays allowed.
std::string join(const std::string& folder, std::string_view name) {
  name = qor::trim(name);
  if (name.empty() || name == "." || name == "..") return {};
  if (qor::find_single(name, '\\') != std::string_view::npos ||
      qor::find_single(name, '/') != std::string_view::npos ||
      qor::find_single(name, ':') != std::string_view::npos)
    return {};
  return folder + std::string(name);
}

}  // namespace y4gr_zus

namespace {

// A null name is handled as an empty one, for which join gives the empty text; a null output
// buffer is left alone.
void make(const char* value_name, const char* fallback, const uint8_t* name, uint8_t* out) {
  if (out == nullptr) return;
  const std::string_view n = name != nullptr ? qor::pstr_view(name) : std::string_view();
  qor::pstr_set(out, y4gr_zus::join(y4gr_zus::folder(value_name, fallback), n));
}

}  // namespace

extern "C" {

void MAKE_SYS_FNM(const uint8_t* name, uint8_t* full_name) {
  make("SYSDIR", "B:\\ROAD\\SYS\\", name, full_name);
}

void MAKE_SPEC_FNM(const uint8_t* name, uint8_t* full_name) {
  make("SPECDIR", "B:\\ROAD\\SPEC\\", name, full_name);
}

void MAKE_PAT_FNM(const uint8_t* name, uint8_t* full_name) {
  make("PATDIR", "B:\\ROAD\\PAT\\", name, full_name);
}

// Code 7 reads the value SYSTEMKBN7. The current user's value wins, even when it is 0; the
// machine's is read only when the user has none. The dword is cut to its low 16 bits.
void SYSTEM_KBN(int16_t code, int16_t* kind) {
  if (kind == nullptr) return;
  const std::string value = "SYSTEMKBN" + std::to_string(code);
  auto v = qor::reg::get_dword(qor::reg::Hive::CurrentUser,
                               std::string(qor::reg::kQorKey) + "\\" + y4gr_zus::kKey, value);
  if (!v)
    v = qor::reg::get_dword(qor::reg::Hive::LocalMachine,
                            std::string(qor::reg::kQorKey) + "\\" + y4gr_zus::kKey, value);
  *kind = v ? static_cast<int16_t>(*v) : int16_t{0};
}

}  // extern "C"
