#include "shteditr_core/page_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qcore/text.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"

namespace shted {

namespace {

// Rounded to the nearest integer, halves to even.
double rnd(double v) { return std::nearbyint(v); }

constexpr int32_t kPaperKinds[] = {13, 14, 15, 24, 25, 1, 2, 3};

}  // namespace

// ------------------------------------------------------------------ paper

const std::vector<std::string>& PaperModel::PaperList() {
  static const std::vector<std::string> l = {"A3", "A4", "A5", "B4", "B5", "11x10ｲﾝﾁ", "11x15ｲﾝﾁ", "12x15ｲﾝﾁ"};
  return l;
}

const std::vector<std::string>& PaperModel::DirectionList() {
  static const std::vector<std::string> l = {"↓→", "→↓", "↓←", "←↓"};
  return l;
}

void PaperModel::SetPaperKind(int32_t kind) {
  for (int32_t i = 0; i < 8; ++i)
    if (kPaperKinds[i] == kind) PaperIndex = i;
}

int32_t PaperModel::GetPaperKind() const { return PaperIndex >= 0 && PaperIndex < 8 ? kPaperKinds[PaperIndex] : 0; }

void PaperModel::SetTitle(const std::string& title) { Title = title.substr(0, qor::safe_cut(title, 40)); }

bool PaperModel::ValidateOk(Refusal& r) const {
  if (Title.empty()) {
    r = {"タイトルは必ず入力して下さい", "TitleEdit"};
    return false;
  }
  for (int32_t i = 0; i < 4; ++i)
    if (Margins[i] < 0 || Margins[i] > 100.0 + 1e-9) {
      static const char* names[] = {"PageTran", "PageBran", "PageLran", "PageRran"};
      r = {"入力範囲(0.0～100.0)外です", names[i]};
      return false;
    }
  return true;
}

// ------------------------------------------------------------ figure size

int32_t SizeModel::GetHeight() const { return static_cast<int32_t>(rnd(height_ * 10.0)); }
int32_t SizeModel::GetWidth() const { return static_cast<int32_t>(rnd(width_ * 10.0)); }

std::string SizeModel::BaseLabel() const {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.1f × %.1f mm", base_h_, base_w_);
  return buf;
}

void SizeModel::limits() {
  double smax_h = rnd(max_h_ / base_h_ * 100), smax_w = rnd(max_w_ / base_w_ * 100);
  if (!Fixed) {
    Max = {max_h_, max_w_, smax_h, smax_w};
    return;
  }
  double s = std::min(smax_h, smax_w);
  Max[kScaleH] = Max[kScaleW] = s;
  Max[kHeight] = smax_h <= smax_w ? max_h_ : rnd(base_h_ * s / 100);
  Max[kWidth] = smax_w < smax_h ? max_w_ : rnd(base_w_ * s / 100);
  if (smax_h == smax_w) Max[kHeight] = max_h_, Max[kWidth] = max_w_;
  Value[kScaleW] = Value[kScaleH];
  Value[kWidth] = rnd(Value[kScaleW] * base_w_ / 10) / 10;
}

void SizeModel::Show() {
  max_h_ = std::min(max_h_, 3276.0f);
  max_w_ = std::min(max_w_, 3276.0f);
  height_ = std::min(height_, max_h_);
  width_ = std::min(width_, max_w_);
  Value = {height_, width_, rnd(height_ / base_h_ * 100), rnd(width_ / base_w_ * 100)};
  Fixed = Value[kScaleH] == Value[kScaleW];
  limits();
  width_ = static_cast<float>(Value[kWidth]);
}

void SizeModel::SetFixed(bool fixed) {
  Fixed = fixed;
  limits();
  height_ = static_cast<float>(Value[kHeight]);
  width_ = static_cast<float>(Value[kWidth]);
}

void SizeModel::Leave(Field f) {
  auto clamp = [&](int32_t i) { Value[i] = std::clamp(Value[i], 0.0, Max[i]); };
  clamp(f);
  switch (f) {
    case kHeight:
      height_ = static_cast<float>(Value[kHeight]);
      Value[kScaleH] = rnd(height_ / base_h_ * 100);
      if (Fixed) {
        Value[kWidth] = rnd(base_w_ * height_ / base_h_ * 10) / 10;
        Value[kScaleW] = Value[kScaleH];
      }
      break;
    case kWidth:
      width_ = static_cast<float>(Value[kWidth]);
      Value[kScaleW] = rnd(width_ / base_w_ * 100);
      if (Fixed) {
        Value[kHeight] = rnd(base_h_ * width_ / base_w_ * 10) / 10;
        Value[kScaleH] = Value[kScaleW];
      }
      break;
    case kScaleH:
      Value[kHeight] = rnd(Value[kScaleH] * base_h_ / 10) / 10;
      if (Fixed) {
        Value[kScaleW] = Value[kScaleH];
        Value[kWidth] = rnd(Value[kScaleW] * base_w_ / 10) / 10;
      }
      break;
    case kScaleW:
      Value[kWidth] = rnd(Value[kScaleW] * base_w_ / 10) / 10;
      if (Fixed) {
        Value[kScaleH] = Value[kScaleW];
        Value[kHeight] = rnd(Value[kScaleH] * base_h_ / 10) / 10;
      }
      break;
  }
  height_ = static_cast<float>(Value[kHeight]);
  width_ = static_cast<float>(Value[kWidth]);
}

// ------------------------------------------------------------- page list

void PageEditModel::Show() {
  Items.clear();
  Selected.clear();
  int32_t n = 0;
  if (CdaGetPageCount(doc_, &n) != 0) n = 0;
  for (int32_t i = 1; i <= n; ++i) Items.push_back("P" + std::to_string(i));
}

void PageEditModel::Drop(int32_t source, int32_t target) {
  int32_t n = static_cast<int32_t>(Items.size());
  if (source == target || source < 0 || target < 0 || source >= n || target >= n) return;
  std::string moved = Items[source];
  Items.erase(Items.begin() + source);
  Items.insert(Items.begin() + target, moved);
  Selected.clear();
  CdaMovePage(doc_, source + 1, target + 1);
}

void PageEditModel::Delete() {
  if (Selected.empty()) return;
  if (Selected.size() >= Items.size()) {
    ShowErrorMessage(ui_, "すべてのページを削除することはできません");
    return;
  }
  if (!AskYesNo(ui_, true, "選択されているすべてのページを削除します")) return;
  for (auto it = Selected.rbegin(); it != Selected.rend(); ++it) {
    CdaPutCurPage(doc_, *it + 1);
    CdaDeletePage(doc_);
    Items.erase(Items.begin() + *it);
  }
  Selected.clear();
}

// ----------------------------------------------------------- go to page

void PageSetModel::SetText(const std::string& text) {
  std::string t = text.substr(0, text.find('.'));
  Page = t.empty() ? 0 : std::atoi(t.c_str());
}

bool PageSetModel::ValidateOk(Refusal& r) const {
  if (Page < 1 || Page > Count) {
    r = {"入力範囲(1～" + std::to_string(Count) + ")外です", "NowPageEdit"};
    return false;
  }
  return true;
}

}  // namespace shted
