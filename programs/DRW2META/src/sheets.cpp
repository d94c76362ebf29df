// The run's symbol sheets (sheets.h).
#include "sheets.h"

#include <dlfcn.h>

#include "files.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "symbseat/lsymseat.h"
#include "symbseat/symbseat.h"
#include "y4dir_lo/y4dir_lo.h"

namespace drw2meta {

namespace {

constexpr const char* kKey = "Qor_SYMBOL_D";
constexpr size_t kBuffer = 260;  // the common-settings library's buffers

}  // namespace

std::string symbol_folder() {
  std::string answer;
  bool answered = false;
  const qor::HostPath local = qor::host_path("CADACCSS.INI");
  std::error_code ec;
  if (local.ok() && qor::fs::is_regular_file(local.path, ec)) {
    if (auto v = qor::ini::get(local.path, "CADACCESS", kKey)) {
      answer = v->substr(0, v->find_first_of("=,"));
      answered = true;
    }
  }
  if (!answered) {
    if (void* h = ::dlopen("liby9comini.so", RTLD_NOW | RTLD_LOCAL)) {
      using Fn = int32_t (*)(int32_t, const char*, char*);
      char buf[kBuffer + 1] = {};
      auto fn = reinterpret_cast<Fn>(::dlsym(h, "QorIni_GetCurrentInf_forCommonParts"));
      if (fn && fn(1, kKey, buf) == 0) {
        buf[kBuffer] = '\0';
        answer = buf;
      }
      ::dlclose(h);
    } else {
      answer = qor::reg::get_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", kKey).value_or("");
      if (answer.size() > 80) answer.resize(qor::safe_cut(answer, 80));
    }
  }
  return answer.empty() ? "K:\\KZT\\DAT\\" : answer;
}

void RunSheets::open() {
  close();
  std::string from = symbol_folder();
  std::string work = qor::dirs::folder(3);
  std::error_code ec;
  qor::HostPath wh = qor::host_path(work);
  if (wh.ok()) qor::fs::create_directories(wh.path, ec);
  std::string sym = work_stem(), lsym = work_stem();
  copies_[0] = work + sym + ".IDX";
  copies_[1] = work + sym + ".DAT";
  copies_[2] = work + lsym + ".IDX";
  copies_[3] = work + lsym + ".DAT";
  copy_file(from + "SYMBSEAT.IDX", copies_[0]);
  copy_file(from + "SYMBSEAT.DAT", copies_[1]);
  copy_file(from + "LSYMSEAT.IDX", copies_[2]);
  copy_file(from + "LSYMSEAT.DAT", copies_[3]);
  // A sheet that did not come over stays closed: opening it would make it.
  if (readable(copies_[0]) && readable(copies_[1])) {
    SYMBSEAT(&sym_, qor::PStr(sym).raw(), 0);
  } else {
    SYMBSEAT(&sym_, qor::PStr(sym).raw(), 1);
  }
  if (readable(copies_[2]) && readable(copies_[3])) {
    LSYMSEAT(&lsym_, qor::PStr(lsym).raw(), 0);
  } else {
    LSYMSEAT(&lsym_, qor::PStr(lsym).raw(), 1);
  }
  open_ = true;
}

void RunSheets::close() {
  if (open_) {
    SYMBSEATEND(&sym_);
    LSYMSEATEND(&lsym_);
    open_ = false;
  }
  for (auto& c : copies_) {
    remove_file(c);
    c.clear();
  }
}

}  // namespace drw2meta
