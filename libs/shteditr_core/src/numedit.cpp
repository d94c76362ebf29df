#include "shteditr_core/numedit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "y4editsv/y4editsv.h"

namespace shted {

namespace {

struct ShortText {
  uint8_t b[256] = {};
  explicit ShortText(const std::string& s) {
    size_t n = std::min<size_t>(s.size(), 255);
    b[0] = uint8_t(n);
    std::memcpy(b + 1, s.data(), n);
  }
  ShortText() = default;
  std::string str() const { return std::string(reinterpret_cast<const char*>(b + 1), b[0]); }
};

EditSvState to_state(const EditText& e) {
  EditSvState st{};
  ShortText t(e.text);
  std::memcpy(st.text, t.b, sizeof st.text);
  int32_t n = int32_t(t.b[0]);
  st.sel_start = std::clamp(e.sel_start, 0, n);
  st.sel_length = std::clamp(e.sel_length, 0, n - st.sel_start);
  ShortText sel(e.text.substr(size_t(st.sel_start), size_t(st.sel_length)));
  std::memcpy(st.sel_text, sel.b, sizeof st.sel_text);
  return st;
}

void from_state(EditText& e, const EditSvState& st) {
  e.text.assign(reinterpret_cast<const char*>(st.text + 1), st.text[0]);
  int32_t n = int32_t(e.text.size());
  e.sel_start = std::clamp(st.sel_start, 0, n);
  e.sel_length = std::clamp(st.sel_length, 0, n - e.sel_start);
}

// Text of a real limit: fixed notation, 15 significant digits, `decimals`
// places.
std::string real_limit(double v, int32_t decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  double r = std::strtod(buf, nullptr);
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 15), r);
  return buf;
}

}  // namespace

void NumericEdit::Enter() {
  clip_flag_ = 0;
  remember_entry();
  edit.sel_start = 0;
  edit.sel_length = int32_t(edit.text.size());
}

bool NumericEdit::Exit(UiPort& ui) {
  normalise_for_exit();
  bool leave = true;
  if (RangeCheckMode != NoneMode && !in_range()) {
    if (RangeCheckMode == BeepMode || RangeCheckMode == BothMode) ui.beep();
    if (RangeCheckMode == MessageMode || RangeCheckMode == BothMode)
      ui.message_box("入力範囲(" + range_text() + ")外です", BoxKind::kError, Buttons::kOk);
    restore_entry();
    leave = false;
  }
  rewrite();
  return leave;
}

bool NumericEdit::KeyPress(UiPort& ui, uint8_t& key) {
  filter(key);
  if (key == 0) {
    if (clip_flag_) clip_flag_ = 0;
    else ui.beep();
    return false;
  }
  return true;
}

ClipAction NumericEdit::KeyDown(uint16_t key, uint32_t shift) {
  int32_t action = 0;
  AllEdit_KeyDown(&key, shift, &action);
  if (action >= 1 && action <= 3) {
    clip_flag_ = 1;
    return ClipAction(action);
  }
  return ClipAction::kNone;
}

bool NumericEdit::Change() {
  if (edit.text == "0") return false;
  correct();
  return true;
}

bool NumericEdit::Spin(UiPort& ui, bool up) {
  if (ReadOnly) {
    ui.beep();
    return false;
  }
  step(up);
  edit.sel_start = 0;
  edit.sel_length = int32_t(edit.text.size());
  return true;
}

// ------------------------------------------------------------ integers

int32_t TIntegerEdit::Number() const { return IntegerEdit_GetNumber(ShortText(edit.text).b); }

void TIntegerEdit::SetNumber(int32_t v) {
  ShortText t;
  IntegerEdit_SetNumber(t.b, v);
  edit.text = t.str();
}

bool TIntegerEdit::in_range() const { return IntegerEdit_RangeCheck(Number(), MaxNumber, MinNumber) != 0; }

std::string TIntegerEdit::range_text() const {
  return std::to_string(MinNumber) + "～" + std::to_string(MaxNumber);
}

void TIntegerEdit::filter(uint8_t& key) {
  EditSvState st = to_state(edit);
  IntegerEdit_KeyPress(&key, &st, MaxNumber, MinNumber, &clip_flag_);
  from_state(edit, st);
}

void TIntegerEdit::correct() {
  EditSvState st = to_state(edit);
  IntegerEdit_Change(&st, entry_);
  from_state(edit, st);
}

void TIntegerEdit::step(bool up) {
  int32_t v = Number();
  IntUpDnEdit_ButtonClick(&v, Increment, MaxNumber, MinNumber, up ? 1 : 0);
  SetNumber(v);
}

// --------------------------------------------------------------- reals

double TRealEdit::Number() const { return RealEdit_GetNumber(ShortText(edit.text).b); }

void TRealEdit::SetNumber(double v) {
  ShortText t;
  RealEdit_SetNumber(t.b, v, RealPart);
  edit.text = t.str();
}

bool TRealEdit::in_range() const { return RealEdit_RangeCheck(Number(), MaxNumber, MinNumber) != 0; }

std::string TRealEdit::range_text() const {
  return real_limit(MinNumber, RealPart) + "～" + real_limit(MaxNumber, RealPart);
}

void TRealEdit::normalise_for_exit() {
  if (edit.text.empty() || edit.text == "+") edit.text = "0";
  else if (edit.text.back() == '.') edit.text.pop_back();
}

void TRealEdit::filter(uint8_t& key) {
  EditSvState st = to_state(edit);
  RealEdit_KeyPress(&key, &st, MaxNumber, MinNumber, RealPart, RealEdit_GetIntCount(MaxNumber, MinNumber),
                    &clip_flag_);
  from_state(edit, st);
}

void TRealEdit::correct() {
  EditSvState st = to_state(edit);
  RealEdit_Change(&st, RealPart, RealEdit_GetIntCount(MaxNumber, MinNumber), entry_);
  from_state(edit, st);
}

void TRealEdit::step(bool up) {
  double v = Number();
  RealUpDnEdit_ButtonClick(&v, Increment, MaxNumber, MinNumber, up ? 1 : 0);
  SetNumber(v);
}

}  // namespace shted
