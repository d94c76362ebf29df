/*
 * Picks an unused scratch file name by choosing a temporary folder from the environment and
 * counting up until no such file exists.
 */
#include "dxf/jkn_gwfn.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/workfile.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

constexpr int32_t kCounterMax = 99999999;

// An environment value as the 80-character buffer holds it.
std::string env80(const char* name) {
  const char* v = std::getenv(name);
  std::string s = v ? v : "";
  s.resize(qor::safe_cut(s, 80));
  return s;
}

std::string temp_folder() {
  std::string dir = env80("TEMP");
  if (dir.empty()) dir = env80("TMP");
  if (dir.empty()) {
    std::string winnt = env80("winnt");
    // With winnt set to "D:\WINNT" this gives "D:\TEMP".
    if (!winnt.empty()) dir = winnt.substr(0, 1) + ":\\TEMP";
  }
  if (dir.empty()) {
    // No folder named: the work folder of the run, cleared at its end.
    qor::PStr work;
    TEMPDIRECTORYGET(&work.len);
    dir = work.str();
    // The last character goes because the name builder puts its own backslash after the folder.
    if (!dir.empty()) dir.pop_back();
    return dir;
  }
  qor::PStr p(dir);
  int32_t rc = 0;
  // The result code is not looked at, so the name is built whether or not the folder could be
  // made.
  MKDDIR(&p.len, &rc);
  return dir;
}

bool exists(const std::string& name) {
  qor::PStr p(name);
  return L_FSTAT(&p.len);
}

}  // namespace

// Counter 7 gives "00000007.WF". Nothing is reserved: two calls with no file made in between
// return the same name.
void JKN_GWFN(uint8_t* name) {
  const std::string dir = temp_folder();
  auto make = [&](int32_t n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08d.WF", static_cast<int>(n));
    return dir + "\\" + buf;
  };
  int32_t counter = 0;
  std::string cand = make(counter);
  while (counter < kCounterMax && exists(cand)) cand = make(++counter);
  qor::pstr_set(name, cand);
}

}  // namespace cnvrtr
