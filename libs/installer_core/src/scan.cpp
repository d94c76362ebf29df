// The scan of a media's scripts and the window's list before the installation.
#include <cstdio>

#include "installer_core/installer.h"
#include "script_run.h"
#include "suite_files.h"

namespace inst {

int Installer::ScanInstallScripts(bool /*new_control_number*/) {
  items.clear();
  command_total = 0;
  std::string notes;
  const std::string header = ScriptHeader(control);
  for (int n = 0; n < 100; ++n) {
    char nn[3];
    std::snprintf(nn, sizeof nn, "%02d", n);
    const auto text = ReadSuiteFile(media_folder + "\\INST" + nn + ".DAT");
    if (!text) continue;
    ScanResult r = ScanScript(*text, header, ReadSuiteRegistry, env_.windows_folder, ProbeSuiteFile);
    r.item.script_no = nn;
    for (const std::string& line : r.failed_lines) ShowInstallMessage(kDamaged, line);
    items.push_back(r.item);
    notes += r.notes;
    command_total += r.item.command_count;
    if (r.wildcard) ShowInstallMessage(kWildcard);
    if (r.stop_scan) break;
  }
  WriteSuiteFile(env_.notes, notes);
  return ItemCount();
}

std::vector<std::string> Installer::NotesLines() const {
  return SplitLines(ReadSuiteFile(env_.notes).value_or(""));
}

InstallContents Installer::LoadInstallContents() {
  InstallContents c;
  c.version_up_media = SuiteFileExists(media_folder + "\\VERUP.TXT");
  const std::string last = env_.record_root + "\\Revision";
  if (SuiteFileExists(last + "\\VelmarUP.INF")) {
    ReadControlFile(last);
    const std::string last_no = control.ControlNo;
    ReadControlFile(media_folder);
    c.new_control_number = last_no != control.ControlNo;
  } else {
    c.new_control_number = true;
  }
  ScanInstallScripts(c.new_control_number);
  c.version = ShownVersion();
  c.caption = "Velmar Ver." + c.version + " インストール";
  c.head_text = "Velmar Ver." + c.version + "をインストールします．";
  c.group_caption = "インストール内容";
  c.lines.push_back("●管理情報");
  c.lines.push_back("・Velmar Ver." + c.version + (c.version_up_media ? " バージョンアップ" : " リビジョンアップ"));
  c.lines.push_back("・管理番号：" + control.ControlNo);
  c.lines.push_back("・適用環境：Velmar Ver." + control.TargetVersion);
  if (ItemCount() > 0) {
    c.lines.emplace_back();
    c.lines.push_back("●主な内容");
    for (std::string& l : NotesLines()) c.lines.push_back(std::move(l));
  }
  return c;
}

}  // namespace inst
