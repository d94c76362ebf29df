// The text form of a stored sheet (sheet_text.h): the lines of a sheet
// shown, the lines a person wrote read and checked, and the form's
// template; the values in them through sheet_values.h.
#include "sheet_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "qcore/text.h"
#include "sheet_forms.h"
#include "sheet_values.h"

namespace qorhost {

namespace {

using shtdbmgr::ItemRecord;
using shtdbmgr::Sheet;
using namespace sheetval;

void skip_blanks(const std::string& s, size_t& at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
}

const ItemRecord* record_at(const Sheet& s, int item, int row) {
  if (item < 1 || size_t(item) > s.items.size()) return nullptr;
  const auto& recs = s.items[size_t(item - 1)].records;
  return row >= 1 && size_t(row) <= recs.size() ? &recs[size_t(row - 1)] : nullptr;
}

// The table of the form that lays out records of this layout by columns.
const TableDef* table_def(const FormDef* def, const shtdbmgr::DbLayout& layout) {
  if (!def) return nullptr;
  for (const TableDef& t : def->tables)
    if (t.label == layout.label && t.length == layout.record_length) return &t;
  return nullptr;
}

// The bytes of a column's value; false with the reason.
bool column_bytes(const ColumnDef& c, const std::string& v, std::string& d, std::string& err) {
  if (!file_value(c.kind, c.size, v, d, err)) return false;
  if (d.size() != size_t(column_size(c))) {
    err = "'" + v + "' is " + std::to_string(d.size()) + " bytes, the column holds " + std::to_string(column_size(c));
    return false;
  }
  return true;
}

// A table record as the line of its columns (a column of zero bytes left
// out); empty when a byte no column names is not zero or a column's bytes
// are not what its value files, so that the record is shown as bytes.
std::string table_record_line(const TableDef& t, const std::string& rec) {
  if (rec.size() != size_t(t.length)) return {};
  std::vector<bool> covered(rec.size(), false);
  std::string line = t.name;
  for (const ColumnDef& c : t.columns) {
    const size_t n = size_t(column_size(c));
    // Columns that overlap (or run past the record) would not give the
    // bytes back: the record is shown as bytes.
    if (size_t(c.offset) + n > rec.size() ||
        std::any_of(covered.begin() + c.offset, covered.begin() + long(size_t(c.offset) + n), [](bool b) { return b; }))
      return {};
    std::fill(covered.begin() + c.offset, covered.begin() + long(size_t(c.offset) + n), true);
    const std::string d = rec.substr(size_t(c.offset), n);
    if (d.find_first_not_of('\0') == std::string::npos) continue;
    const auto v = show_value(c.kind, c.size, d);
    std::string back, err;
    if (!v || !column_bytes(c, *v, back, err) || back != d) return {};
    line += " " + std::string(c.name) + "=" + quoted(*v, true);
  }
  for (size_t i = 0; i < rec.size(); ++i)
    if (!covered[i] && rec[i] != '\0') return {};
  return line;
}

// The name of a line with its record number when it is not the next one.
std::string line_name(const std::string& name, int row, int& last) {
  std::string n = name;
  if (row != last + 1) n += "[" + std::to_string(row) + "]";
  last = row;
  return n;
}

}  // namespace

// Walks the form's groups (each row of their items one line), then every
// record no group took, the sheet-data databases and the page settings.
std::string sheet_text(const Sheet& s) {
  const std::string form = qor::cp932_to_utf8(s.form);
  std::string out = (s.number > 0 ? "# sheet " + std::to_string(s.number) + " on form " : "# the table ") + form +
                    " (qorhost sheet-template " + form + " explains its fields)\n";
  out += "form " + form + "\n";
  std::set<std::pair<int, int>> taken;  // (item, row) shown by a group line
  if (const FormDef* def = form_def(s.form)) {
    for (const GroupDef& g : def->groups) {
      size_t rows = 0;
      for (const FieldDef& f : g.fields)
        if (f.item >= 1 && size_t(f.item) <= s.items.size())
          rows = std::max(rows, s.items[size_t(f.item - 1)].records.size());
      if (!g.rows) rows = std::min<size_t>(rows, 1);
      int last = 0;
      for (int row = 1; row <= int(rows); ++row) {
        std::string values;
        bool any = false;
        for (const FieldDef& f : g.fields) {
          const ItemRecord* r = record_at(s, f.item, row);
          if (!r || r->status != 2) continue;
          const auto v = show_value(f.kind, f.size, r->data);
          if (!v) continue;
          taken.insert({f.item, row});
          values += g.fields.size() == 1 ? " " + quoted(*v, false) : " " + std::string(f.name) + "=" + quoted(*v, true);
          any = true;
        }
        if (any) out += line_name(g.name, row, last) + values + "\n";
      }
    }
  }
  for (size_t i = 0; i < s.items.size(); ++i) {
    const int item = int(i + 1);
    const auto& recs = s.items[i].records;
    int last = 0;
    for (size_t j = 0; j < recs.size(); ++j) {
      const int row = int(j + 1);
      const ItemRecord& r = recs[j];
      if (taken.count({item, row})) continue;
      // A gap (no data) is there by the records after it, except at the end.
      if (r.status == 0 && r.data.empty() && j + 1 < recs.size()) continue;
      std::string name = line_name("item" + std::to_string(item), row, last);
      if (r.status != 2) name += "/" + std::to_string(r.status);
      out += name + " " + generic_value(r.data) + "\n";
    }
  }
  const shtdbmgr::Sheet fresh = shtdbmgr::new_sheet(shtdbmgr::form_of(s.form));
  for (const auto& db : s.dbs) {
    bool same = false;
    for (const auto& f : fresh.dbs)
      same = same || (f.layout.label == db.layout.label && f.layout.record_length == db.layout.record_length &&
                      f.layout.fields == db.layout.fields);
    if (!same)
      out += "# table" + std::to_string(db.layout.label) + ": its layout is not the form's now (records of " +
             std::to_string(db.layout.record_length) + " bytes)\n";
    const TableDef* t = table_def(form_def(s.form), db.layout);
    for (const std::string& rec : db.records) {
      const std::string named = t ? table_record_line(*t, rec) : std::string();
      out += named.empty() ? "table" + std::to_string(db.layout.label) + " " + hex_text(rec) + "\n" : named + "\n";
    }
  }
  if (s.items.size() != fresh.items.size()) out += "layout items=" + std::to_string(s.items.size()) + "\n";
  for (size_t i = 0; i < s.items.size(); ++i) {
    const auto& it = s.items[i];
    const int16_t per_page = i < fresh.items.size() ? fresh.items[i].per_page : shtdbmgr::kDefaultPerPage;
    if (it.per_page != per_page || it.format != 0 || it.kind7 != 0)
      out += "layout item" + std::to_string(i + 1) + " perpage=" + std::to_string(it.per_page) +
             " format=" + std::to_string(it.format) + " kind7=" + std::to_string(it.kind7) + "\n";
  }
  return out;
}

namespace {

struct Reader {
  Reader(Sheet& sheet, const FormDef* form, std::vector<std::string>& faults) : s(sheet), def(form), errors(faults) {}
  Sheet& s;
  const FormDef* def;
  std::vector<std::string>& errors;
  int line = 0;
  std::map<std::pair<int, int>, int> filed;  // (item, row) -> line
  std::map<std::string, int> last_row;       // per line name
  std::set<const GroupDef*> seen;
  std::set<const TableDef*> seen_tables;

  void fault(const std::string& what) { errors.push_back("line " + std::to_string(line) + ": " + what); }

  const GroupDef* group(const std::string& name) const {
    if (!def) return nullptr;
    for (const GroupDef& g : def->groups)
      if (name == g.name) return &g;
    return nullptr;
  }

  void put(int item, int row, uint8_t status, std::string data, const std::string& what) {
    if (item < 1 || size_t(item) > s.items.size()) {
      fault(what + ": the sheet has items 1 to " + std::to_string(s.items.size()) + " only");
      return;
    }
    if (row > shtdbmgr::kMaxItems * 1000) {
      fault(what + ": record " + std::to_string(row) + " is too far");
      return;
    }
    const auto [at, fresh] = filed.emplace(std::make_pair(item, row), line);
    if (!fresh) {
      fault(what + ": item " + std::to_string(item) + " record " + std::to_string(row) + " is given on line " +
            std::to_string(at->second) + " already");
      return;
    }
    auto& recs = s.items[size_t(item - 1)].records;
    if (recs.size() < size_t(row)) recs.resize(size_t(row));
    recs[size_t(row - 1)] = {status, std::move(data)};
  }

  // NAME, NAME[ROW] or NAME[ROW]/STATUS at the start of the line.
  bool head(const std::string& token, std::string& name, int& row, int& status) {
    status = 2;
    std::string t = token;
    const size_t slash = t.find('/', t.find(']') == std::string::npos ? 0 : t.find(']'));
    if (slash != std::string::npos) {
      const std::string st = t.substr(slash + 1);
      if (st != "0" && st != "2" && st != "3") {
        fault(token + ": a record status is 0, 2 or 3");
        return false;
      }
      status = st[0] - '0';
      t = t.substr(0, slash);
    }
    const size_t open = t.find('[');
    name = t.substr(0, open);
    if (open == std::string::npos) {
      row = last_row[name] + 1;
    } else {
      const std::string n = t.substr(open + 1, t.size() >= open + 2 ? t.size() - open - 2 : 0);
      int64_t v = 0;
      const auto r = std::from_chars(n.data(), n.data() + n.size(), v);
      if (t.back() != ']' || n.empty() || r.ec != std::errc() || r.ptr != n.data() + n.size() || v < 1 ||
          v > INT32_MAX) {
        fault(token + ": a record number is [1] or more");
        return false;
      }
      row = int(v);
    }
    last_row[name] = row;
    return true;
  }

  // The FIELD=VALUE pairs of a line from `at` on; false (with the fault,
  // `what` naming the line) when the line is not made of them.
  bool pairs(const std::string& what, const std::string& text, size_t at,
             std::vector<std::pair<std::string, std::string>>& out) {
    for (skip_blanks(text, at); at < text.size(); skip_blanks(text, at)) {
      const size_t eq = text.find('=', at);
      const size_t blank = text.find(' ', at);
      if (eq == std::string::npos || (blank != std::string::npos && blank < eq)) {
        const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        fault(what + ": '" + word + "' is not FIELD=VALUE");
        return false;
      }
      const std::string field = text.substr(at, eq - at);
      at = eq + 1;
      std::string v, err;
      if (!take_value(text, at, true, v, err)) {
        fault(what + " " + field + ": " + err);
        return false;
      }
      out.emplace_back(field, v);
    }
    return true;
  }

  const TableDef* table(const std::string& name) const {
    if (!def) return nullptr;
    for (const TableDef& t : def->tables)
      if (name == t.name) return &t;
    return nullptr;
  }

  // A record of a table with named columns, appended to the table's
  // records when the line has no fault.
  void table_record(const TableDef& t, const std::string& token, const std::string& text, size_t at) {
    seen_tables.insert(&t);
    const std::string what = t.name;
    if (token != t.name) {
      fault(token + ": a table's records are filed in the order of their lines (no [N] or /S)");
      return;
    }
    shtdbmgr::DbState* db = nullptr;
    for (auto& d : s.dbs)
      if (d.layout.label == t.label) db = &d;
    if (!db || db->layout.record_length != t.length) {
      fault(what + ": the form " + qor::cp932_to_utf8(s.form) + " has no table of label " + std::to_string(t.label) +
            " with records of " + std::to_string(t.length) + " bytes (the form file settings/shtdbmgr.ini lays out " +
            "its tables)");
      return;
    }
    const size_t before = errors.size();
    std::vector<std::pair<std::string, std::string>> values;
    if (!pairs(what, text, at, values)) return;
    std::string rec(size_t(t.length), '\0');
    std::set<const ColumnDef*> given;
    for (const auto& [column, v] : values) {
      const ColumnDef* c = nullptr;
      for (const ColumnDef& k : t.columns)
        if (column == k.name) c = &k;
      if (!c) {
        std::string names;
        for (const ColumnDef& k : t.columns) names += std::string(names.empty() ? "" : " ") + k.name;
        fault(what + " has no column " + column + " (its columns: " + names + ")");
        continue;
      }
      if (!given.insert(c).second) {
        fault(what + ": column " + column + " is given twice");
        continue;
      }
      std::string d, err;
      if (!column_bytes(*c, v, d, err)) {
        fault(what + " " + column + ": " + err);
        continue;
      }
      rec.replace(size_t(c->offset), d.size(), d);
    }
    // A line of no column is a blank record (the programs write them, a
    // traverse's header records past the first page).
    for (const ColumnDef& c : t.columns)
      if (c.required && !values.empty() && !given.count(&c))
        fault(what + ": column " + c.name + " is missing (required)");
    if (errors.size() == before) db->records.push_back(std::move(rec));
  }

  void group_line(const GroupDef& g, int row, int status, const std::string& text, size_t at) {
    seen.insert(&g);
    if (!g.rows && row != 1) {
      fault(std::string(g.name) + " has one record only" +
            (last_row[g.name] == row && row == 2 ? " (it is given twice)" : ""));
      return;
    }
    if (g.fields.size() == 1) {
      std::string v, err;
      skip_blanks(text, at);
      if (!take_value(text, at, false, v, err)) return fault(std::string(g.name) + ": " + err);
      const FieldDef& f = g.fields[0];
      if (v.empty() && f.kind != ValueKind::Text && (f.kind != ValueKind::Entity || at == 0 || text[at - 1] != '"'))
        return fault(std::string(g.name) + ": the value is missing");
      std::string d;
      if (!file_value(f.kind, f.size, v, d, err)) return fault(std::string(g.name) + ": " + err);
      put(f.item, row, uint8_t(status), d, g.name);
      return;
    }
    std::vector<std::pair<std::string, std::string>> values;
    if (!pairs(g.name, text, at, values)) return;
    std::set<const FieldDef*> given;
    for (const auto& [field, v] : values) {
      const FieldDef* f = nullptr;
      for (const FieldDef& c : g.fields)
        if (field == c.name) f = &c;
      if (!f) {
        std::string names;
        for (const FieldDef& c : g.fields) names += std::string(names.empty() ? "" : " ") + c.name;
        fault(std::string(g.name) + " has no field " + field + " (its fields: " + names + ")");
        continue;
      }
      if (!given.insert(f).second) {
        fault(std::string(g.name) + ": field " + field + " is given twice");
        continue;
      }
      std::string d, err;
      if (!file_value(f->kind, f->size, v, d, err)) {
        fault(std::string(g.name) + " " + field + ": " + err);
        continue;
      }
      put(f->item, row, uint8_t(status), d, std::string(g.name) + " " + field);
    }
    for (const FieldDef& f : g.fields)
      if (f.required && !given.count(&f)) fault(std::string(g.name) + ": field " + f.name + " is missing (required)");
  }

  void item_line(int item, int row, int status, const std::string& text, size_t at, const std::string& name) {
    skip_blanks(text, at);
    const size_t blank = text.find(' ', at);
    const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    ValueKind kind;
    int size = 0;
    if (!kind_of_word(word, kind, size)) {
      fault(name + ": '" + word + "' is not a value kind (byte short int real textN lineN hex)");
      return;
    }
    at = blank == std::string::npos ? text.size() : blank;
    skip_blanks(text, at);
    std::string v, err, d;
    std::string rest;  // a list line's bytes past its text
    if (kind == ValueKind::Line && at < text.size() && text[at] == '"') {
      if (!take_value(text, at, true, v, err)) return fault(name + ": " + err);
      skip_blanks(text, at);
      if (at < text.size()) {
        if (text[at] != '+' || at + 1 >= text.size() || text[at + 1] != '"')
          return fault(name + ": after a line's text only +\"WHAT FOLLOWS IT\"");
        ++at;
        if (!take_value(text, at, true, rest, err)) return fault(name + ": " + err);
        skip_blanks(text, at);
        if (at < text.size()) return fault(name + ": the line goes on after its value");
      }
    } else if (!take_value(text, at, false, v, err)) {
      return fault(name + ": " + err);
    }
    if (!file_value(kind, size, v, d, err)) return fault(name + ": " + err);
    if (!rest.empty()) {
      std::string r;
      if (!text_bytes(rest, r, err)) return fault(name + ": " + err);
      const size_t n = uint8_t(d[0]);
      if (1 + n + r.size() > d.size()) return fault(name + ": the text and what follows it are more than " + std::to_string(size) + " bytes");
      d.replace(1 + n, r.size(), r);
    }
    put(item, row, uint8_t(status), d, name);
  }

  void table_line(int label, const std::string& text, size_t at) {
    shtdbmgr::DbState* db = nullptr;
    for (auto& d : s.dbs)
      if (d.layout.label == label) db = &d;
    if (!db) {
      fault("the form " + qor::cp932_to_utf8(s.form) + " has no table of label " + std::to_string(label));
      return;
    }
    std::string v, err, d;
    skip_blanks(text, at);
    if (!take_value(text, at, false, v, err) || !file_value(ValueKind::Hex, 0, v, d, err)) {
      // Hex values of a table are not held to the item's 201 bytes.
      if (err.find("more than a record holds") == std::string::npos) return fault("table" + std::to_string(label) + ": " + err);
      d.clear();
      for (size_t i = 0; i + 1 < v.size(); i += 2) d += char(std::stoi(v.substr(i, 2), nullptr, 16));
    }
    if (d.size() != size_t(db->layout.record_length)) {
      fault("table" + std::to_string(label) + ": a record is " + std::to_string(db->layout.record_length) +
            " bytes, this one " + std::to_string(d.size()));
      return;
    }
    db->records.push_back(d);
  }

  void layout_line(const std::string& text, size_t at) {
    skip_blanks(text, at);
    const size_t blank = text.find(' ', at);
    const std::string what = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    if (what.rfind("items=", 0) == 0) return;  // taken before the other lines
    int item = 0;
    if (what.rfind("item", 0) != 0 || (item = std::atoi(what.c_str() + 4)) < 1 || size_t(item) > s.items.size()) {
      fault("layout: '" + what + "' is not an item of the sheet");
      return;
    }
    auto& it = s.items[size_t(item - 1)];
    at = blank == std::string::npos ? text.size() : blank;
    for (skip_blanks(text, at); at < text.size(); skip_blanks(text, at)) {
      size_t end = text.find(' ', at);
      const std::string pair = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? text.size() : end;
      const size_t eq = pair.find('=');
      std::string d, err;
      const std::string key = pair.substr(0, eq), v = eq == std::string::npos ? "" : pair.substr(eq + 1);
      int16_t* slot = key == "perpage" ? &it.per_page : key == "format" ? &it.format : key == "kind7" ? &it.kind7 : nullptr;
      if (!slot) {
        fault("layout: '" + pair + "' is not perpage=, format= or kind7=");
        continue;
      }
      if (!integer<int16_t>(v, key == "perpage" ? 1 : INT16_MIN, INT16_MAX, d, err)) {
        fault("layout " + key + ": " + err);
        continue;
      }
      *slot = get<int16_t>(d);
    }
  }
};


}  // namespace

bool read_sheet_text(std::string_view text, const std::string& form, Sheet& sheet, std::vector<std::string>& errors) {
  errors.clear();
  const shtdbmgr::Form layout = shtdbmgr::form_of(form);
  sheet = shtdbmgr::new_sheet(layout);
  Reader r{sheet, form_def(form), errors};
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const auto lines = qor::split_lines(text);
  // The item count first: the other lines may name items past the form's.
  for (const std::string& l : lines) {
    ++r.line;
    const std::string t(qor::trim(l));
    if (t.rfind("layout items=", 0) != 0) continue;
    std::string d, err;
    if (!integer<int16_t>(t.substr(13), 1, shtdbmgr::kMaxItems, d, err)) {
      r.fault("layout items: " + err);
      continue;
    }
    const size_t n = size_t(get<int16_t>(d));
    const size_t had = sheet.items.size();
    sheet.items.resize(n);
    for (size_t i = had; i < n; ++i) sheet.items[i].per_page = shtdbmgr::kDefaultPerPage;
  }
  r.line = 0;
  for (const std::string& l : lines) {
    ++r.line;
    const std::string_view v = qor::trim(l);
    if (v.empty() || v.front() == '#') continue;
    const std::string t(v);
    const size_t blank = t.find_first_of(" \t");
    const std::string token = t.substr(0, blank);
    const size_t at = blank == std::string::npos ? t.size() : blank;
    if (token == "form") {
      std::string name(qor::trim(std::string_view(t).substr(at))), cp;
      if (!qor::utf8_to_cp932(name, cp) || qor::upper_sjis(qor::trim(cp)) != qor::upper_sjis(qor::trim(form)))
        r.fault("the text is for the form " + name + ", not " + qor::cp932_to_utf8(form));
      continue;
    }
    if (token == "layout") {
      r.layout_line(t, at);
      continue;
    }
    std::string name;
    int row = 0, status = 2;
    if (!r.head(token, name, row, status)) continue;
    if (const GroupDef* g = r.group(name)) {
      r.group_line(*g, row, status, t, at);
    } else if (const TableDef* tab = r.table(name)) {
      r.table_record(*tab, token, t, at);
    } else if (name.size() > 4 && name.rfind("item", 0) == 0 &&
               name.find_first_not_of("0123456789", 4) == std::string::npos && name.size() <= 8) {
      r.item_line(std::stoi(name.substr(4)), row, status, t, at, name);
    } else if (name.size() > 5 && name.rfind("table", 0) == 0 &&
               name.find_first_not_of("0123456789", 5) == std::string::npos && name.size() <= 10) {
      r.table_line(std::stoi(name.substr(5)), t, at);
    } else if (r.def) {
      std::string names;
      for (const GroupDef& g : r.def->groups) names += std::string(names.empty() ? "" : " ") + g.name;
      for (const TableDef& tab : r.def->tables) names += std::string(names.empty() ? "" : " ") + tab.name;
      r.fault("the form " + qor::cp932_to_utf8(form) + " has no field " + name + " (its fields: " + names +
              "; any item: itemN KIND VALUE)");
    } else {
      r.fault("the form " + qor::cp932_to_utf8(form) + " has no field " + name +
              " (a form without field names takes itemN KIND VALUE and tableL HEX)");
    }
  }
  if (r.def)
    for (const GroupDef& g : r.def->groups)
      if (g.required && !r.seen.count(&g))
        errors.push_back("line " + std::to_string(lines.size()) + " (the end): no " + g.name + " line (required: " +
                         g.meaning + ")");
  if (r.def)
    for (const TableDef& tab : r.def->tables) {
      if (!tab.required || r.seen_tables.count(&tab)) continue;
      // A record given as bytes counts as well.
      bool any = false;
      for (const auto& db : sheet.dbs) any = any || (db.layout.label == tab.label && !db.records.empty());
      if (!any)
        errors.push_back("line " + std::to_string(lines.size()) + " (the end): no " + tab.name + " line (required: " +
                         tab.meaning + ")");
    }
  return errors.empty();
}

std::string sheet_template(const std::string& form) {
  const std::string name = qor::cp932_to_utf8(std::string(qor::trim(form)));
  const shtdbmgr::Form layout = shtdbmgr::form_of(form);
  std::string out = "# The sheet form " + name;
  const FormDef* def = form_def(form);
  out += def ? ", read by " + std::string(def->readers) + ".\n" : ".\n";
  out +=
      "# One record a line: NAME VALUE, or NAME FIELD=VALUE ... for the fields of one row;\n"
      "# NAME[N] for record N; a value with blanks in double quotes. Lines starting with #\n"
      "# are comments. File it: qorhost --workspace W sheet-file " + name + (def && def->table ? " FILE\n" : " NUMBER FILE\n");
  if (def) {
    for (const std::string& l : qor::split_lines(def->notes)) out += "# " + l + "\n";
  }
  out += "form " + name + "\n";
  auto kind_word = [](const FieldDef& f) -> std::string {
    switch (f.kind) {
      case ValueKind::Byte: return "BYTE";
      case ValueKind::SByte: return "INTEGER";
      case ValueKind::Short: return "INTEGER";
      case ValueKind::Int: return "INTEGER";
      case ValueKind::Real: return "REAL";
      case ValueKind::Text:
      case ValueKind::Line: return "TEXT";
      case ValueKind::Entity: return "NUMBER#NAME";
      case ValueKind::Hex: return "HEX";
    }
    return "";
  };
  if (def) {
    for (const GroupDef& g : def->groups) {
      std::string line = "# " + std::string(g.name);
      if (g.fields.size() == 1) {
        line += " " + kind_word(g.fields[0]);
      } else {
        for (const FieldDef& f : g.fields) line += " " + std::string(f.name) + "=" + kind_word(f);
      }
      auto item = [&](const FieldDef& f) { return def->table ? std::string() : "item " + std::to_string(f.item) + ", "; };
      out += line + "\n#     " + g.meaning + (g.rows ? ", one line each" : "") + (g.required ? " (required)" : "");
      if (g.fields.size() == 1) out += "; " + item(g.fields[0]) + g.fields[0].meaning;
      out += "\n";
      if (g.fields.size() > 1)
        for (const FieldDef& f : g.fields)
          out += "#       " + std::string(f.name) + ": " + item(f) + f.meaning + (f.required ? " (required)" : "") + "\n";
    }
  }
  if (def)
    for (const TableDef& t : def->tables) {
      out += "# " + std::string(t.name) + " COLUMN=VALUE ...\n#     " + t.meaning + ", one line a record of table " +
             std::to_string(t.label) + " (" + std::to_string(t.length) + " bytes), in order" +
             (t.required ? " (required)" : "") + "; a column left out is zero\n";
      for (const ColumnDef& c : t.columns)
        out += "#       " + std::string(c.name) + "=" + kind_word(FieldDef{c.name, 0, c.kind, c.size, false, ""}) +
               (c.kind == ValueKind::Text || c.kind == ValueKind::Hex ? std::to_string(c.size) : "") + ": " + c.meaning +
               (c.required ? " (required)" : "") + "\n";
    }
  if (def && def->table) return out;
  out += "# Any item of the " + std::to_string(layout.items) +
         ": itemN KIND VALUE, KIND one of byte short int real textN lineN (N bytes) hex\n";
  for (const auto& db : layout.dbs) {
    const TableDef* t = table_def(def, db);
    out += "# table" + std::to_string(db.label) + " HEX: a record of its table, " + std::to_string(db.record_length) +
           " bytes, as bytes" + (t ? std::string(" (or by its columns, a ") + t->name + " line)" : std::string()) + "\n";
  }
  if (def)
    for (const TableDef& t : def->tables) {
      bool laid_out = false;
      for (const auto& db : layout.dbs) laid_out = laid_out || table_def(def, db) == &t;
      if (!laid_out)
        out += "# (the form file settings/shtdbmgr.ini lays out no table " + std::to_string(t.label) + " of " +
               std::to_string(t.length) + " bytes for " + name + ": its " + t.name + " lines are refused)\n";
    }
  return out;
}

}  // namespace qorhost
