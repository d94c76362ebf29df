/*
 * Holds the export settings behind the write dialog and its two sub-dialogs as values that
 * controls can show. WriteSettingsModel copies the record it is given; the sub-dialog models read
 * their starting selections from a record and put them back into it in their own confirm(),
 * touching no file. WriteSettingsModel::confirm() then lays the dialog's fields over its record
 * and writes the result, so line kinds and fonts changed through record() before that call are
 * saved with it.
 */
#include "sxfoptdl/write_model.h"

#include "qcore/char_find.h"

namespace sxfoptdl {

namespace {

// Returns the text unchanged when it has at most `max` bytes, so only longer texts go through
// copy_chars().
std::string held(const std::string& s, size_t max) {
  return s.size() <= max ? s : qor::copy_chars(s, int32_t(max), 1);
}

}  // namespace

WriteSettingsModel::WriteSettingsModel(std::string path, const sxfini::ExportSettings& s)
    : path_(std::move(path)), record_(s) {
  author = s.author;
  organization = s.organization;
  raster_layer = s.raster_layer;
  raster_copy = s.raster_copy == 1;
  copy_mode = s.copy_mode == 2 || s.copy_mode == 3 ? s.copy_mode : 1;
  disp_log = s.disp_log == 1;
  sxf_line_types = s.easy_mode == 1;
  polylines = s.conta_cvt != 0;
  force_system = s.zahyokei != 0;
  // Stored 0 means no forced system, and 1 and 2 stand for list items 0 and 1. Any other value
  // shows item 1: a stored 5 ticks CHG_KEI_CB and is written back by values() as 1 + 1 = 2.
  system = s.zahyokei == 0 || s.zahyokei == 1 ? 0 : 1;
  group_zero_paper = s.use_zerotrans == 0;
  put_sets = s.cadsetout != 0;
  drop_stray_lines = s.errhojo_toline != 0;
}

sxfini::ExportSettings WriteSettingsModel::values() const {
  // The copy brings along the line kinds and fonts set through record(), which have no field of
  // their own here.
  sxfini::ExportSettings s = record_;
  s.author = held(author, sxfini::kTextMax);
  s.organization = held(organization, sxfini::kTextMax);
  s.raster_layer = held(raster_layer, sxfini::kTextMax);
  s.raster_copy = raster_copy ? 1 : 0;
  s.copy_mode = copy_mode;
  s.disp_log = disp_log ? 1 : 0;
  s.easy_mode = sxf_line_types ? 1 : 0;
  s.conta_cvt = polylines ? 1 : 0;
  s.zahyokei = force_system ? system + 1 : 0;
  s.cadsetout = put_sets ? 1 : 0;
  s.errhojo_toline = drop_stray_lines ? 1 : 0;
  s.use_zerotrans = group_zero_paper ? 0 : 1;
  return s;
}

WriteSettingsModel::Confirm WriteSettingsModel::confirm() {
  switch (sxfini::write_export_file(path_, values())) {
    case sxfini::WriteResult::Written:
    case sxfini::WriteResult::Missing:
      return Confirm::Saved;
    case sxfini::WriteResult::NoName:
      return Confirm::NoName;
    default:
      return Confirm::Failed;
  }
}

const std::array<std::string, sxfini::kLineTypeCount>& LineKindModel::items() {
  static const std::array<std::string, sxfini::kLineTypeCount> items = [] {
    const char* japanese[sxfini::kLineTypeCount] = {
        "実線", "点線", "破線", "跳び破線", "１点鎖線", "１点短鎖線", "１点長鎖線", "２点鎖線",
        "２点長鎖線", "２点短鎖線", "３点短鎖線", "３点長鎖線", "１点２短鎖線", "２点２短鎖線",
        "３点２短鎖線"};
    std::array<std::string, sxfini::kLineTypeCount> a;
    // The index is the number stored in line_kinds, so the Japanese names must stand in the order
    // of sxfini::kLineTypes.
    for (int i = 0; i < sxfini::kLineTypeCount; ++i)
      a[size_t(i)] = std::string(japanese[i]) + "(" + sxfini::kLineTypes[size_t(i)] + ")";
    return a;
  }();
  return items;
}

LineKindModel::LineKindModel(const sxfini::ExportSettings& record) {
  for (int k = 1; k < sxfini::kLineKinds; ++k) {
    const int32_t v = record.line_kinds[size_t(k)];
    // Kind k sits at selection[k - 1]: a stored line_kinds[3] of 4 selects item 4, "１点鎖線", in
    // selection[2]. A value outside the table selects item 0.
    selection[size_t(k - 1)] = v >= 0 && v < sxfini::kLineTypeCount ? v : 0;
  }
}

void LineKindModel::confirm(sxfini::ExportSettings& record) const {
  record.line_kinds[0] = 0;
  for (int k = 1; k < sxfini::kLineKinds; ++k) record.line_kinds[size_t(k)] = selection[size_t(k - 1)];
}

FontModel::FontModel(const sxfini::ExportSettings& record, const std::vector<std::string>& families) {
  // Item 0 is also the fallback: a list whose face equals no item stays at 0, and confirm() then
  // stores this name for it.
  items.push_back("ＭＳ 明朝");
  for (const std::string& f : families)
    if (!f.empty() && f[0] != '@') items.push_back(held(f, 32));
  // For each item in turn, every list whose face equals it selects it.
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t k = 0; k < selection.size(); ++k)
      if (record.fonts[k] == items[i]) selection[k] = int(i);
}

void FontModel::confirm(sxfini::ExportSettings& record) const {
  // Each selection must be a valid index into items, as it is used unchecked.
  for (size_t k = 0; k < selection.size(); ++k) record.fonts[k] = items[size_t(selection[k])];
}

}  // namespace sxfoptdl
