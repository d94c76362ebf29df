// Form layouts of the sheet-database manager: the form file of the
// workspace (settings/shtdbmgr.ini), one section per form.
//
//   [form.OUTLIST]
//   items=3             items 1 to 3 (1 to 999)
//   perpage=50          records per page of every item (1 to 32767)
//   perpage.2=20        of one item
//   dbs=1               number of sheet-data databases
//   db.1.label=1        label of database 1
//   db.1.length=213     its record length (1 to 4096)
//   db.1.fields=2       its field count, then each field-map text
//   db.1.field.1=NAME 1 20
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "shtdbmgr/shtdbmgr.h"

namespace shtdbmgr {

namespace {

namespace ini = qor::ini;

std::string section(std::string_view name) {
  return "form." + qor::upper_sjis(qor::trim(name));
}

int clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace

Form default_form(std::string_view name) {
  Form f;
  f.name = std::string(qor::trim(name));
  f.items = kDefaultItems;
  f.per_page.assign(size_t(kDefaultItems), kDefaultPerPage);
  return f;
}

std::filesystem::path forms_file() { return qor::Workspace::settings_dir() / "shtdbmgr.ini"; }

Form form_of(std::string_view name) {
  const auto file = forms_file();
  const std::string sec = section(name);
  const int items = ini::get_int(file, sec, "items", 0);
  if (items <= 0) return default_form(name);
  Form f;
  f.name = std::string(qor::trim(name));
  f.items = clamp(items, 1, kMaxItems);
  const int all = clamp(ini::get_int(file, sec, "perpage", kDefaultPerPage), 1, 32767);
  for (int i = 1; i <= f.items; ++i)
    f.per_page.push_back(
        int16_t(clamp(ini::get_int(file, sec, "perpage." + std::to_string(i), all), 1, 32767)));
  const int dbs = clamp(ini::get_int(file, sec, "dbs", 0), 0, 99);
  for (int d = 1; d <= dbs; ++d) {
    const std::string k = "db." + std::to_string(d) + ".";
    DbLayout db;
    db.label = int16_t(ini::get_int(file, sec, k + "label", d));
    db.record_length = int16_t(clamp(ini::get_int(file, sec, k + "length", 0), 1, 4096));
    const int fields = clamp(ini::get_int(file, sec, k + "fields", 0), 0, 99);
    for (int j = 1; j <= fields; ++j) {
      std::string t = ini::get_or(file, sec, k + "field." + std::to_string(j), "");
      t.resize(qor::safe_cut(t, 80));
      db.fields.push_back(t);
    }
    f.dbs.push_back(db);
  }
  return f;
}

bool put_form(const Form& form) {
  // The old layout goes whole; the new one is written in one replacement.
  std::vector<std::pair<std::string, std::string>> keys;
  auto put = [&](const std::string& key, const std::string& value) { keys.emplace_back(key, value); };
  put("items", std::to_string(form.items));
  for (size_t i = 0; i < form.per_page.size(); ++i)
    put("perpage." + std::to_string(i + 1), std::to_string(form.per_page[i]));
  put("dbs", std::to_string(form.dbs.size()));
  for (size_t d = 0; d < form.dbs.size(); ++d) {
    const std::string k = "db." + std::to_string(d + 1) + ".";
    const DbLayout& db = form.dbs[d];
    put(k + "label", std::to_string(db.label));
    put(k + "length", std::to_string(db.record_length));
    put(k + "fields", std::to_string(db.fields.size()));
    for (size_t j = 0; j < db.fields.size(); ++j)
      put(k + "field." + std::to_string(j + 1), db.fields[j]);
  }
  return qor::ini::write_section(forms_file(), section(form.name).c_str(), keys);
}

Sheet new_sheet(const Form& form) {
  Sheet s;
  s.form = form.name;
  s.items.resize(size_t(form.items));
  for (int i = 0; i < form.items; ++i)
    s.items[size_t(i)].per_page =
        size_t(i) < form.per_page.size() ? form.per_page[size_t(i)] : kDefaultPerPage;
  for (const DbLayout& db : form.dbs) s.dbs.push_back(DbState{db, {}});
  return s;
}

}  // namespace shtdbmgr
