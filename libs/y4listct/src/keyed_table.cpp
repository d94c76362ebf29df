// Keyed table access over the relational table library.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/obs_tables.h"
#include "y4listct/form.h"
#include "keyed_module.h"
#include "y4listct/keyed.h"
#include "y4nubexd/y4nubexd.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

RDB_FIELD_DEF field(const std::string& name, char type, int32_t width, int32_t decimals) {
  RDB_FIELD_DEF f{};
  qor::pstr_set(f.name, name, 10);
  f.type = type;
  f.width = uint8_t(std::clamp(width, 0, 255));
  f.decimals = uint8_t(std::clamp(decimals, 0, 255));
  return f;
}

std::vector<RDB_FIELD_DEF> field_list(const FORM_TABLE* form) {
  std::vector<RDB_FIELD_DEF> fields{field("SEQ_NO", 'N', 9, 0)};
  uint8_t title[81];
  for (int32_t i = 1; i <= std::min<int32_t>(FORM_MAX_GET_JITU(form), kFormItems); ++i) {
    char type = ' ';
    int32_t width = 0, decimals = 0;
    FORM_GET_FOR_DB(form, i, title, &type, &width, &decimals);
    fields.push_back(field(std::to_string(i), type, width, decimals));
  }
  return fields;
}

bool same_fields(RDB_TABLE_BLOCK* block, const std::vector<RDB_FIELD_DEF>& want) {
  RDB_FIELD_DEF have[kRdbMaxFields];
  int32_t count = 0, length = 0, st = -1;
  RDB_FIELD_REP(block, &count, have, &length, &st);
  if (st != RDB_OK || count != int32_t(want.size())) return false;
  for (size_t i = 0; i < want.size(); ++i) {
    if (qor::pstr_view(have[i].name) != qor::pstr_view(want[i].name) ||
        have[i].type != want[i].type || have[i].width != want[i].width ||
        have[i].decimals != want[i].decimals)
      return false;
  }
  return true;
}

// The key's digits right-aligned in the width of the order's key (5 for
// items of up to 5 digits); longer keys as they are.
std::string key_text(const RDB_TABLE_BLOCK& main, int32_t key) {
  std::string digits = std::to_string(key);
  const size_t width = std::max<size_t>(5, main.bytes[kRdbKeyWidthAt]);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

struct Record {
  uint8_t bytes[kRdbRecordBytes];
  Record() { std::memset(bytes, ' ', sizeof bytes); }
};

// One item's value between its slot and its field (by the item's kind and
// the field's decimals).
void put_item(RDB_TABLE_BLOCK* block, Record& rec, const FORM_TABLE* form, int32_t i,
              const uint8_t* slot) {
  const char kind = form->items[i - 1].kind;
  uint8_t title[81];
  char type = ' ';
  int32_t fw = 0, fd = 0;
  FORM_GET_FOR_DB(form, i, title, &type, &fw, &fd);
  int32_t st = 0;
  if (kind == 'C') {
    uint8_t text[81];
    qor::pstr_set(text, std::string_view(reinterpret_cast<const char*>(slot), kItemSlot), 80);
    RDB_FIELD_PUT(block, rec.bytes, i + 1, text, &st);
  } else if (kind == 'R') {
    double v = qor::ld_f64(slot);
    RDB_FIELD_PUT(block, rec.bytes, i + 1, &v, &st);
  } else if (fd > 0) {  // a number item whose field has decimals
    double v = qor::ld_i32(slot);
    RDB_FIELD_PUT(block, rec.bytes, i + 1, &v, &st);
  } else {
    int32_t v = qor::ld_i32(slot);
    RDB_FIELD_PUT(block, rec.bytes, i + 1, &v, &st);
  }
}

void get_item(RDB_TABLE_BLOCK* block, const Record& rec, const FORM_TABLE* form, int32_t i,
              uint8_t* slot) {
  uint8_t title[81];
  char type = ' ';
  int32_t fw = 0, fd = 0;
  FORM_GET_FOR_DB(form, i, title, &type, &fw, &fd);
  const char kind = form->items[i - 1].kind;
  int32_t st = 0;
  if (kind == 'C') {
    uint8_t text[81] = {};
    RDB_FIELD_GET(block, rec.bytes, i + 1, text, &st);
    std::memset(slot, ' ', kItemSlot);
    const std::string_view t = qor::pstr_view(text);
    std::memcpy(slot, t.data(), std::min<size_t>(t.size(), kItemSlot));
  } else if (kind == 'R') {
    double v = 0;
    RDB_FIELD_GET(block, rec.bytes, i + 1, &v, &st);
    qor::st_f64(slot, v);
  } else if (fd > 0) {
    double v = 0;
    RDB_FIELD_GET(block, rec.bytes, i + 1, &v, &st);
    qor::st_i32(slot, int32_t(std::clamp(v, -2147483648.0, 2147483647.0)));
  } else {
    int32_t v = 0;
    RDB_FIELD_GET(block, rec.bytes, i + 1, &v, &st);
    qor::st_i32(slot, v);
  }
}

void put_all(RDB_TABLE_BLOCK* block, Record& rec, const FORM_TABLE* form,
             const ITEM_VALUES* values) {
  for (int32_t i = 1; i <= std::min<int32_t>(FORM_MAX_GET_JITU(form), kFormItems); ++i)
    put_item(block, rec, form, i, values->slots[i - 1]);
}

void get_all(RDB_TABLE_BLOCK* block, const Record& rec, const FORM_TABLE* form,
             ITEM_VALUES* values) {
  for (int32_t i = 1; i <= std::min<int32_t>(FORM_MAX_GET_JITU(form), kFormItems); ++i)
    get_item(block, rec, form, i, values->slots[i - 1]);
}

int32_t seek(RDB_TABLE_BLOCK* table, int32_t key) {
  int32_t st = -1;
  RDB_SEK(table, qor::PStr(key_text(*table, key)).raw(), &st);
  return st;
}

int32_t seek(RDB_ACS_BLOCK* block, int32_t key) { return seek(&block->main_block, key); }

}  // namespace

extern "C" {

int32_t RDB_ACS_STT(RDB_ACS_BLOCK* block, const FORM_TABLE* form) {
  const std::vector<RDB_FIELD_DEF> fields = field_list(form);
  block->max_seq = 0;
  FORM_FILE_NAME_GET(form, block->file_name);
  uint8_t full[81] = {};
  GET_FULLNAME(block->file_name, full);
  const qor::HostPath host = qor::host_path(qor::pstr_view(full));
  if (!host.ok()) return RDB_BAD_ARG;
  std::error_code ec;
  const bool exists = fs::exists(host.path, ec);
  RDB_ACCESS_START(&block->main_block);
  int32_t st = -1;
  if (!exists) {
    RDB_FULLNAME_GEN(int32_t(fields.size()), fields.data(), full, &st);
    if (st != RDB_OK) {
      RDB_ACCESS_END(&block->main_block);
      return st;
    }
  }
  RDB_FULLNAME_OPN(&block->main_block, full, &st);
  if (st != RDB_OK) {
    RDB_ACCESS_END(&block->main_block);
    return st;
  }
  if (!same_fields(&block->main_block, fields)) {
    RDB_CLS(&block->main_block, &st);
    RDB_ACCESS_END(&block->main_block);
    return LISTCT_OTHER_FIELDS;
  }
  block->read_block = block->main_block;
  RDB_SON(&block->read_block, qor::PStr("01").raw(), &st);
  RDB_SON(&block->main_block, qor::PStr("02").raw(), &st);
  RDB_TOP(&block->read_block, &st);
  while (st == RDB_OK) {
    Record rec;
    int32_t got = -1;
    RDB_GET(&block->read_block, rec.bytes, &got);
    if (got == RDB_OK) {
      int32_t seq = 0;
      RDB_FIELD_GET(&block->read_block, rec.bytes, 1, &seq, &got);
      // By value: the block is packed, its field may be misaligned.
      if (seq > block->max_seq) block->max_seq = seq;
    }
    RDB_SKP(&block->read_block, &st);
  }
  return RDB_OK;
}

int32_t RDB_ACS_MAX(const RDB_ACS_BLOCK* block) { return block->max_seq; }

void RDB_ACS_END(RDB_ACS_BLOCK* block) {
  int32_t st = 0;
  block->max_seq = 0;
  RDB_SOF(&block->read_block, &st);
  RDB_SOF(&block->main_block, &st);
  RDB_CLS(&block->main_block, &st);
  RDB_ACCESS_END(&block->main_block);
}

int32_t RDB_ACS_DEF(RDB_ACS_BLOCK* block, const FORM_TABLE* form, int32_t key,
                    const ITEM_VALUES* values, bool* added) {
  *added = false;
  const int32_t found = seek(block, key);
  Record rec;
  int32_t st = -1;
  if (found == RDB_OK) {
    RDB_GET(&block->main_block, rec.bytes, &st);
    if (st != RDB_OK) return st;  // the record is there: never a second one
    put_all(&block->main_block, rec, form, values);
    RDB_CHG(&block->main_block, rec.bytes, &st);
    return st;
  }
  if (found != RDB_NOT_FOUND && found != RDB_END) return found;
  const int32_t seq = block->max_seq + 1;
  RDB_FIELD_PUT(&block->main_block, rec.bytes, 1, &seq, &st);
  put_all(&block->main_block, rec, form, values);
  RDB_ADD(&block->main_block, rec.bytes, &st);
  if (st != RDB_OK) return st;
  block->max_seq = seq;
  *added = true;
  return RDB_OK;
}

void RDB_ACS_GET(RDB_ACS_BLOCK* block, const FORM_TABLE* form, int32_t key, ITEM_VALUES* values,
                 int32_t* rc) {
  *rc = LISTCT_NO_KEY;
  const int32_t found = seek(block, key);
  if (found != RDB_OK) {
    if (found != RDB_NOT_FOUND && found != RDB_END) *rc = found;
    return;
  }
  Record rec;
  RDB_GET(&block->main_block, rec.bytes, rc);
  if (*rc == RDB_OK) get_all(&block->main_block, rec, form, values);
}

void RDB_ACS_DEL(RDB_ACS_BLOCK* block, int32_t key, int32_t* rc) {
  *rc = seek(block, key);
  if (*rc == RDB_OK) RDB_DEL(&block->main_block, rc);
}

void RDB_ACS_TOP(RDB_ACS_BLOCK* block, int32_t* rc) { RDB_TOP(&block->read_block, rc); }
void RDB_ACS_SKP(RDB_ACS_BLOCK* block, int32_t* rc) { RDB_SKP(&block->read_block, rc); }

void RDB_ACS_READ(RDB_ACS_BLOCK* block, const FORM_TABLE* form, ITEM_VALUES* values,
                  int32_t* rc) {
  Record rec;
  RDB_GET(&block->read_block, rec.bytes, rc);
  get_all(&block->read_block, rec, form, values);
}

}  // extern "C"

namespace y4listct {

void RDB_ACS_FILEDEL(RDB_ACS_BLOCK* block) {
  block->max_seq = 0;
  uint8_t full[81] = {};
  GET_FULLNAME(block->file_name, full);
  const qor::HostPath host = qor::host_path(qor::pstr_view(full));
  std::error_code ec;
  if (host.ok() && fs::exists(host.path, ec)) FILEDEL(full);
}

void RDB_ACS_SEQ_GET(int32_t* rc, ITEM_VALUES* values, int32_t seq, const FORM_TABLE* form,
                     RDB_ACS_BLOCK* block) {
  *rc = LISTCT_NO_KEY;
  if (seek(&block->read_block, seq) != RDB_OK) return;
  Record rec;
  RDB_GET(&block->read_block, rec.bytes, rc);
  if (*rc == RDB_OK) get_all(&block->read_block, rec, form, values);
}

int32_t RDB_ACS_SEQ_DEF(const ITEM_VALUES* values, int32_t seq, const FORM_TABLE* form,
                        RDB_ACS_BLOCK* block) {
  const int32_t found = seek(&block->read_block, seq);
  if (found != RDB_OK) return found;
  Record rec;
  int32_t st = -1;
  RDB_FIELD_PUT(&block->read_block, rec.bytes, 1, &seq, &st);
  put_all(&block->read_block, rec, form, values);
  RDB_CHG(&block->read_block, rec.bytes, &st);
  return st;
}

}  // namespace y4listct
