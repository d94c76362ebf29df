// Model of the header and footer dialog: the 360-byte record shown item
// by item (title, subtitle, date, page number), the date list of today
// (era year, four-digit year, two-digit year), the title lists' own
// entries, and the OK check of the band distances against the fonts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shteditr_core/format_dialogs.h"
#include "y4cdocio/records.h"

namespace shted {

// The era of a date ("令和", 2019 for the year 2019-05-01 on); false
// before the first era of the table.
bool EraOf(int32_t year, int32_t month, int32_t day, std::string& name, int32_t& first_year);
// The three date entries of a day.
std::vector<std::string> DateEntries(int32_t year, int32_t month, int32_t day);

class HeaderFooterModel {
 public:
  enum Item { kTitle = 0, kSubtitle = 1, kDate = 2, kPage = 3 };
  static const std::vector<std::string>& VList();  // "最上", "上", "下", "最下"
  static const std::vector<std::string>& HList();  // "左", "中央", "右"
  static const std::vector<std::string>& FormatList();  // shown names
  static int32_t VIndex(uint8_t stored);
  static uint8_t VStored(int32_t index);

  // Today's date for the date list (the widget passes the clock's date).
  HeaderFooterModel(int32_t year, int32_t month, int32_t day);

  void SetRecord(const CdaHeaderFooter& rec);  // and fills the controls
  const CdaHeaderFooter& GetRecord() const { return rec_; }

  // The title or subtitle list drops down: the box's own text becomes the
  // last entry, an entry added at an earlier drop-down goes.
  void DropDown(Item which);
  // OK: stores the controls and checks the distances; the refusals
  // (header, then footer) when they fail, nothing stored then.
  bool ValidateOk(std::vector<Refusal>& refusals);

  struct ItemState {
    bool on = false;
    std::string text;
    int32_t h = 0, v = 0;  // list indexes
    CdaHfFont font{};
  };
  std::array<ItemState, 4> Items;
  double HeaderMm = 0, FooterMm = 0;
  int32_t FormatIndex = -1;
  int32_t FirstPage = 1;
  bool CountOn = false;
  int32_t PageCount = 0;
  std::vector<std::string> TitleList, SubtitleList, DateList;

 private:
  CdaHeaderFooter rec_{};
  size_t title_fixed_ = 0, subtitle_fixed_ = 0;
};

}  // namespace shted
