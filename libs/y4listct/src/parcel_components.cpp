// Component parcels of undetermined-boundary parcels: the parent slot, the
// component list of one parent and the checks and messages that guard a
// component's registration.
#include <array>
#include <cstring>
#include <string>

#include "parcel_module.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4appkit/entity_input.h"
#include "y4listct/keyed.h"
#include "y4listct/parcels.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"
#include "zvq_calls.h"

namespace y4listct {

// Tells which parent a component parcel is registered under and guards a new registration. The
// parent number sits in one slot of a record, written by MCBN_IBUFF_OUT and read by
// MCBN_IBUFF_INP. The list and check functions either walk the table through for_each_record or
// fetch one record by parcel number. The message functions word the result of such a check and
// return what the message window answers.
constexpr int kParentSlot = 3;  // item 4

std::string parcel_text(const uint8_t* edb, int32_t parcel) {
  if (!edb) return "";
  // The name search changes the block's search state: a copy keeps the
  // caller's.
  std::array<uint8_t, kEdbBytes> copy;
  // Copies kEdbBytes in full, so a non-null edb must point at a whole block.
  std::memcpy(copy.data(), edb, copy.size());
  uint8_t name[81] = {}, text[81] = {};
  EDB_NUM_SRC0(copy.data(), parcel, 37, name);
  zvq::enm_format(name, text);
  return std::string(qor::pstr_view(text));
}

// A failing read ends the walk just as the end of the table does, and both give false.
bool for_each_record(RDB_ACS_BLOCK* access, const FORM_TABLE* form,
                     const std::function<bool(const ITEM_VALUES&)>& visit) {
  int32_t rc = 0;
  RDB_ACS_TOP(access, &rc);
  while (rc == 0) {
    ITEM_VALUES values;
    IBUFF_CLR(form, &values);
    RDB_ACS_READ(access, form, &values, &rc);
    if (rc != 0) break;
    if (!visit(values)) return true;
    RDB_ACS_SKP(access, &rc);
  }
  return false;
}

}  // namespace y4listct

namespace {

bool ask(const std::string& lines) { return ERRWND2(qor::PStr(lines).raw()); }

}  // namespace

void MCBN_IBUFF_OUT(int32_t parent, ITEM_VALUES* values) {
  qor::st_i32(values->slots[y4listct::kParentSlot], parent);
}

void MCBN_IBUFF_INP(int32_t* parent, const ITEM_VALUES* values) {
  *parent = qor::ld_i32(values->slots[y4listct::kParentSlot]);
}

// Empties the list first, then adds slot 0 of every record whose parent matches. The visitor
// always returns true, so the whole table is read.
void MCBN_LST_MAKE(int32_t parent, TBL_POS_TABLE* positions, RDB_ACS_BLOCK* access,
                   const FORM_TABLE* form) {
  TBL_POS_END(positions);
  TBL_POS_STT(positions);
  y4listct::for_each_record(access, form, [&](const ITEM_VALUES& values) {
    int32_t p = 0;
    MCBN_IBUFF_INP(&p, &values);
    if (p == parent) TBL_POS_ADD(positions, qor::ld_i32(values.slots[0]));
    return true;
  });
}

// The visitor stops at the first record that names the parcel as its parent, so true means it
// already has a component.
bool MCBN_CHK(int32_t parcel, RDB_ACS_BLOCK* access, const FORM_TABLE* form) {
  return y4listct::for_each_record(access, form, [&](const ITEM_VALUES& values) {
    int32_t p = 0;
    MCBN_IBUFF_INP(&p, &values);
    return p != parcel;
  });
}

bool MCBN_CHK2(int32_t a, int32_t b) { return a == b; }

// If parcel 7 is recorded under parent 3, asking with parent 3 gives false and asking with parent
// 5 gives true; other becomes 3 both times. Without a record the result is false and other keeps
// its value.
bool MCBN_OTHER_CHK(int32_t parcel, int32_t parent, int32_t* other, RDB_ACS_BLOCK* access,
                    const FORM_TABLE* form) {
  int32_t found = 0;
  if (!MCBN_OTHER_CHK2(parcel, &found, access, form)) return false;
  *other = found;
  return found != parent;
}

bool MCBN_OTHER_CHK2(int32_t parcel, int32_t* other, RDB_ACS_BLOCK* access,
                     const FORM_TABLE* form) {
  ITEM_VALUES values;
  IBUFF_CLR(form, &values);
  int32_t rc = 0;
  RDB_ACS_GET(access, form, parcel, &values, &rc);
  if (rc != 0) return false;
  MCBN_IBUFF_INP(other, &values);
  return true;
}

bool MCBN_CHK_MSG(uint8_t* edb, int32_t parcel) {
  // The NUL that parts the message lines is added as a character, because inside a literal it
  // would end the text there.
  return ask("(" + y4listct::parcel_text(edb, parcel) + ")は筆界未定地として登録済みです" + '\0' +
             "構成筆として登録できません");
}

bool MCBN_CHK_MSG2(void) {
  // The explicit std::string matters: a bare literal plus a character would be pointer arithmetic,
  // not joining.
  return ask(std::string("筆界未定地と構成筆が同じです") + '\0' + "登録できません");
}

bool MCBN_OTHER_CHK_MSG(uint8_t* edb, int32_t parcel, int32_t other, int32_t parent) {
  return ask("(" + y4listct::parcel_text(edb, parcel) + ")は筆界未定地(" +
             y4listct::parcel_text(edb, other) + ")の" + '\0' + "構成筆として登録済みです" +
             '\0' + "筆界未定地(" + y4listct::parcel_text(edb, parent) + ")の構成筆に変更しますか？");
}

bool MCBN_OTHER_CHK_MSG2(uint8_t* edb, int32_t parcel, int32_t other) {
  return ask("(" + y4listct::parcel_text(edb, parcel) + ")は筆界未定地(" +
             y4listct::parcel_text(edb, other) + ")の" + '\0' + "構成筆として登録済みです" +
             '\0' + "筆界未定地に変更しますか？");
}
