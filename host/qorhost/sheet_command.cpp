// The host's sheet commands (sheet_command.h): the sheet database's stored
// sheets read and written through the sheet store, their text through
// sheet_text.h.
#include "sheet_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "map_sheets.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "sheet_text.h"
#include "shtdbmgr/shtdbmgr.h"

namespace qorhost {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends and multibyte text as they are in the file. The old content of
// `text` is replaced; an empty file reads as success with an empty text.
bool read_all(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// The form a text's `form` line names (UTF-8); empty when it has none.
std::string form_line(const std::string& text) {
  for (const std::string& line : qor::split_lines(text)) {
    const std::string_view l = qor::trim(line);
    // The line is trimmed before the test, so "  form  TRVIN " gives "TRVIN", while "form" with
    // nothing but blanks after it does not match and the search goes on. The first match wins.
    if (l.rfind("form ", 0) == 0) return std::string(qor::trim(l.substr(5)));
  }
  return {};
}

// Files the text as sheet NUMBER on the form (code page 932); the faults
// in `errors`.
bool file_text(const std::string& text, const std::string& form, int32_t number, std::vector<std::string>& errors,
               bool& stored) {
  // Callers tell the two failures apart by `errors`: entries in it mean faults in the text, an
  // empty list with a false answer means the store failed. Nothing is stored unless the whole text
  // was read without a fault.
  stored = false;
  shtdbmgr::Sheet sheet;
  if (!read_sheet_text(text, form, sheet, errors)) return false;
  sheet.number = number;
  stored = shtdbmgr::store_sheet(sheet);
  return stored;
}

}  // namespace

int sheet_file_command(const std::string& form, int32_t number, const std::string& file) {
  // Tested before anything else, since the map sheets go their own way and `number` has no meaning
  // for them.
  if (form == map_sheet_form()) return map_sheets_file(file);
  std::string cp;
  // The limit counts code page 932 bytes after trimming, so a name of two-byte characters can have
  // four of them at most.
  if (!qor::utf8_to_cp932(form, cp) || qor::trim(cp).empty() || qor::trim(cp).size() > 8) {
    std::fprintf(stderr, "qorhost: sheet-file %s: a form name is 1 to 8 characters\n", form.c_str());
    return 2;
  }
  std::string text;
  if (!read_all(file, text)) {
    std::fprintf(stderr, "qorhost: sheet-file: cannot read %s\n", file.c_str());
    return 3;
  }
  std::vector<std::string> errors;
  bool stored = false;
  if (!file_text(text, std::string(qor::trim(cp)), number, errors, stored)) {
    if (errors.empty()) {
      std::fprintf(stderr, "qorhost: sheet-file: cannot write sheet %d\n", int(number));
      return 3;
    }
    for (const std::string& e : errors) std::fprintf(stderr, "qorhost: %s: %s\n", file.c_str(), e.c_str());
    std::fprintf(stderr, "qorhost: sheet %d is not filed (%zu fault%s; qorhost sheet-template %s lists the fields)\n",
                 int(number), errors.size(), errors.size() == 1 ? "" : "s", form.c_str());
    return 2;
  }
  // The sheet is loaded back so that the count comes from what was stored. Records of status 0 are
  // left out, and a sheet that does not load counts as 0 records.
  const auto sheet = shtdbmgr::load_sheet(number);
  size_t records = 0;
  if (sheet)
    for (const auto& it : sheet->items)
      for (const auto& r : it.records) records += r.status != 0;
  std::printf("sheet %d filed on form %s: %zu records (qorhost sheet-show %d shows it)\n", int(number), form.c_str(),
              records, int(number));
  return 0;
}

int sheet_show_command(const std::string& form, int32_t number) {
  if (form == map_sheet_form()) return map_sheets_show();
  const auto sheet = shtdbmgr::load_sheet(number);
  if (!sheet) {
    std::fprintf(stderr, "qorhost: there is no stored sheet %d (%s)\n", int(number),
                 shtdbmgr::sheet_file(number).c_str());
    return 3;
  }
  const std::string text = sheet_text(*sheet);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

int sheet_template_command(const std::string& form) {
  std::string cp;
  if (!qor::utf8_to_cp932(form, cp) || qor::trim(cp).empty() || qor::trim(cp).size() > 8) {
    std::fprintf(stderr, "qorhost: sheet-template %s: a form name is 1 to 8 characters\n", form.c_str());
    return 2;
  }
  const std::string text = sheet_template(std::string(qor::trim(cp)));
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

// A missing folder is success, as there is nothing to file. The first fault stops the run, but
// sheets filed before it stay stored.
bool file_workspace_sheets(std::string& err) {
  const fs::path dir = qor::Workspace::settings_dir() / "sheets";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return true;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec)) files.push_back(e.path());
  // Directory order is unspecified; sorting makes the filing order and the first fault repeatable.
  // The order is by path text, so S10.txt comes before S2.txt.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    const std::string name = p.filename().string();
    if (name.size() < 6 || name[0] != 'S' || p.extension() != ".txt") continue;
    // Drops the "S" and the four characters of ".txt": S12.txt has 7 characters, so 2 are taken
    // from position 1, giving "12".
    const std::string digits = name.substr(1, name.size() - 5);
    // Nine digits reach 999999999 at most, which fits an int32_t; the digit test also keeps stol
    // from throwing. Other names are passed over without a message.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const int32_t number = int32_t(std::stol(digits));
    // A sheet already stored is left alone, so changes made to it survive another run.
    if (number <= 0 || fs::exists(shtdbmgr::sheet_file(number), ec)) continue;
    std::string text, cp;
    if (!read_all(p, text)) {
      err = "cannot read " + p.string();
      return false;
    }
    const std::string form = form_line(text);
    if (form.empty() || !qor::utf8_to_cp932(form, cp)) {
      err = p.string() + ": no form line";
      return false;
    }
    std::vector<std::string> errors;
    bool stored = false;
    if (!file_text(text, cp, number, errors, stored)) {
      err = p.string() + ": " + (errors.empty() ? "cannot write sheet " + digits : errors.front());
      return false;
    }
  }
  return true;
}

}  // namespace qorhost
