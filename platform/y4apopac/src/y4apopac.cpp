// Work-package access over the operation-record server stand-in's state.
#include "y4apopac/y4apopac.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "oplogsrv/oplogsrv.h"
#include "qcore/text.h"

namespace {

struct Packages {
  std::vector<std::vector<oplogsrv::WorkEntry>> indexes;
  int32_t current = 0;
};

std::optional<Packages> snapshot;                        // between INIT and FINISH
std::optional<std::map<int32_t, std::string>> commands;  // between OPEN and CLOSE

Packages read_packages() {
  oplogsrv::State s = oplogsrv::load();
  return {std::move(s.work_indexes), s.current_index};
}

Packages packages() { return snapshot ? *snapshot : read_packages(); }

const oplogsrv::WorkEntry* entry(const Packages& p, int32_t index, int32_t position) {
  if (index < 1 || size_t(index) > p.indexes.size()) return nullptr;
  const auto& v = p.indexes[size_t(index - 1)];
  if (position < 1 || size_t(position) > v.size()) return nullptr;
  return &v[size_t(position - 1)];
}

// A decimal number with optional blanks around it and an optional sign.
std::optional<int32_t> number_of(const std::string& text) {
  size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string::npos) return std::nullopt;
  std::string t = text.substr(a, b - a + 1);
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size() || t.size() - i > 9) return std::nullopt;
  int32_t v = 0;
  for (size_t k = i; k < t.size(); ++k) {
    if (t[k] < '0' || t[k] > '9') return std::nullopt;
    v = v * 10 + (t[k] - '0');
  }
  return t[0] == '-' ? -v : v;
}

}  // namespace

extern "C" {

void AP_OPRC_INIT(uint8_t*) { snapshot = read_packages(); }
void AP_OPRC_FINISH(uint8_t*) { snapshot.reset(); }

int32_t OP_GET_CUR_INDEX(void) { return packages().current; }
int32_t OP_GET_INDEX_MAX(void) { return int32_t(packages().indexes.size()); }

int32_t OP_GET_IDXDAT_MAX(int32_t index) {
  Packages p = packages();
  if (index < 1 || size_t(index) > p.indexes.size()) return 0;
  return int32_t(p.indexes[size_t(index - 1)].size());
}

void OP_GET_OPRC_INF(int32_t index, int32_t position, int32_t* id, int32_t* work_number,
                     int32_t* flag) {
  Packages p = packages();
  const oplogsrv::WorkEntry* e = entry(p, index, position);
  *id = e ? e->operation_id : -1;
  *work_number = e ? e->work_number : -1;
  *flag = e ? 0 : 1;
}

int32_t OP_GET_OPID(int32_t index, int32_t position) {
  Packages p = packages();
  const oplogsrv::WorkEntry* e = entry(p, index, position);
  return e ? e->operation_id : -1;
}

int32_t OP_GET_WKNO(int32_t index, int32_t position) {
  Packages p = packages();
  const oplogsrv::WorkEntry* e = entry(p, index, position);
  return e ? e->work_number : -1;
}

bool OP_SCH_WKNO(int32_t work_number, int32_t* index, int32_t* position) {
  Packages p = packages();
  for (size_t i = 0; i < p.indexes.size(); ++i)
    for (size_t k = 0; k < p.indexes[i].size(); ++k)
      if (p.indexes[i][k].work_number == work_number) {
        *index = int32_t(i + 1);
        *position = int32_t(k + 1);
        return true;
      }
  *index = *position = 0;
  return false;
}

void CMD_DATA_FILE_OPEN(void) { commands = oplogsrv::load().commands; }
void CMD_DATA_FILE_CLOSE(void) { commands.reset(); }

void GET_NAME_TO_CMD(const uint8_t* number_text, uint8_t* name, bool* found) {
  *found = false;
  qor::pstr_set(name, "", 80);
  const std::map<int32_t, std::string> names =
      commands ? *commands : oplogsrv::load().commands;
  std::optional<int32_t> n = number_of(std::string(qor::pstr_view(number_text)));
  if (!n) return;
  auto it = names.find(*n);
  if (it == names.end()) return;
  qor::pstr_set(name, it->second.substr(0, qor::safe_cut(it->second, 80)), 80);
  *found = true;
}

}  // extern "C"
