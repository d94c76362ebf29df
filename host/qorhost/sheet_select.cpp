// The input sheets of a sheet and list program picked as the CAD host
// picks them (sheet_select.h).
#include "sheet_select.h"

#include <cstring>
#include <memory>

#include "oplogsrv/oplogsrv.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "shtdbmgr/shtdbmgr.h"
#include "task_params.h"
#include "y4edbdll/entity_store.h"
#include "y4edbdll/records.h"

namespace qorhost {

namespace {

// Both sides of the form comparison go through this, so blanks around a form's name and its letter
// case do not make two forms differ.
std::string form_key(std::string_view cp932) { return qor::upper_sjis(qor::trim(cp932)); }

// The route's entity name of a route sheet: header record 1 (label 1),
// the name after the 17 bytes of its display text. Empty when none.
std::string route_name(const shtdbmgr::Sheet& s) {
  for (const auto& db : s.dbs) {
    if (db.layout.label != 1 || db.records.empty()) continue;
    const std::string& h = db.records.front();
    // The name's length byte is at offset 17 and its 40 bytes at 18 to 57, so a record under 58
    // bytes cannot hold the field.
    if (h.size() < 58) return {};
    const size_t n = uint8_t(h[17]);
    // A length over 40 gives an empty name too, which select_input_sheets refuses as a sheet
    // without a route.
    return n <= 40 ? h.substr(18, n) : std::string();
  }
  return {};
}

// The route element of that name in the store, made when there is none.
int32_t route_element(qor::edb::EntityStore& store, const std::string& name, EREC& rec) {
  const qor::edb::NameKey key = qor::edb::parse_name(name);
  // Other entities may carry the same name, so the walk goes on from each id found until one has
  // JK 105; id 0 ends it.
  for (int32_t id = store.next_by_name(41, key, 0); id != 0; id = store.next_by_name(41, key, id))
    if (store.entity(id, rec) && rec.JK == 105) return id;
  std::memset(&rec, 0, sizeof rec);
  rec.JK = 105;
  rec.FK = 41;
  // No operation record exists yet; select_input_sheets puts its id here once add_record has given
  // it.
  rec.OPRC_ID = -1;
  qor::edb::pstr_put(rec.ENM, 40, name);
  return store.put_entity(0, rec);
}

}  // namespace

bool select_input_sheets(const std::string& program, const std::vector<int32_t>& numbers, std::string& err) {
  std::string form;
  bool route = false;
  const int16_t number = input_sheet_program(program, form, route);
  if (number == 0) {
    err = "--input-sheets: " + bare_name(program) +
          " reads no input sheets picked so (the radial traverse, the traverse books, the field books and the "
          "cadastral lists do)";
    return false;
  }
  // This first pass only loads and checks, so a bad sheet late in the list stops the call before
  // anything is written. `names` gets one entry a sheet, empty without routes, so that names[i]
  // belongs to numbers[i].
  std::vector<std::string> names;
  for (int32_t n : numbers) {
    const auto s = shtdbmgr::load_sheet(n);
    if (!s) {
      err = "--input-sheets: there is no stored sheet " + std::to_string(n) + " (qorhost sheet-file " + form + " " +
            std::to_string(n) + " FILE files it)";
      return false;
    }
    if (form_key(s->form) != form_key(form)) {
      err = "--input-sheets: sheet " + std::to_string(n) + " is on the form " + qor::cp932_to_utf8(std::string(qor::trim(s->form))) +
            "; " + bare_name(program) + " reads sheets of the form " + form;
      return false;
    }
    names.push_back(route ? route_name(*s) : std::string());
    if (route && names.back().empty()) {
      err = "--input-sheets: sheet " + std::to_string(n) + " names no route (its head line's route=NUMBER#NAME)";
      return false;
    }
  }
  std::shared_ptr<qor::edb::EntityStore> store;
  if (route) {
    store = qor::edb::EntityStore::open(qor::edb::EntityStore::default_dir());
    if (!store) {
      err = "--input-sheets: cannot open the drawing's entity store for the routes";
      return false;
    }
  }
  std::vector<std::string> items;
  for (size_t i = 0; i < numbers.size(); ++i) {
    EREC rec{};
    const int32_t eid = route ? route_element(*store, names[i], rec) : 0;
    if (route && eid == 0) {
      err = "--input-sheets: cannot write the route element of sheet " + std::to_string(numbers[i]);
      return false;
    }
    // The number goes to bytes 1-2, the element id (0 without a route) to 3-6 and the sheet's
    // number to 7-10; the other bytes stay zero.
    std::string operation(42, '\0');
    qor::st_i16(reinterpret_cast<uint8_t*>(operation.data()) + 1, number);
    qor::st_i32(reinterpret_cast<uint8_t*>(operation.data()) + 3, eid);
    qor::st_i32(reinterpret_cast<uint8_t*>(operation.data()) + 7, numbers[i]);
    const int32_t id = oplogsrv::add_record(operation);
    // Element and operation name each other: the operation needs the element's id first, and its
    // own id is known only after add_record, so the element is written a second time.
    if (route) {
      rec.OPRC_ID = id;
      store->put_entity(eid, rec);
    }
    // The selection item names the operation record, not the sheet: number at 1-2, operation id at
    // 3-6.
    std::string item(32, '\0');
    qor::st_i16(reinterpret_cast<uint8_t*>(item.data()) + 1, number);
    qor::st_i32(reinterpret_cast<uint8_t*>(item.data()) + 3, id);
    items.push_back(item);
  }
  // The buffer is set in one call after the loop, so an error return above leaves the former
  // selection in place.
  oplogsrv::set_selection(7, items);
  return true;
}

}  // namespace qorhost
