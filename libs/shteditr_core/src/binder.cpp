// The result binder's index and its dialog's model.
#include "shteditr_core/binder.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdio>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "shteditr_core/support.h"
#include "y4cfrmio/y4cfrmio.h"

namespace shted {

namespace {

// Succeeds for a regular file only, so a folder or a path that host_path cannot map counts as
// missing.
bool host_stat(const std::string& path, struct stat& st) {
  const qor::HostPath host = qor::host_path(path);
  return host.ok() && ::stat(host.path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// `part` must be given in upper case, since the callers pass a text already upper-cased.
bool contains(const std::string& upper, const char* part) { return upper.find(part) != std::string::npos; }

}  // namespace

std::string PaperText(const std::string& path) {
  CdaDocInf inf{};
  char name[41] = {};
  // A path over 255 bytes, or a form whose information cannot be read, gives an empty text and so
  // an empty column in the list.
  if (path.size() > 255 || CfaGetFormInfDirect(path.c_str(), &inf, name) != 0) return {};
  std::string text;
  const int kind = inf.paper;
  // The tens digit picks the series and the units digit the size: 14 gives "A4" and 25 gives "B5".
  // With any other tens digit the units digit stands alone.
  if (kind / 10 == 1) text = "A";
  else if (kind / 10 == 2) text = "B";
  text += std::to_string(kind % 10);
  if (inf.landscape == 0) text += "縦";
  else if (inf.landscape == 1) text += "横";
  return text;
}

std::string BinderSizeText(const std::string& path) {
  struct stat st {};
  if (!host_stat(path, st) || st.st_size == 0) return "0";
  // Whole units of 1024 bytes plus one, so 1 byte shows as 1 and 1024 bytes as 2; "0" is kept for
  // an empty or missing file.
  return std::to_string(st.st_size / 1024 + 1);
}

std::string FileDateText(const std::string& path) {
  struct stat st {};
  if (!host_stat(path, st)) return {};
  struct tm t {};
  const time_t when = st.st_mtime;
  ::localtime_r(&when, &t);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return buf;
}

bool TOpenBinderDlg::BinderExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && host_stat(path, st);
}

void TOpenBinderDlg::SetBinder(UiPort& ui, const std::string& path) {
  BinderFile = path;
  LoadIndex(ui);
}

void TOpenBinderDlg::LoadIndex(UiPort& ui) {
  docs_.clear();
  pics_.clear();
  GroupCaption.clear();
  const qor::HostPath index = qor::host_path(BinderFile);
  // The lists and caption are cleared before this test, so an unusable path leaves an empty binder
  // and not the previous one's entries.
  if (BinderFile.empty() || !index.ok()) return;
  GroupCaption = qor::ini::get_or(index.path, "BINDER", "INDEX_NAME", "");
  const std::string folder = qor::ini::get_or(index.path, "BINDER", "INDEX_PATH", "");
  size_t refused = 0;
  for (const std::string& key : qor::ini::keys(index.path, "FILES")) {
    const std::string upper = qor::upper_sjis(key);
    // ".CSF" wins when a key also holds ".0"; a key with neither is skipped and not counted as
    // refused.
    const bool document = contains(upper, ".CSF");
    if (!document && !contains(upper, ".0")) continue;
    auto& list = document ? docs_ : pics_;
    // Each list has its own limit, while `refused` adds up both. Testing here spares reading files
    // that will not be shown.
    if (list.size() >= (document ? kBinderDocSlots : kBinderPicSlots)) {
      ++refused;
      continue;
    }
    TFileInf_rec e;
    e.EntryName = qor::ini::get_or(index.path, "FILES", key, "");
    e.EntryPath = folder + "\\" + key;
    e.EntryInfo = document ? PaperText(e.EntryPath) : BinderSizeText(e.EntryPath);
    e.EntryDate = FileDateText(e.EntryPath);
    list.push_back(std::move(e));
  }
  if (refused > 0)
    ShowErrorMessage(ui, "成果ﾊﾞｲﾝﾀﾞに表示できるのは帳票" + std::to_string(kBinderDocSlots) + "件、図形ファイル" +
                             std::to_string(kBinderPicSlots) + "件までです。" + std::to_string(refused) +
                             "件は表示しません");
}

void TOpenBinderDlg::FormShow() {
  static const char* const kCaptions[] = {"開く(成果ﾊﾞｲﾝﾀﾞ)", "帳票読み込み(成果ﾊﾞｲﾝﾀﾞ)", "図形ファイル選択(成果ﾊﾞｲﾝﾀﾞ)"};
  Caption = kCaptions[DialogMode <= kBinderPicture ? DialogMode : 0];
  InfoColumnTitle = DialogMode == kBinderPicture ? "ｻｲｽﾞ(unit)" : "用紙ｻｲｽﾞ";
  Rows.clear();
  for (const auto& e : listed()) Rows.push_back({e.EntryName, e.EntryInfo, e.EntryDate});
  CountLabel = std::to_string(Rows.size()) + " 件";
  // The first row starts selected; -1 means that the list is empty.
  Selected = Rows.empty() ? -1 : 0;
}

bool TOpenBinderDlg::FormClose(UiPort& ui, bool ok) const {
  // Only an accepted load with a chosen entry asks the question; otherwise `ok` goes back as it
  // came.
  if (!ok || DialogMode != kBinderLoad || !BinderListDblClick()) return ok;
  return AskYesNo(ui, false, "\"" + ChosenName() + "\"を編集中の帳票の最終ﾍﾟｰｼﾞ以降に読み込みます");
}

std::string TOpenBinderDlg::ChosenPath() const {
  return BinderListDblClick() ? listed()[static_cast<size_t>(Selected)].EntryPath : std::string();
}

std::string TOpenBinderDlg::ChosenName() const {
  // Rows is filled from listed() in the same order, so Selected fits both. After a new SetBinder,
  // FormShow has to run again before this holds.
  return BinderListDblClick() ? Rows[static_cast<size_t>(Selected)].name : std::string();
}

}  // namespace shted
