/*
 * Builds the registry value name from a folder number, reads it and turns the text into a path
 * with a closing backslash. Both DRIVETEST calls go through that one function, so path and drive
 * letter agree. Values are read afresh on each call; no state is kept here.
 */
#include "y4dir_lo/y4dir_lo.h"

#include <cstdlib>

#include "qcore/settings.h"
#include "qcore/text.h"

namespace qor::dirs {

namespace {
std::string value_name(int no) { return "FOLDER" + std::to_string(no); }
}  // namespace

std::string folder(int no) {
  auto v = reg::qor_string("QorDRIVE", value_name(no));
  if (!v || trim(*v).empty()) return kFallback;
  std::string p(trim(*v));
  // A folder always ends in "\" (a 0x5C trail byte does not count).
  if (rfind_single(p, '\\') != p.size() - 1) p += '\\';
  return p;
}

bool set_folder(int no, const std::string& suite_path) {
  return reg::set_string(reg::Hive::LocalMachine, std::string(reg::kQorKey) + "\\QorDRIVE",
                         value_name(no), suite_path);
}

}  // namespace qor::dirs

extern "C" {

void DRIVETESTDIRECTORY(int16_t no, uint8_t* path) {
  if (!path) return;
  qor::pstr_set(path, qor::dirs::folder(no));
}

void DRIVETESTDRIVE(int16_t no, char* letter) {
  if (!letter) return;
  // Folder "a:\SYS" gives 'A', as clearing bit 0x20 raises the letter; "SXF\" has no colon in
  // second place and gives a blank.
  std::string p = qor::dirs::folder(no);
  bool drive = p.size() >= 2 && p[1] == ':' &&
               ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
  *letter = drive ? static_cast<char>(p[0] & ~0x20) : ' ';
}

bool SYSTEMISVARNOK() {
  auto v = qor::reg::qor_string("QorSYS", "VARNOK");
  return v && qor::trim(*v) == "1";
}

int16_t SYSTEMOSVERSION() {
  auto v = qor::reg::qor_string("QorSYS", "OSVERSION");
  if (!v || qor::trim(*v).empty()) return 5;
  // The default 5 covers a missing or blank value; text without a leading number comes out of atoi
  // as 0.
  return static_cast<int16_t>(std::atoi(v->c_str()));
}

}  // extern "C"
