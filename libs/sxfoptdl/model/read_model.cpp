/*
 * Turns the import settings record into the values the read dialog shows, and those back into a
 * record to write. The constructor brings what was read into range, the dialog then changes the
 * public fields, and confirm() writes the record that values() builds from them. When copying is
 * on and the folder does not exist, confirm() writes nothing and returns AskCreate;
 * create_folder() only makes the folder, so confirm() has to be called again to save.
 */
#include "sxfoptdl/read_model.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "qcore/char_find.h"
#include "qcore/paths.h"

namespace sxfoptdl {

const std::vector<std::string>& substitution_items() {
  static const std::vector<std::string> items = [] {
    const std::pair<const char*, int> fonts[] = {
        {"標準体", 0},       {"明朝体", 1},       {"高品位体", 2},  {"標準体(半角)", 10},
        {"明朝体(半角)", 11}, {"高品位体(半角)", 12}, {"ＭＳ明朝", 100}, {"ＭＳｺﾞｼｯｸ", 101}};
    std::vector<std::string> v;
    for (auto [name, code] : fonts) {
      std::string item = name;
      // Filling to 49 bytes puts ":" at offset 49 and the digits at offset 50, where values()
      // reads them back: code 10 ends the item with ":010".
      item.resize(49, ' ');
      char digits[8];
      std::snprintf(digits, sizeof digits, ":%03d", code);
      v.push_back(item + digits);
    }
    return v;
  }();
  return items;
}

ReadSettingsModel::ReadSettingsModel(std::string path, const sxfini::ImportSettings& s)
    : path_(std::move(path)), read_(s) {
  adjust = s.adjust == 1;
  add = s.add == 1;
  // Every item holding the code's three digits is selected in turn.
  char digits[16];
  // A code outside the list, such as 5 ("005"), is found in no item and leaves substitution at -1.
  std::snprintf(digits, sizeof digits, "%03d", s.substitution);
  const auto& items = substitution_items();
  for (size_t i = 0; i < items.size(); ++i)
    if (qor::find_at_char(items[i], digits) != 0) substitution = int(i);
  raster_copy = s.raster_copy == 1;
  copy_dir = s.copy_dir;
  copy_mode = s.copy_mode == 2 || s.copy_mode == 3 ? s.copy_mode : 1;
  contours = s.bezier_cvt == 0;
  disp_log = s.disp_log == 1;
}

sxfini::ImportSettings ReadSettingsModel::values() const {
  // Starting from the record read keeps the value of any field that is not set below.
  sxfini::ImportSettings s = read_;
  s.adjust = adjust ? 1 : 0;
  s.add = add ? 1 : 0;
  // No item selected (a code the list does not show): the value read stays.
  if (substitution >= 0) s.substitution = std::atoi(substitution_items()[size_t(substitution)].c_str() + 50);
  s.raster_copy = raster_copy ? 1 : 0;
  s.copy_dir = copy_dir.size() <= sxfini::kTextMax ? copy_dir : qor::copy_chars(copy_dir, sxfini::kTextMax, 1);
  s.copy_mode = copy_mode;
  s.bezier_cvt = contours ? 0 : 1;
  s.disp_log = disp_log ? 1 : 0;
  return s;
}

ReadSettingsModel::Confirm ReadSettingsModel::confirm() {
  // A missing folder matters only while copying is on; otherwise its name is emptied before
  // values() runs and the rest is still saved.
  if (!sxfini::folder_exists(copy_dir)) {
    if (raster_copy) return Confirm::AskCreate;
    copy_dir.clear();
  }
  switch (sxfini::write_import_file(path_, values())) {
    case sxfini::WriteResult::Written:
    case sxfini::WriteResult::NoName:
      return Confirm::Saved;
    default:
      return Confirm::WriteFailed;
  }
}

std::string ReadSettingsModel::create_question() const {
  return "指示されたフォルダは存在しません\n\"" + copy_dir + "\" を作成しますか";
}

std::string ReadSettingsModel::create_failed() const { return "\"" + copy_dir + "\" は作成できません"; }

bool ReadSettingsModel::create_folder() {
  const qor::HostPath host = qor::host_path(copy_dir);
  if (!host.ok()) return false;
  std::error_code ec;
  std::filesystem::create_directories(host.path, ec);
  // This test decides, as create_directories() also returns false for a folder that already
  // exists.
  return std::filesystem::is_directory(host.path, ec);
}

void ReadSettingsModel::folder_chosen(const std::string& folder) {
  copy_dir = folder;
  if (!copy_dir.empty() && copy_dir.back() != '\\') copy_dir += '\\';
}

}  // namespace sxfoptdl
