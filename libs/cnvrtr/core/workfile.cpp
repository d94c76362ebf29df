#include "core/workfile.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/entry.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

std::string g_tempdir;  // TEMPDIR: ends in "\" while a folder is in use

constexpr int kPassMax = 50;
constexpr int32_t kCounterMax = 99999999;

std::string private_name() {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%08X", NUBEXTESSARASYSTEM() ? "CN" : "XC",
                static_cast<unsigned>(::getpid()));
  return buf;
}

// The shared work area of the build, without the final "\".
std::string work_area() {
  if (NUBEXTESSARASYSTEM()) {
    std::string p = folder_path(SYSTEMISVARNOK() ? 82 : 81);
    if (!p.empty()) p.pop_back();
    return p;
  }
  char drive = ' ';
  DRIVETESTDRIVE(3, &drive);
  return std::string(1, drive) + ":\\DCNVTEMP";
}

bool exists(const std::string& name) {
  qor::PStr p(name);
  return L_FSTAT(&p.len);
}

}  // namespace

std::string folder_path(int16_t no) {
  qor::PStr p;
  DRIVETESTDIRECTORY(no, &p.len);
  return p.str();
}


const std::string& work_dir() { return g_tempdir; }

void MAKEWORKDIRECTORYNAME(uint8_t* path) {
  qor::pstr_set(path, work_area() + "\\" + private_name());
}

void MAKEWORKDIRECTORY() {
  qor::PStr name;
  MAKEWORKDIRECTORYNAME(&name.len);
  g_tempdir = name.str() + "\\";
  // Noted as this process's before it is made: what a run that was killed
  // leaves in it is removed by a later run (qcore/owner.h).
  if (auto h = qor::host_path(name.str()); h.ok()) qor::own_path(h.path);
  int32_t rc = 0;
  MKDDIR(&name.len, &rc);
}

void TEMPDIRECTORYGET(uint8_t* dir) {
  if (g_tempdir.empty()) MAKEWORKDIRECTORY();
  qor::pstr_set(dir, g_tempdir);
}

void TEMPFILENAMEMAKE(uint8_t* fnam) {
  // Only the caller's name loses its blanks: a folder path may hold blanks.
  std::string name(qor::pstr_view(fnam));
  std::erase(name, ' ');
  qor::PStr dir;
  TEMPDIRECTORYGET(&dir.len);
  qor::PStr out(dir.str() + name);
  qor::pstr_set(fnam, out.view());
}

void COMMON_GET_WFNM(uint8_t* fname) {
  if (g_tempdir.empty()) MAKEWORKDIRECTORY();
  auto make = [](int32_t n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08d.WF", static_cast<int>(n));
    return g_tempdir + buf;
  };
  int32_t counter = 0;
  std::string name = make(counter);
  while (counter < kCounterMax && exists(name)) name = make(++counter);
  qor::PStr p(name);
  if (!exists(name)) {
    int32_t handle = 0;
    if (PAS_REWRITE(&handle, &p.len) == 0) PAS_CLOSE(handle);
  }
  qor::pstr_set(fname, p.view());
}

int delete_work_files(const std::string& dir) {
  if (dir.size() < 3 || dir[1] != ':') return 0;
  char drive = dir[0];
  int passes = 0;
  for (;;) {
    ++passes;
    std::vector<std::string> names;
    qor::PStr pat(dir.substr(2) + "*.WF");
    int32_t rc = 0;
    FILESRCH(drive, &pat.len, 1, &rc);
    while (rc == 0 && static_cast<int>(names.size()) < kPassMax) {
      names.push_back(pat.str());
      FILESRCH(drive, &pat.len, 0, &rc);
    }
    FILESRCH_END();
    if (names.empty()) return passes;
    int deleted = 0;
    for (const std::string& n : names) {
      qor::PStr full(dir + n);
      if (FILEDEL(&full.len) == 0) ++deleted;
    }
    // Files that cannot be deleted end the passes instead of repeating them.
    if (deleted == 0) return passes;
  }
}

void DELWORKDIRECTORY() {
  std::string dir = g_tempdir;
  if (dir.empty()) {
    qor::PStr name;
    MAKEWORKDIRECTORYNAME(&name.len);
    dir = name.str() + "\\";
  }
  delete_work_files(dir);
  // Only this process's folder goes; the X build's shared work area goes
  // too once no other converter keeps a folder in it.
  int32_t rc = 0;
  qor::PStr own(dir.substr(0, dir.size() - 1));
  DIRDEL(&own.len, &rc);
  if (!NUBEXTESSARASYSTEM()) {
    qor::PStr area(work_area());
    if (area.len > 2) DIRDEL(&area.len, &rc);
  }
  g_tempdir.clear();
}

}  // namespace cnvrtr
