// The host's report on a task's run beyond its answers (task_report.h).
#include "task_report.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

#include "oplogsrv/oplogsrv.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/session.h"
#include "qcore/text.h"

namespace qorhost {

namespace fs = std::filesystem;

namespace {

// A form or sheet name as the manager compares them: blanks at the end
// removed, upper case.
std::string form_key(std::string_view cp932) {
  // The key serves only for comparing two names: upper-casing goes byte by byte, so the messages
  // print trimmed() instead.
  std::string s(qor::trim(cp932));
  // toupper is undefined for negative values, and the bytes of code page 932 text above 0x7F would
  // be negative where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A record counts as data when its status is not 0. A sheet without items, or with items whose
// records all have status 0, therefore counts as empty.
bool holds_data(const shtdbmgr::Sheet& sheet) {
  for (const auto& item : sheet.items)
    for (const auto& rec : item.records)
      if (rec.status != 0) return true;
  return false;
}

// `item` counts from 1, as in the messages and the print command. A number outside the sheet gives
// false, the same answer as an empty item.
bool item_holds_data(const shtdbmgr::Sheet& sheet, int item) {
  if (item < 1 || size_t(item) > sheet.items.size()) return false;
  for (const auto& rec : sheet.items[size_t(item - 1)].records)
    if (rec.status != 0) return true;
  return false;
}

// The records of an item with data, as the list writer leaves them: a
// length byte and the text. Empty when any record with data is not so.
std::vector<std::string> text_lines(const shtdbmgr::ItemState& item) {
  std::vector<std::string> lines;
  for (const auto& rec : item.records) {
    if (rec.status == 0) continue;
    // A length byte of n needs n + 1 bytes in the record: 03 'A' 'B' 'C' gives "ABC", while 03 'A'
    // 'B' makes the whole item count as no list. Bytes after the counted text are ignored. The
    // cast keeps lengths above 127 from turning negative.
    if (rec.data.empty() || size_t(static_cast<uint8_t>(rec.data[0])) + 1 > rec.data.size()) return {};
    lines.push_back(rec.data.substr(1, static_cast<uint8_t>(rec.data[0])));
  }
  return lines;
}

std::string trimmed(const std::string& cp932) { return std::string(qor::trim(cp932)); }

}  // namespace

// The error_code overloads keep a missing folder from throwing: the loop does not run and the map
// comes back empty. An error while stepping ends the walk with what was gathered so far.
StoredSheets stored_sheets() {
  StoredSheets out;
  std::error_code ec;
  const fs::path dir = qor::Workspace::settings_dir() / "shtdbmgr";
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    // S<number>.SHT, as the manager names them
    if (n.size() < 6 || std::toupper(static_cast<unsigned char>(n[0])) != 'S') continue;
    std::string ext = n.substr(n.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "S12.SHT" has 7 characters, so the 2 after the S are the digits. The size check above leaves
    // room for at least one.
    const std::string digits = n.substr(1, n.size() - 5);
    // Nine digits at most keep std::stoi in range: 999999999 still fits an int32_t, and stoi would
    // throw on a value that does not.
    if (ext != ".SHT" || digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const int32_t number = std::stoi(digits);
    // A sheet that does not load is left out, so missing_input reports it as not stored. Should
    // two names give one number, as S7.SHT and S007.SHT do, the first entry stays.
    if (auto sheet = shtdbmgr::load_sheet(number)) out.emplace(number, std::move(*sheet));
  }
  return out;
}

// The named sheets are checked first, and each can add a line. The selection follows, and its
// checks stop at the first cause found, since the later ones read what the earlier ones
// established.
std::vector<std::string> missing_input(const std::string& program, const InputNeeds& needs,
                                       const StoredSheets& stored) {
  std::vector<std::string> out;
  const int kind = needs.kind;
  const std::string& form = needs.form;
  for (const auto& in : needs.sheets) {
    const std::string name = qor::utf8_to_cp932(in.name);
    const std::string what = "the input sheet " + name + " " + std::to_string(in.number);
    const auto it = stored.find(in.number);
    if (it == stored.end())
      out.push_back("no input: " + what + " is not stored, so " + program +
                    " got a new, empty sheet laid out by the form " + name);
    else if (!holds_data(it->second))
      out.push_back("no input: " + what + " is stored but holds nothing");
    else if (&in == &needs.sheets.front() && needs.item > 0 && !item_holds_data(it->second, needs.item))
      out.push_back("no input: item " + std::to_string(needs.item) + " of " + what + " (" + needs.item_holds +
                    ") is empty, so " + program + " had nothing to work on");
  }
  // The buffers are keyed by one byte. Without this check the cast below would turn -1, which
  // means no buffer, into 255.
  if (kind < 0 || kind > 255) return out;
  const oplogsrv::State state = oplogsrv::load();
  const auto sel = state.sel.find(static_cast<uint8_t>(kind));
  if (sel == state.sel.end() || sel->second.empty()) {
    const std::string fill = kind == 2   ? "--pick ID,... fills it"
                             : kind == 7 ? "--select 7:ID,... or --work-sheets NUMBER,... fill it"
                                         : "--select " + std::to_string(kind) + ":ID,... fills it";
    out.push_back("nothing selected: selection buffer " + std::to_string(kind) + " is empty, so " + program +
                  " had nothing to work on (" + fill + ")");
    return out;
  }
  if (kind != 2) {
    // The items name operations (offset 3); the picks of buffer 2 name
    // entities instead.
    std::string ids;
    bool any = false;
    for (const std::string& item : sel->second) {
      // The id takes the four bytes at offsets 3 to 6, so a shorter entry cannot be read.
      if (item.size() < 7) continue;
      const int32_t id = qor::ld_i32(reinterpret_cast<const uint8_t*>(item.data()) + 3);
      any = any || state.records.count(id) > 0;
      ids += (ids.empty() ? "" : ",") + std::to_string(id);
    }
    // One operation with a record is enough to go on. With none, the form check below could only
    // repeat the same cause.
    if (!any) {
      out.push_back("no input: none of the selected operations (" + ids + ") has an operation record, so " +
                    program + " had nothing to work on");
      return out;
    }
  }
  if (form.empty()) return out;
  // The selected operations name their sheets by the record's value.
  std::vector<std::string> seen;
  // A single stored sheet of the wanted form settles it. Until then `seen` gathers why each other
  // entry did not match, for the message.
  bool found = false;
  for (const std::string& item : sel->second) {
    if (item.size() < 7) continue;
    const int32_t id = qor::ld_i32(reinterpret_cast<const uint8_t*>(item.data()) + 3);
    const auto rec = state.records.find(id);
    // The sheet number takes the four bytes at offsets 7 to 10 of the record, hence at least 11
    // bytes.
    if (rec == state.records.end() || rec->second.size() < 11) {
      seen.push_back("operation " + std::to_string(id) + " (no record)");
      continue;
    }
    const int32_t number = qor::ld_i32(reinterpret_cast<const uint8_t*>(rec->second.data()) + 7);
    const auto sheet = stored.find(number);
    if (sheet == stored.end()) {
      seen.push_back("sheet " + std::to_string(number) + " (not stored)");
    } else if (form_key(sheet->second.form) != form_key(qor::utf8_to_cp932(form))) {
      seen.push_back("sheet " + std::to_string(number) + " (form " + trimmed(sheet->second.form) + ")");
    } else {
      found = true;
    }
  }
  if (!found) {
    std::string list;
    for (const auto& s : seen) list += (list.empty() ? "" : ", ") + s;
    out.push_back("no input: no input sheet of form " + form + " among the selected (" + list + "), so " +
                  program + " had nothing to work on");
  }
  return out;
}

std::vector<std::string> lists_written(const StoredSheets& before, const StoredSheets& after,
                                       const std::vector<int32_t>& skip, const std::string& workspace) {
  std::vector<std::string> out;
  for (const auto& [number, sheet] : after) {
    // Skipped sheets are left out whole, whatever changed in them.
    if (std::find(skip.begin(), skip.end(), number) != skip.end()) continue;
    const auto old = before.find(number);
    for (size_t i = 0; i < sheet.items.size(); ++i) {
      const std::vector<std::string> lines = text_lines(sheet.items[i]);
      // A list is more than one field's value.
      if (lines.size() < 2) continue;
      // The comparison is by text lines, so an item rewritten with the same text is not reported.
      // A sheet or item that was not there before counts as new.
      if (old != before.end() && i < old->second.items.size() && text_lines(old->second.items[i]) == lines)
        continue;
      // `i` counts from 0 and the print command from 1, so the first item is shown as 1.
      out.push_back("list: sheet " + std::to_string(number) + " item " + std::to_string(i + 1) + " (form " +
                    trimmed(sheet.form) + ", " + std::to_string(lines.size()) + " lines): qorhost --workspace " +
                    workspace + " print " + std::to_string(number) + " " + std::to_string(i + 1));
    }
  }
  return out;
}

// Without this a message from an earlier task could be taken for the next one's by
// last_task_message. A failed removal is ignored.
void forget_task_messages() {
  std::error_code ec;
  const fs::path p = qor::session_log_path(qor::kMessageLog);
  if (!p.empty()) fs::remove(p, ec);
}

std::string last_task_message() {
  const fs::path p = qor::session_log_path(qor::kMessageLog);
  if (p.empty()) return {};
  std::ifstream in(p, std::ios::binary);
  std::string line, last;
  // The text is what follows the first tab, and later lines replace earlier ones. A line without a
  // tab or with nothing after it leaves the previous message standing.
  while (std::getline(in, line))
    if (const size_t tab = line.find('\t'); tab != std::string::npos && tab + 1 < line.size())
      last = line.substr(tab + 1);
  std::string cp;
  // Text that does not convert gives the empty string, the same result as no message.
  return qor::utf8_to_cp932(last, cp) ? cp : std::string();
}

}  // namespace qorhost
