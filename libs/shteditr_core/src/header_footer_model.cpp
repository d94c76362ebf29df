/*
 * Converts a sheet's stored header and footer record into editable values and back, and refuses
 * bands too narrow for their fonts. The constructor builds the date choices, SetRecord loads the
 * values, DropDown refreshes a text list and ValidateOk writes the result. ValidateOk works on a
 * copy of the loaded record, so a refusal leaves that record as it was. The title and subtitle
 * lists must be filled before SetRecord, which notes their lengths as the fixed part.
 */
#include "shteditr_core/header_footer_model.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "qcore/text.h"

namespace shted {

namespace {

struct Era {
  const char* name;
  int32_t year, month, day;  // its first day
};
// Newest first.
constexpr Era kEras[] = {
    {"令和", 2019, 5, 1},
    {"平成", 1989, 1, 8},
    {"昭和", 1926, 12, 25},
    {"大正", 1912, 7, 30},
    {"明治", 1868, 10, 23},
};

// The stored page formats, in the same order as FormatList, since FormatIndex selects from both.
const char* const kFormats[] = {"$N", "- $N -", "$N/$C", "- $N/$C -"};

std::string field(const char* p, size_t width) { return std::string(p, strnlen(p, width)); }

void put(char* dst, size_t width, const std::string& s) {
  std::memset(dst, 0, width);
  std::memcpy(dst, s.data(), qor::safe_cut(s, width - 1));
}

}  // namespace

// Compares year, month and day in turn, newest era first: 2019-4-30 misses 令和 and falls to 平成 with
// first_year 1989. Days before the last entry return false and leave the outputs alone.
bool EraOf(int32_t year, int32_t month, int32_t day, std::string& name, int32_t& first_year) {
  for (const Era& e : kEras) {
    if (year > e.year || (year == e.year && (month > e.month || (month == e.month && day >= e.day)))) {
      name = e.name;
      first_year = e.year;
      return true;
    }
  }
  return false;
}

// Single digits are padded with a blank: 2024, 5, 3 gives "令和 6年 5月 3日", "2024年 5月 3日" and "24年 5月
// 3日". The era year is 2024 - 2019 + 1 = 6. A date before the first era yields just the last two.
std::vector<std::string> DateEntries(int32_t year, int32_t month, int32_t day) {
  std::string y = month >= 10 ? "年" : "年 ";
  std::string mo = day >= 10 ? "月" : "月 ";
  std::string md = std::to_string(month) + mo + std::to_string(day) + "日";
  std::vector<std::string> out;
  std::string era;
  int32_t first = 0;
  if (EraOf(year, month, day, era, first)) {
    char n[16];
    std::snprintf(n, sizeof n, "%2d", year - first + 1);
    out.push_back(era + n + y + md);
  }
  char four[16], two[16];
  std::snprintf(four, sizeof four, "%04d", year);
  std::snprintf(two, sizeof two, "%02d", year % 100);
  out.push_back(four + y + md);
  out.push_back(two + y + md);
  return out;
}

const std::vector<std::string>& HeaderFooterModel::VList() {
  static const std::vector<std::string> l = {"最上", "上", "下", "最下"};
  return l;
}
const std::vector<std::string>& HeaderFooterModel::HList() {
  static const std::vector<std::string> l = {"左", "中央", "右"};
  return l;
}
const std::vector<std::string>& HeaderFooterModel::FormatList() {
  static const std::vector<std::string> l = {"ﾍﾟｰｼﾞNo", "－ ﾍﾟｰｼﾞNo －", "ﾍﾟｰｼﾞNo／ﾍﾟｰｼﾞ数",
                                             "－ ﾍﾟｰｼﾞNo／ﾍﾟｰｼﾞ数 －"};
  return l;
}

// 最上 ↔ 2, 上 ↔ 0, 下 ↔ 1, 最下 ↔ 3.
int32_t HeaderFooterModel::VIndex(uint8_t stored) {
  switch (stored) {
    case 2: return 0;
    case 0: return 1;
    case 1: return 2;
    case 3: return 3;
    default: return -1;
  }
}
// The inverse of VIndex. A position that VIndex could not name, -1, is stored as 0.
uint8_t HeaderFooterModel::VStored(int32_t index) {
  static const uint8_t s[] = {2, 0, 1, 3};
  return index >= 0 && index < 4 ? s[index] : 0;
}

HeaderFooterModel::HeaderFooterModel(int32_t year, int32_t month, int32_t day)
    : DateList(DateEntries(year, month, day)) {}

void HeaderFooterModel::SetRecord(const CdaHeaderFooter& r) {
  // The whole record is kept so that parts the model does not show survive the trip through
  // ValidateOk.
  rec_ = r;
  // Distances are stored in tenths of a millimetre: 125 becomes 12.5.
  HeaderMm = r.header_distance / 10.0;
  FooterMm = r.footer_distance / 10.0;
  auto load = [&](Item i, uint8_t on, const char* text, uint8_t h, uint8_t v, const CdaHfFont& f) {
    Items[i].on = on != 0;
    Items[i].text = text ? field(text, 41) : "";
    // 0 to 2 index HList; anything else becomes -1, no choice.
    Items[i].h = h <= 2 ? h : -1;
    Items[i].v = VIndex(v);
    Items[i].font = f;
  };
  load(kTitle, r.title_on, r.title, r.title_h, r.title_v, r.title_font);
  load(kSubtitle, r.subtitle_on, r.subtitle, r.subtitle_h, r.subtitle_v, r.subtitle_font);
  load(kDate, r.date_on, r.date, r.date_h, r.date_v, r.date_font);
  load(kPage, r.page_on, nullptr, r.page_h, r.page_v, r.page_font);
  // Stays -1 when the stored text equals none of the four formats; ValidateOk then switches the
  // page item off.
  FormatIndex = -1;
  std::string fmt = field(r.page_format, 41);
  for (int32_t i = 0; i < 4; ++i)
    if (fmt == kFormats[i]) FormatIndex = i;
  FirstPage = r.first_page;
  PageCount = r.page_count;
  CountOn = r.page_count != 0;
  // Marks the end of the entries supplied by the caller, which DropDown must not remove.
  title_fixed_ = TitleList.size();
  subtitle_fixed_ = SubtitleList.size();
}

// Cuts the list back to its fixed part and adds the current text unless it is empty or already
// listed, so repeated calls leave at most one extra entry.
void HeaderFooterModel::DropDown(Item which) {
  auto& list = which == kTitle ? TitleList : SubtitleList;
  size_t fixed = which == kTitle ? title_fixed_ : subtitle_fixed_;
  if (list.size() > fixed) list.resize(fixed);
  const std::string& text = Items[which].text;
  if (text.empty()) return;
  for (const auto& e : list)
    if (e == text) return;
  list.push_back(text);
}

bool HeaderFooterModel::ValidateOk(std::vector<Refusal>& refusals) {
  refusals.clear();
  CdaHeaderFooter r = rec_;
  auto store = [&](Item i, uint8_t& on, char* text, uint8_t& h, uint8_t& v, CdaHfFont& f) {
    const ItemState& s = Items[i];
    if (text) {
      put(text, 41, s.text);
      // An item that is ticked but has no text is stored as off.
      on = s.on && !s.text.empty() ? 1 : 0;
    } else {
      on = s.on ? 1 : 0;
    }
    h = static_cast<uint8_t>(s.h < 0 ? 0 : s.h);
    v = VStored(s.v);
    f = s.font;
  };
  store(kTitle, r.title_on, r.title, r.title_h, r.title_v, r.title_font);
  store(kSubtitle, r.subtitle_on, r.subtitle, r.subtitle_h, r.subtitle_v, r.subtitle_font);
  store(kDate, r.date_on, r.date, r.date_h, r.date_v, r.date_font);
  store(kPage, r.page_on, nullptr, r.page_h, r.page_v, r.page_font);
  std::memset(r.page_format, 0, sizeof r.page_format);
  if (FormatIndex >= 0 && FormatIndex < 4) std::strcpy(r.page_format, kFormats[FormatIndex]);
  else r.page_on = 0;
  r.first_page = FirstPage;
  r.page_count = CountOn ? PageCount : 0;
  // Rounded, not truncated: the product can fall just below the whole number, and a tenth would be
  // lost.
  r.header_distance = static_cast<int32_t>(std::nearbyint(HeaderMm * 10));
  r.footer_distance = static_cast<int32_t>(std::nearbyint(FooterMm * 10));
  // Emptied on refusal too, so the lists need filling again either way.
  TitleList.clear();
  SubtitleList.clear();
  title_fixed_ = subtitle_fixed_ = 0;

  // A printer cannot print within 5 mm of the paper's edge: the band must
  // hold the largest font of the items placed in it.
  double upper = 0, lower = 0;
  // Font sizes are in tenths of a point. Only items at stored positions 0 and 1 count; 最上 and 最下
  // are left out.
  auto take = [&](uint8_t on, uint8_t v, const CdaHfFont& f) {
    if (!on) return;
    double pt = f.size / 10.0;
    if (v == 0 && pt > upper) upper = pt;
    if (v == 1 && pt > lower) lower = pt;
  };
  take(r.title_on, r.title_v, r.title_font);
  take(r.subtitle_on, r.subtitle_v, r.subtitle_font);
  take(r.date_on, r.date_v, r.date_font);
  take(r.page_on, r.page_v, r.page_font);
  auto height = [](double pt) { return pt * 25.4 / 72; };
  // The band minus 5 mm must hold the font. With 8.0 mm and 12 pt, 3 mm is less than 4.23 mm, so
  // the message offers 8 pt or 9.3 mm. The added 0.1 makes up for rounding to one decimal.
  auto check = [&](double band_tenths, double pt, const char* what, const char* side, const char* field) {
    double band = band_tenths / 10.0;
    if (pt == 0 || band - 5 >= height(pt)) return;
    int32_t p = static_cast<int32_t>((band - 5) * 72 / 25.4);
    char d[32];
    std::snprintf(d, sizeof d, "%.1f", height(pt) + 0.1 + 5);
    refusals.push_back({std::string(what) + "の文字列が印字禁止領域にかかる恐れがあります。 " + what +
                            "の文字サイズを" + std::to_string(p) + "ｐｔ以下にするか、離れ量(" + side + ")を" + d +
                            "以上にしてください。",
                        field});
  };
  check(r.header_distance, upper, "ヘッダー", "上", "UeEdit");
  check(r.footer_distance, lower, "フッター", "下", "SitaEdit");
  // Tested after both checks, so one call can report header and footer together.
  if (!refusals.empty()) return false;
  rec_ = r;
  return true;
}

}  // namespace shted
