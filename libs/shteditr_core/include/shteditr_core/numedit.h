// The numeric edit controls of the dialogs as models: an integer and a
// real edit, each with an optional spin pair, their parsing, key filter,
// range test and stepping delegated to the edit service (Y4EDITSV). The
// toolkit's control holds one and forwards its events.
#pragma once

#include <cstdint>
#include <string>

#include "shteditr_core/ports.h"

namespace shted {

enum TRangeCheckMode : uint8_t { NoneMode = 0, BeepMode = 1, MessageMode = 2, BothMode = 3, KolmSpecialMode = 4 };

// What the control must do with the clipboard after a key.
enum class ClipAction { kNone = 0, kCut = 1, kCopy = 2, kPaste = 3 };

// The edit's text and selection (0-based start, length), as the control
// shows them.
struct EditText {
  std::string text = "0";
  int32_t sel_start = 0;
  int32_t sel_length = 0;
};

class NumericEdit {
 public:
  virtual ~NumericEdit() = default;

  EditText edit;
  TRangeCheckMode RangeCheckMode = NoneMode;
  bool ReadOnly = false;

  // Focus entry: remembers the value, selects all.
  void Enter();
  // Focus exit: true when the focus may leave (an out-of-range value is
  // refused with the mode's reaction and the entry value comes back).
  bool Exit(UiPort& ui);
  // One typed character; false when it was rejected (and beeped).
  bool KeyPress(UiPort& ui, uint8_t& key);
  // A key going down (virtual-key code; shift bits 1 Shift, 4 Ctrl):
  // the clipboard action the control performs.
  ClipAction KeyDown(uint16_t key, uint32_t shift);
  // After the text changed; false when nothing is to be raised (text "0").
  bool Change();
  // A spin step (up or down); false in a read-only edit (beeped).
  bool Spin(UiPort& ui, bool up);

 protected:
  virtual void remember_entry() = 0;
  virtual void restore_entry() = 0;
  virtual bool in_range() const = 0;
  virtual std::string range_text() const = 0;
  virtual void normalise_for_exit() {}
  virtual void rewrite() = 0;  // Number := Number
  virtual void filter(uint8_t& key) = 0;
  virtual void correct() = 0;
  virtual void step(bool up) = 0;
  uint8_t clip_flag_ = 0;
};

class TIntegerEdit : public NumericEdit {
 public:
  int32_t MaxNumber = 0, MinNumber = 0;
  int32_t Increment = 1;
  int32_t Number() const;
  void SetNumber(int32_t v);

 protected:
  void remember_entry() override { entry_ = Number(); }
  void restore_entry() override { SetNumber(entry_); }
  bool in_range() const override;
  std::string range_text() const override;
  void rewrite() override { SetNumber(Number()); }
  void filter(uint8_t& key) override;
  void correct() override;
  void step(bool up) override;

 private:
  int32_t entry_ = 0;
};

class TRealEdit : public NumericEdit {
 public:
  double MaxNumber = 0, MinNumber = 0;
  int32_t RealPart = 3;
  double Increment = 1.0;
  double Number() const;
  void SetNumber(double v);

 protected:
  void remember_entry() override { entry_ = Number(); }
  void restore_entry() override { SetNumber(entry_); }
  bool in_range() const override;
  std::string range_text() const override;
  void normalise_for_exit() override;
  void rewrite() override { SetNumber(Number()); }
  void filter(uint8_t& key) override;
  void correct() override;
  void step(bool up) override;

 private:
  double entry_ = 0;
};

// The repeat of a held spin button: the first repeat after 400 ms, then
// every 100 ms. `clicks_until(ms)` counts the clicks a press held for ms
// milliseconds gives after the first.
struct SpinRepeat {
  static constexpr int32_t kFirstMs = 400, kNextMs = 100;
  static int32_t clicks_until(int32_t held_ms) {
    return held_ms < kFirstMs ? 0 : 1 + (held_ms - kFirstMs) / kNextMs;
  }
};

}  // namespace shted
