// The list of the migration data dialog.
#include "extrdmgr/data_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace extrdmgr {

namespace {

// A zero-terminated field of a fixed size, its trailing blanks and control
// bytes removed (never a trail byte: those are 0x40 and above).
std::string FieldText(const char* field, size_t size) {
  // The length search is bounded by the field size, so a field filled to its last byte is not read
  // past its end.
  std::string s(field, strnlen(field, size));
  while (!s.empty() && static_cast<uint8_t>(s.back()) <= 0x20) s.pop_back();
  return s;
}

std::string TrimmedText(std::string_view s) {
  while (!s.empty() && static_cast<uint8_t>(s.front()) <= 0x20) s.remove_prefix(1);
  while (!s.empty() && static_cast<uint8_t>(s.back()) <= 0x20) s.remove_suffix(1);
  return std::string(s);
}

// Year, month and day of a count of days since 1970-01-01.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Moves day zero to 1 March of year 0, which puts the leap day at the end of each counted year.
  z += 719468;
  // An era is 400 years or 146097 days. Subtracting 146096 from a negative count makes the
  // division round down, so the day within the era is never negative.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365, which gives a year of the era from 0 to 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. Day 306 gives month 10 and day 1, which is 1 January.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the counted year but belong to the next calendar year.
  if (m <= 2) ++y;
}

}  // namespace

std::string FileTimeText(uint64_t file_time) {
  // Values above the signed 64-bit maximum give an empty text instead of a date.
  if (file_time > 0x7FFFFFFFFFFFFFFFull) return {};
  const uint64_t seconds = file_time / 10000000u;
  constexpr int64_t kDays1601To1970 = 134774;
  int64_t year = 0;
  unsigned month = 0, day = 0;
  // File times count 100-nanosecond steps from 1601, so 0 becomes day -134774 and shows as
  // "01-01-01 00:00". No time zone is applied.
  CivilFromDays(static_cast<int64_t>(seconds / 86400) - kDays1601To1970, year, month, day);
  const unsigned minute_of_day = static_cast<unsigned>(seconds % 86400) / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02u-%02u-%02u %02u:%02u", static_cast<unsigned>(year % 100), month, day,
                minute_of_day / 60, minute_of_day % 60);
  return text;
}

const char* DataListModel::Caption() { return "Varnok移行データ選択"; }
const char* DataListModel::NoSelectionText() { return "データを選択してください。"; }
const char* DataListModel::DeleteQuestion() {
  return "選択データを削除します。\n削除したデータは復旧することができません。";
}

DataListModel::DataListModel(std::string_view list_file) : list_file_(TrimmedText(list_file)) {}

void DataListModel::SetFolder(std::string_view folder) {
  folder_ = TrimmedText(folder);
  Fill();
}

void DataListModel::Fill() {
  items_.clear();
  // Reset before the early return below, as an old index would point into an emptied list.
  focused_ = -1;
  std::string name;
  const intptr_t search = FindDataFirst(folder_, name);
  if (search == -1) return;
  do {
    DataItem item;
    item.path = JoinPath(folder_, name);
    // The continue goes to the loop condition, so a folder whose description cannot be read is
    // left out and the search still advances.
    if (GetDataInf(item.path, reinterpret_cast<uint8_t*>(&item.ea)) != 0) continue;
    const EaDat& ea = item.ea;
    item.texts[0] = FieldText(ea.title, sizeof ea.title);
    item.texts[1] = FieldText(ea.kind, sizeof ea.kind);
    item.texts[2] = FileTimeText(ea.updated);
    item.texts[3] = FileTimeText(ea.extracted);
    item.texts[4] = std::to_string(ea.size);
    item.texts[5] = FieldText(ea.data_path, sizeof ea.data_path);
    items_.push_back(std::move(item));
  } while (FindDataNext(search, name));
  // Frees the name list kept under this handle; reaching the last name does not do that.
  FindClose(search);
  if (!items_.empty() && !HasSelection()) {
    items_[0].selected = true;
    focused_ = 0;
  }
}

void DataListModel::SetFocused(int index) {
  focused_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
}

void DataListModel::SetSelected(int index, bool selected) {
  if (index >= 0 && index < static_cast<int>(items_.size())) items_[index].selected = selected;
}

bool DataListModel::HasSelection() const {
  return std::any_of(items_.begin(), items_.end(), [](const DataItem& i) { return i.selected; });
}

// An index outside the list leaves nothing selected and no focus.
void DataListModel::SelectOnly(int index) {
  for (DataItem& i : items_) i.selected = false;
  SetSelected(index, true);
  SetFocused(index);
}

void DataListModel::SelectAll() {
  for (DataItem& i : items_) i.selected = true;
}

void DataListModel::InvertSelection() {
  for (DataItem& i : items_) i.selected = !i.selected;
}

// The sort key is the column number plus one, negative for descending, so that column 0 can carry
// a sign too. With key 3, choosing column 2 again gives -3, and choosing column 0 after that gives
// -1: a new column keeps the direction.
void DataListModel::SortByColumn(int column) {
  if (column < 0 || column >= kColumns) return;
  const int magnitude = sort_key_ < 0 ? -sort_key_ : sort_key_;
  if (column + 1 == magnitude)
    sort_key_ = -sort_key_;
  else
    sort_key_ = sort_key_ < 0 ? -(column + 1) : column + 1;
  const bool descending = sort_key_ < 0;
  const bool had_focus = focused_ >= 0;
  // Copied now because the items are moved out below and their indexes change.
  const std::string focused_path = had_focus ? items_[focused_].path : std::string();
  // Each item's key is made once, not at every comparison.
  std::vector<std::pair<std::string, DataItem>> keyed;
  keyed.reserve(items_.size());
  // The upper-case key is a finished temporary before the pair takes over the item, so the text is
  // read before it is moved away.
  for (DataItem& i : items_) keyed.emplace_back(qor::upper_sjis(i.texts[column]), std::move(i));
  // Descending order swaps the operands instead of reversing the result, so items with equal keys
  // keep their order in both directions.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    return descending ? b.first < a.first : a.first < b.first;
  });
  for (size_t i = 0; i < keyed.size(); ++i) items_[i] = std::move(keyed[i].second);
  // The focus stays with its item.
  if (had_focus) {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].path == focused_path) focused_ = static_cast<int>(i);
  }
  for (int c = 0; c < kColumns; ++c) marks_[c] = c == column ? (descending ? 2 : 1) : 0;
}

void DataListModel::DeleteSelected(const std::function<void(const std::string& message)>& failed) {
  const int noted = focused_;
  // Runs from the end so that an erase shifts only items already visited.
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
    if (!items_[i].selected) continue;
    const qor::HostPath host = qor::host_path(items_[i].path);
    const int32_t rc = host.ok() ? DeleteDataFolder(host.path) : 3;
    if (rc == 0) {
      items_.erase(items_.begin() + i);
      continue;
    }
    // The item stays in the list, and ConfirmSelection refuses it from now on.
    items_[i].delete_incomplete = true;
    char text[256];
    std::snprintf(text, sizeof text,
                  "データの削除に失敗しました。\nデータ内のファイルが使用中の可能性があります（%d）。", rc);
    if (failed) failed(text);
  }
  if (items_.empty()) {
    focused_ = -1;
    return;
  }
  const int last = static_cast<int>(items_.size()) - 1;
  // The old position is kept where possible: with 4 noted and three items left, index 2 is
  // selected. Items that failed lose their selection unless they are at that position.
  SelectOnly(noted < 0 ? 0 : std::min(noted, last));
}

DataListModel::Confirm DataListModel::ConfirmSelection(std::string& message) {
  message.clear();
  if (!HasSelection()) {
    message = NoSelectionText();
    return Confirm::NoSelection;
  }
  // The lines are gathered first, so an incomplete item stops the confirmation before anything is
  // written.
  std::string lines;
  for (const DataItem& i : items_) {
    if (!i.selected) continue;
    if (i.delete_incomplete) {
      message = "［" + i.texts[0] + "］は削除未完了データです。\nこのデータを選択することはできません。";
      return Confirm::Incomplete;
    }
    lines += i.path + "\r\n";
  }
  // Without a list file the confirmation still succeeds and only the root folder is stored.
  if (!list_file_.empty()) {
    const qor::HostPath file = qor::host_path(list_file_);
    if (!file.ok() || !qor::replace_whole(file.path, lines, ".new")) {
      message = "選択データの確定処理に失敗しました。";
      return Confirm::WriteFailed;
    }
  }
  // Reached only after the list is written; its result does not change the outcome.
  SetRootFolder(folder_);
  return Confirm::Done;
}

}  // namespace extrdmgr
