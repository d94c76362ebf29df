// Old-format forms of a medium: their list and their conversion through
// the converter OLDFMCNV.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "formutil_core/media.h"
#include "progrunner/progrunner.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace formu {

namespace fs = std::filesystem;

namespace {

const std::string kOldExt = "表";

bool is_old_form(const std::string& n) {
  return n.size() > kOldExt.size() + 1 && n.compare(n.size() - kOldExt.size(), kOldExt.size(), kOldExt) == 0 &&
         n[n.size() - kOldExt.size() - 1] == '.';
}

// "NAME.表" -> "NAME.msg" (the last two bytes replaced).
std::string message_file(const std::string& n) { return n.substr(0, n.size() - 2) + "msg"; }

void remove(const std::string& p) {
  std::error_code ec;
  const qor::HostPath h = qor::host_path(p);
  if (h.ok()) fs::remove(h.path, ec);
}

}  // namespace

std::string OldFormName(const std::string& old_form_path) {
  const qor::HostPath h = qor::host_path(message_file(old_form_path));
  std::ifstream in(h.path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::vector<FormEntry> ListMedium(const Folders& f, char drive, bool old_data, Ui& ui) {
  const std::string list = f.work + (old_data ? "HYOList.ini" : "USERFORM.ini");
  bool written = false;
  if (!old_data) {
    written = BuildFormList(MediumFormFolder(drive), list);
  } else {
    const std::string folder = MediumOldFolder(drive);
    std::string text = "[USERFORM]\r\n";
    std::error_code ec;
    const qor::HostPath dir = qor::host_path(folder);
    std::vector<std::string> names;
    if (dir.ok())
      for (const auto& e : fs::directory_iterator(dir.path, ec)) {
        const std::string n = qor::suite_name(e.path().filename());
        if (e.is_regular_file(ec) && is_old_form(n) && FileExists(folder + message_file(n))) names.push_back(n);
      }
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
      FormEntry e;
      ReadFormEntry(folder + n, e);  // for the date only; an old form is no template
      text += qor::upper_sjis(n, qor::LeadSet::High) + "=" + OldFormName(folder + n) + ",---------," + e.date + "\r\n";
    }
    const qor::HostPath out = qor::host_path(list);
    written = out.ok() && qor::replace_whole(out.path, text, "formutil");
  }
  // A list file that could not be written is not read: a file of that
  // name left from before would show another medium's forms.
  if (!written) {
    ui.Message(20, list);
    return {};
  }
  std::vector<FormEntry> out = ReadFormList(list);
  remove(list);
  return out;
}

int ConvertOldForms(const Folders& f, char drive, const std::vector<std::string>& files, Ui& ui) {
  const std::string medium = MediumOldFolder(drive);
  std::vector<std::string> copies = files;
  if (int r = CopySet(medium, f.work, copies, Target::File, ui); r != 0) return r < 0 ? 0 : r;
  std::vector<std::string> made;
  std::string failed;
  for (const auto& n : copies) {
    const std::string base = n.substr(0, n.size() - kOldExt.size() - 1);
    if (!FileExists(f.work + n)) {
      ui.Message(4, base + ".表");
      failed = failed.empty() ? n : failed;
      continue;
    }
    // The form name comes from the medium: it reaches the converter as one
    // argument whatever it holds.
    const std::vector<std::string> argv = {"OLDFMCNV", f.work + base, OldFormName(medium + n), "/G"};
    prun::RunProgram(f.form + "OLDFMCNV.EXE", argv);
    if (FileExists(f.work + base + ".CFD"))
      made.push_back(base + ".CFD");
    else if (failed.empty())
      failed = n;
  }
  for (const auto& n : copies) remove(f.work + n);
  if (!failed.empty()) {
    ui.Message(13, failed);
    for (const auto& m : made) remove(f.work + m);
    return 13;
  }
  int r = CopySet(f.work, f.user, made, Target::UserForm, ui);
  for (const auto& m : made) remove(f.work + m);
  if (r == 0) ResolveClashes(f, made, ui);
  return r < 0 ? 0 : r;
}

}  // namespace formu
