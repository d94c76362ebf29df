// The process's open SIMA file: read through a work copy of the chosen file,
// and the two questions asked of a file before a load.
#include <fstream>
#include <memory>
#include <system_error>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "sima/reader.h"
#include "y4nubexd/y4nubexd.h"

namespace sima {

namespace {

// Keeps at most one SIMA file open for the process and reads its records from a work copy that is
// deleted on closing. TXT_OPN copies and opens, TXT_READ hands out usable records, and TXT_CLS
// releases everything. GET_SIMA_INF and NO_NAME_EXIST run that whole cycle themselves, so calling
// either closes a file that was already open.
struct OpenFile {
  std::ifstream stream;
  std::unique_ptr<SimaLines> lines;
  qor::fs::path work;
};
OpenFile* g_file = nullptr;

bool exists(const std::string& name) {
  auto hp = qor::host_path(name);
  std::error_code ec;
  return hp.ok() && qor::fs::is_regular_file(hp.path, ec);
}

}  // namespace

bool TXT_OPN(const std::string& file_name) {
  TXT_CLS();
  if (file_name.empty() || file_name.size() > 80 || !exists(file_name)) return false;
  qor::PStr work{}, source{};
  GET_WFNM(work.raw());
  qor::pstr_set(source.raw(), file_name);
  int32_t result = -1;
  FILECOPY(source.raw(), work.raw(), &result);
  auto hp = qor::host_path(qor::pstr_view(work.raw()));
  // A copy that failed is never read: the work name may hold an older file.
  if (result != 0 || !hp.ok()) return false;
  auto f = std::make_unique<OpenFile>();
  f->work = hp.path;
  f->stream.open(hp.path, std::ios::binary);
  if (!f->stream) {
    std::error_code ec;
    qor::fs::remove(hp.path, ec);
    return false;
  }
  f->lines = std::make_unique<SimaLines>(f->stream);
  // Set only once all steps have succeeded, so after a failed open TXT_READ returns false.
  g_file = f.release();
  return true;
}

bool TXT_READ(SimaRecord& record) { return g_file && g_file->lines->next(record); }

void TXT_CLS() {
  if (!g_file) return;
  // Closed before the removal, because a system that locks open files would refuse to delete the
  // copy.
  g_file->stream.close();
  std::error_code ec;
  qor::fs::remove(g_file->work, ec);
  delete g_file;
  g_file = nullptr;
}

void GET_SIMA_INF(const std::string& file_name, int32_t& version, std::string& title) {
  version = 0;
  title.clear();
  if (!TXT_OPN(file_name)) return;
  SimaRecord r;
  while (TXT_READ(r)) {
    // Comments are passed over, and the first other record decides: a G00 after an A00 leaves
    // version 0 and an empty title.
    if (r.kind == kComment) continue;
    if (r.kind == kG00) {
      version = r.version;
      title = r.title;
    }
    break;
  }
  TXT_CLS();
}

bool NO_NAME_EXIST(const std::string& file_name) {
  if (!TXT_OPN(file_name)) return false;
  bool found = false;
  SimaRecord r;
  // Stops at the first nameless record; a file that cannot be opened also answers false.
  while (!found && TXT_READ(r)) {
    switch (r.kind) {
      case kA01: case kB01: case kD00: case kF00:
        found = r.name.empty();
        break;
      case kE01:
        found = r.corner_name[0].empty() || r.corner_name[1].empty() || r.corner_name[2].empty();
        break;
      default:
        break;
    }
  }
  TXT_CLS();
  return found;
}

}  // namespace sima
