// Form tables and dictionaries: the adds, the getters with short-title
// mode, the dictionary lookups and the column layout.
#include <algorithm>
#include <cstring>
#include <string>

#include "coordarea/mojsrv.h"
#include "qcore/text.h"
#include "y4listct/form.h"

namespace {

constexpr int kText = kFormText;

// strchr also finds the terminating zero of its string, so '\0' has to be excluded on its own;
// otherwise a kind that was not set would pass as known.
bool known_kind(char kind) { return kind != '\0' && std::strchr("CNRDKSIPF", kind) != nullptr; }

// Items are numbered from 1: item 3 is items[2]. A null form or a number outside 1 .. item_count
// gives nullptr, and the count is capped at the array size, so a count that is too large cannot
// lead past the array. Non-displayed items are found as well.
const FORM_ITEM* item_of(const FORM_TABLE* form, int32_t i) {
  if (!form || i < 1 || i > std::min<int32_t>(form->item_count, kFormItems)) return nullptr;
  return &form->items[i - 1];
}

// The same rule for the dictionary: entries count from 1, and a number outside the filled part
// gives nullptr.
const DIC_ENTRY* entry_of(const FORM_TABLE* form, int32_t k) {
  if (!form || k < 1 || k > std::min<int32_t>(form->dic_count, kFormDicEntries)) return nullptr;
  return &form->dic[k - 1];
}

// A caller's text read up to 80 characters, kept up to 40.
void keep(uint8_t* field, const uint8_t* text) {
  std::string s = text ? std::string(qor::pstr_view(text)) : std::string();
  s.resize(qor::safe_cut(s, 80));
  qor::pstr_set(field, s, kText);
}

void store(FORM_ITEM& it, char kind, int16_t width, int16_t decimals, int16_t field_width,
           double unset_value, double min_value, double max_value, int16_t dic_first,
           int16_t dic_last, const uint8_t* title, const uint8_t* short_title,
           const uint8_t* title_colours, const uint8_t* list_text, const uint8_t* list_colours,
           const uint8_t* input_text, const uint8_t* input_colours, const uint8_t* item_name,
           int16_t column) {
  // The slot may still hold an item of an earlier form, as FORM_STT resets only the counts; it is
  // emptied before the new fields go in.
  it = FORM_ITEM{};
  it.kind = kind;
  it.width = width;
  it.decimals = decimals;
  it.field_width = field_width;
  it.unset_value = unset_value;
  it.min_value = min_value;
  it.max_value = max_value;
  it.dic_first = dic_first;
  it.dic_last = dic_last;
  keep(it.title, title);
  keep(it.short_title, short_title);
  keep(it.title_colours, title_colours);
  keep(it.list_text, list_text);
  keep(it.list_colours, list_colours);
  keep(it.input_text, input_text);
  keep(it.input_colours, input_colours);
  keep(it.item_name, item_name);
  // Not a parameter of the adds: each item starts with 4. The value enters the limit of kind K in
  // short_rules and the length of short dictionary texts in FORM_DIC_GET.
  it.dic_width = 4;
  it.column = column;
}

// Rules of short-title mode for one text of an item.
void short_rules(const FORM_TABLE* form, const FORM_ITEM& it, uint8_t* text80) {
  if (!form->short_mode) return;
  if (it.kind == 'K') {
    // Kind K is cut only when it is too long: width 2 gives 2 + 4 + 2 = 8, so a text of 10 is
    // passed to STR_FOM with 8 and one of 6 stays as it is. Kind D goes through STR_FOM with 12
    // whatever its length; the other kinds are not touched.
    const int32_t limit = it.width + it.dic_width + 2;
    if (limit >= 0 && text80[0] > limit) coordarea::STR_FOM(text80, limit);
  } else if (it.kind == 'D') {
    coordarea::STR_FOM(text80, 12);
  }
}

using TextField = uint8_t (FORM_ITEM::*)[kText + 1];

// The common path of the six screen getters; the member pointer selects the text. An unknown item
// gives an empty text. The caller's buffer needs 81 bytes, one for the length and 80 for the text.
void screen_text(const FORM_TABLE* form, int32_t i, uint8_t* text80, TextField field) {
  const FORM_ITEM* it = item_of(form, i);
  if (!it) {
    text80[0] = 0;
    return;
  }
  qor::pstr_set(text80, qor::pstr_view(it->*field), 80);
  short_rules(form, *it, text80);
}

}  // namespace

extern "C" {

// Only the counts and the length of the file name are reset. Old items and entries stay in memory
// but cannot be reached through item_of and entry_of while the counts are 0, and each add rewrites
// its slot completely. Must be called before the first add, which relies on the counts.
void FORM_STT(FORM_TABLE* form, bool short_mode_allowed, bool short_mode) {
  form->display_count = 0;
  form->item_count = 0;
  form->dic_count = 0;
  form->file_name[0] = 0;
  form->short_mode_allowed = short_mode_allowed;
  form->short_mode = short_mode;
}

void FORM_END(void) {}

void FORM_FILE_NAME_PUT(FORM_TABLE* form, const uint8_t* name80) {
  std::string s(qor::pstr_view(name80));
  qor::pstr_set(form->file_name, s.substr(0, qor::safe_cut(s, kFormFileName)), kFormFileName);
}

int32_t FORM_ADD2(FORM_TABLE* form, char kind, int16_t width, int16_t decimals,
                  int16_t field_width, double unset_value, double min_value, double max_value,
                  int16_t dic_first, int16_t dic_last, const uint8_t* title,
                  const uint8_t* short_title, const uint8_t* title_colours,
                  const uint8_t* list_text, const uint8_t* list_colours,
                  const uint8_t* input_text, const uint8_t* input_colours,
                  const uint8_t* item_name, int16_t column) {
  // All refusals come before the first change, so a refused add leaves the form as it was.
  if (!known_kind(kind)) return LISTCT_BAD_ITEM;
  if (form->item_count >= kFormItems || form->display_count >= kFormItems) return LISTCT_FULL;
  // The displayed items must be the items 1 .. display_count without a gap. After one
  // FORM_ADD_NONDSP the counts differ, for example 5 and 6, and a further displayed item is
  // refused; so the displayed items are to be added first.
  if (form->item_count != form->display_count) return LISTCT_BAD_ITEM;
  form->display_count = int16_t(form->display_count + 1);
  form->item_count = int16_t(form->item_count + 1);
  store(form->items[form->display_count - 1], kind, width, decimals, field_width, unset_value,
        min_value, max_value, dic_first, dic_last, title, short_title, title_colours, list_text,
        list_colours, input_text, input_colours, item_name, column);
  return LISTCT_OK;
}

int32_t FORM_ADD(FORM_TABLE* form, char kind, int16_t width, int16_t decimals,
                 int16_t field_width, double unset_value, double min_value, double max_value,
                 int16_t dic_first, int16_t dic_last, const uint8_t* title,
                 const uint8_t* title_colours, const uint8_t* list_text,
                 const uint8_t* list_colours, const uint8_t* input_text,
                 const uint8_t* input_colours, const uint8_t* item_name, int16_t column) {
  // The title serves as short title as well, so short-title mode changes such an item only through
  // short_rules.
  return FORM_ADD2(form, kind, width, decimals, field_width, unset_value, min_value, max_value,
                   dic_first, dic_last, title, title, title_colours, list_text, list_colours,
                   input_text, input_colours, item_name, column);
}

// Raises item_count alone. The item can be asked for by its number and is counted by
// FORM_MAX_GET_JITU, but loops up to FORM_MAX_GET do not meet it. Once one is added, FORM_ADD2
// takes no more displayed items.
int32_t FORM_ADD_NONDSP(FORM_TABLE* form, char kind, int16_t width, int16_t decimals,
                        int16_t field_width, double unset_value, double min_value,
                        double max_value, int16_t dic_first, int16_t dic_last,
                        const uint8_t* title, const uint8_t* title_colours,
                        const uint8_t* list_text, const uint8_t* list_colours,
                        const uint8_t* input_text, const uint8_t* input_colours,
                        const uint8_t* item_name, int16_t column) {
  if (!known_kind(kind)) return LISTCT_BAD_ITEM;
  if (form->item_count >= kFormItems) return LISTCT_FULL;
  // Room for the length byte, the leading "s" and 80 characters of title; store() then shortens
  // the result to the size of the field.
  uint8_t short_title[82];
  std::string t = title ? std::string(qor::pstr_view(title)) : std::string();
  t.resize(qor::safe_cut(t, 80));
  qor::pstr_set(short_title, "s" + t, 81);
  form->item_count = int16_t(form->item_count + 1);
  store(form->items[form->item_count - 1], kind, width, decimals, field_width, unset_value,
        min_value, max_value, dic_first, dic_last, title, short_title, title_colours, list_text,
        list_colours, input_text, input_colours, item_name, column);
  return LISTCT_OK;
}

// Also the number of the entry added last. A result of 3 means that the next DIC_ADD2 makes entry
// 4, the number to use for an item's dic_first.
int16_t DIC_MAX_GET(const FORM_TABLE* form) { return form->dic_count; }

int32_t DIC_ADD2(FORM_TABLE* form, int16_t code, const uint8_t* text, const uint8_t* short_text) {
  // The signed count is used as an index just below, so a negative one is refused along with a
  // full table.
  if (form->dic_count < 0 || form->dic_count >= kFormDicEntries) return LISTCT_FULL;
  DIC_ENTRY& e = form->dic[form->dic_count];
  e = DIC_ENTRY{};
  e.code = code;
  keep(e.text, text);
  keep(e.short_text, short_text);
  form->dic_count = int16_t(form->dic_count + 1);
  return LISTCT_OK;
}

int32_t DIC_ADD(FORM_TABLE* form, int16_t code, const uint8_t* text) {
  return DIC_ADD2(form, code, text, text);
}

void FORM_FILE_NAME_GET(const FORM_TABLE* form, uint8_t* name80) {
  qor::pstr_set(name80, qor::pstr_view(form->file_name), kFormFileName);
}

int32_t FORM_MAX_GET(const FORM_TABLE* form) { return form->display_count; }
int32_t FORM_MAX_GET_JITU(const FORM_TABLE* form) { return form->item_count; }

void FORM_GET(const FORM_TABLE* form, int32_t item, char* kind, int32_t* width,
              int32_t* decimals, int32_t* field_width, double* unset_value, double* min_value,
              double* max_value, int32_t* dic_first, int32_t* dic_last, int32_t* column) {
  // An unknown item reads as one with all fields zero and kind '\0', so every output is set and
  // the caller gets no error code.
  static const FORM_ITEM kNone{};
  const FORM_ITEM* it = item_of(form, item);
  if (!it) it = &kNone;
  *kind = it->kind;
  *width = it->width;
  *decimals = it->decimals;
  *field_width = it->field_width;
  *unset_value = it->unset_value;
  *min_value = it->min_value;
  *max_value = it->max_value;
  *dic_first = it->dic_first;
  *dic_last = it->dic_last;
  *column = it->column;
}

void FORM_GET_FOR_DB(const FORM_TABLE* form, int32_t item, uint8_t* title80, char* type,
                     int32_t* width, int32_t* decimals) {
  const FORM_ITEM* it = item_of(form, item);
  if (!it) {
    title80[0] = 0;
    *type = ' ';
    *width = 0;
    *decimals = 0;
    return;
  }
  qor::pstr_set(title80, qor::pstr_view(it->title), 80);
  *type = it->kind;
  *width = std::max<int32_t>(it->width, 5);
  *decimals = it->decimals;
  switch (it->kind) {
    case 'K':
    case 'S':
    case 'I':
      *type = 'N';
      break;
    case 'P':
    case 'F':
      *type = 'N';
      *width = 5;
      *decimals = 0;
      break;
    default:
      break;
  }
}

void FORM_GET_KOU_MSG(const FORM_TABLE* form, int32_t item, uint8_t* text80) {
  screen_text(form, item, text80, form->short_mode ? &FORM_ITEM::short_title : &FORM_ITEM::title);
}
// Colour strings pass through short_rules as the texts do, with the limits of the same item, so a
// text and its colours are shortened alike.
void FORM_GET_KOU_CLR(const FORM_TABLE* form, int32_t item, uint8_t* text80) {
  screen_text(form, item, text80, &FORM_ITEM::title_colours);
}
void FORM_GET_LST_MSG(const FORM_TABLE* form, int32_t item, uint8_t* text80) {
  screen_text(form, item, text80, &FORM_ITEM::list_text);
}
void FORM_GET_LST_CLR(const FORM_TABLE* form, int32_t item, uint8_t* text80) {
  screen_text(form, item, text80, &FORM_ITEM::list_colours);
}
void FORM_GET_INP_MSG(const FORM_TABLE* form, int32_t item, uint8_t* text80) {
  screen_text(form, item, text80, &FORM_ITEM::input_text);
}
void FORM_GET_INP_CLR(const FORM_TABLE* form, int32_t item, uint8_t* text80) {
  screen_text(form, item, text80, &FORM_ITEM::input_colours);
}

// The title for the printed list. In full-title mode kinds P and F are widened by six blanks, the
// same six that FORM_GET_LST_MSG_LST puts into their column, so that heading and values take the
// same extra room.
void FORM_GET_KOU_MSG_LST(const FORM_TABLE* form, int32_t item, uint8_t* text80) {
  const FORM_ITEM* it = item_of(form, item);
  if (!it) {
    text80[0] = 0;
    return;
  }
  if (form->short_mode) {
    qor::pstr_set(text80, qor::pstr_view(it->short_title), 80);
    short_rules(form, *it, text80);
    return;
  }
  std::string s(qor::pstr_view(it->title));
  if (it->kind == 'P' || it->kind == 'F') s += "      ";
  qor::pstr_set(text80, s, 80);
}

void FORM_GET_LST_MSG_LST(const FORM_TABLE* form, int32_t item, uint8_t* text80) {
  const FORM_ITEM* it = item_of(form, item);
  if (!it) {
    text80[0] = 0;
    return;
  }
  // A list text of 8 characters gets its blanks after the 6th and becomes 14 long. With fewer than
  // two characters there are no end marks to keep, and the blanks go to the front.
  std::string s(qor::pstr_view(it->list_text));
  // Six blanks before the last two characters (the column's end marks).
  if (it->kind == 'P' || it->kind == 'F') s.insert(s.size() >= 2 ? s.size() - 2 : 0, 6, ' ');
  qor::pstr_set(text80, s, 80);
  short_rules(form, *it, text80);
}

void FORM_GET_KOU_NAME(const FORM_TABLE* form, int32_t item, uint8_t* name80, char* kind) {
  const FORM_ITEM* it = item_of(form, item);
  qor::pstr_set(name80, it ? qor::pstr_view(it->item_name) : std::string_view(), 80);
  *kind = it ? it->kind : ' ';
}

// An unknown entry gives code 0 and an empty text; as an entry may itself have code 0, the code
// alone does not tell the two apart.
void DIC_GET(const FORM_TABLE* form, int32_t entry, int32_t* code, uint8_t* text80) {
  const DIC_ENTRY* e = entry_of(form, entry);
  *code = e ? e->code : 0;
  qor::pstr_set(text80, e ? qor::pstr_view(e->text) : std::string_view(), 80);
}

// Searches only the item's own part of the dictionary, dic_first to dic_last, and takes the first
// entry with the code. An item without a dictionary, with both at 0, runs from 1 to 0 and finds
// nothing. The text is emptied first, so false comes with an empty text.
bool FORM_DIC_CHK(const FORM_TABLE* form, int32_t item, int32_t code, uint8_t* text80) {
  text80[0] = 0;
  const FORM_ITEM* it = item_of(form, item);
  if (!it) return false;
  for (int32_t k = std::max<int32_t>(it->dic_first, 1); k <= it->dic_last; ++k) {
    const DIC_ENTRY* e = entry_of(form, k);
    // Beyond the filled part there is nothing further on either, so the search ends here.
    if (!e) break;
    if (e->code == code) {
      qor::pstr_set(text80, qor::pstr_view(e->text), 80);
      return true;
    }
  }
  return false;
}

void FORM_DIC_GET(const FORM_TABLE* form, int32_t item, int32_t code, uint8_t* text80) {
  // The check has already put the full text into text80, which is the answer outside short-title
  // mode. A true result also proves that the item exists, so the pointer below needs no test of
  // its own.
  if (!FORM_DIC_CHK(form, item, code, text80) || !form->short_mode) return;
  const FORM_ITEM* it = item_of(form, item);
  for (int32_t k = std::max<int32_t>(it->dic_first, 1); k <= it->dic_last; ++k) {
    const DIC_ENTRY* e = entry_of(form, k);
    if (e && e->code == code) {
      qor::pstr_set(text80, qor::pstr_view(e->short_text), 80);
      // The length is held within 0 .. 80, the room of the caller's buffer.
      coordarea::STR_FOM(text80, std::clamp<int32_t>(it->dic_width, 0, 80));
      return;
    }
  }
}

void FORM_KYO_MODE_CHG(FORM_TABLE* form, bool on) {
  // Without the permission given to FORM_STT the call does nothing. Callers can therefore save the
  // mode, switch it off and set it back without asking whether it may change.
  if (form->short_mode_allowed) form->short_mode = on;
}

// Sets the start columns for a screen that shows item 1 and then the items from first on. With a
// title of 6 for item 1 and first = 4, item 4 starts in column 7; if its title is 10 long, item 5
// starts in column 17. The items between 1 and first keep their old columns, so the call must be
// repeated whenever the first visible item changes.
void FORM_CLM_DEF(FORM_TABLE* form, int32_t first) {
  const int32_t count = std::min<int32_t>(form->display_count, kFormItems);
  if (count < 1) return;
  form->items[0].column = 1;
  int32_t p = form->items[0].title[0];
  uint8_t title[81];
  // A first below 2 is raised to 2, because item 1 has its fixed place in column 1.
  for (int32_t i = std::max(first, 2); i <= count; ++i) {
    form->items[i - 1].column = int16_t(p + 1);
    FORM_GET_KOU_MSG(form, i, title);
    p += title[0];
  }
}

}  // extern "C"
