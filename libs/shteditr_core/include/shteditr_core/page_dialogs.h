// Models of the paper, figure-size, page-list and go-to-page dialogs of
// the form editor. Lengths travel as tenths of a millimetre and show as
// millimetres with one decimal.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "shteditr_core/format_dialogs.h"
#include "shteditr_core/ports.h"
#include "y4cdocio/records.h"

namespace shted {

// ------------------------------------------------------------------ paper

class PaperModel {
 public:
  static const std::vector<std::string>& PaperList();  // "A3" .. "12x15ｲﾝﾁ"
  static const std::vector<std::string>& DirectionList();  // "↓→" ..

  void SetPaperKind(int32_t kind);  // a kind not listed leaves the list
  int32_t GetPaperKind() const;     // 0 with no entry selected
  void SetTitle(const std::string& title);  // at most 40 bytes
  void SetDirection(int32_t d) { Direction = d >= 1 && d <= 3 ? d : 0; }
  void SetMargin(int32_t side, uint16_t tenths) { Margins[side] = tenths / 10.0; }
  uint16_t GetMargin(int32_t side) const { return static_cast<uint16_t>(Margins[side] * 10 + 1e-9); }
  bool ValidateOk(Refusal& r) const;

  std::string Caption, DocName, FormName, Title;
  int32_t PaperIndex = -1;
  bool Landscape = false;
  int32_t Direction = 0;
  bool Booklet = false;
  enum { kTop, kBottom, kLeft, kRight };
  std::array<double, 4> Margins{};  // mm
};

// ------------------------------------------------------------ figure size

class SizeModel {
 public:
  enum Field { kHeight = 0, kWidth = 1, kScaleH = 2, kScaleW = 3 };
  void SetHeight(int32_t v) { height_ = v / 10.0f; }
  void SetWidth(int32_t v) { width_ = v / 10.0f; }
  void SetBaseHeight(int32_t v) { base_h_ = v / 10.0f; }
  void SetBaseWidth(int32_t v) { base_w_ = v / 10.0f; }
  void SetMaxHeight(int32_t v) { max_h_ = v / 10.0f; }
  void SetMaxWidth(int32_t v) { max_w_ = v / 10.0f; }
  int32_t GetHeight() const;
  int32_t GetWidth() const;

  // Fills the edits as the dialog shows (clipping, label, scales, ratio).
  void Show();
  // The user changed the ratio lock.
  void SetFixed(bool fixed);
  // After leaving an edit (or a spin step): recalculates from `field`.
  void Leave(Field field);
  std::string BaseLabel() const;

  // The four edits' values and limits as shown.
  std::array<double, 4> Value{};
  std::array<double, 4> Max{};
  bool Fixed = true;

 private:
  void limits();
  float height_ = 1, width_ = 1, base_h_ = 1, base_w_ = 1, max_h_ = 1, max_w_ = 1;
};

// ------------------------------------------------------------- page list

class PageEditModel {
 public:
  PageEditModel(CdaDoc* doc, UiPort& ui) : doc_(doc), ui_(ui) {}
  // Rebuilds the list ("P1", "P2", ...) from the document.
  void Show();
  // Drops item `source` on item `target`; the document's page moves too.
  void Drop(int32_t source, int32_t target);
  // The delete button: refused when every item is selected.
  void Delete();
  bool DeleteEnabled() const { return !Selected.empty(); }

  std::vector<std::string> Items;
  std::set<int32_t> Selected;

 private:
  CdaDoc* doc_;
  UiPort& ui_;
};

// ----------------------------------------------------------- go to page

class PageSetModel {
 public:
  void SetPageCount(int32_t n) { Count = n; }
  void SetCurrentPage(int32_t p) { Page = p; }
  int32_t GetPage() const { return Page; }
  // The edit's text: digits only, cut at a point.
  void SetText(const std::string& text);
  bool ValidateOk(Refusal& r) const;
  int32_t Count = 1, Page = 1;
};

}  // namespace shted
