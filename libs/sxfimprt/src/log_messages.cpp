/*
 * Words the messages of a conversion and writes them to the log under a section and a key.
 * Repeatable messages take their key from a counter per family, while one-time notices are held
 * back by a flag after the first. For a failed element, conversion_error has element_data_rows
 * turn the raw SXF structure into labelled text, collected in Rows, and logs it row by row.
 */
#include <sxfimprt/feature.h>
#include <sxfimprt/log_messages.h>

#include <common_lib/sxf_records.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace sxfimprt {

namespace {

// The result holds at most 1023 bytes; longer text is cut by vsnprintf, which still ends it with a
// null. Arguments must match the format exactly, so strings are passed as c_str().
std::string format(const char* f, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, f);
  std::vsnprintf(buf, sizeof buf, f, ap);
  va_end(ap);
  return buf;
}

// Stops at the null or at the end of the field, whichever comes first, so a completely filled
// field is read whole without running past it.
std::string text(const char (&field)[sxf::kTextBytes]) { return std::string(field, strnlen(field, sizeof field)); }

// Angles: 14 decimals below 10, 13 below 100, else 12.
int angle_digits(double v) {
  // Keeps 15 significant digits at each size: 5.5 gets 14 decimals, 45.5 gets 13 and 123.25 gets
  // 12. The magnitude decides, so a minus sign changes nothing.
  const double m = std::fabs(v);
  return m < 10.0 ? 14 : m < 100.0 ? 13 : 12;
}

// Rows are kept in the order of the calls, and that order becomes the numbering in the log. Each
// value stands in brackets after its label: i with "方向" and 1 gives "方向 [1]".
struct Rows {
  std::vector<std::string> rows;
  void i(const char* label, int32_t v) { rows.push_back(format("%s [%d]", label, v)); }
  void s(const char* label, const std::string& v) { rows.push_back(format("%s [%s]", label, v.c_str())); }
  void len(const char* label, double v) { rows.push_back(format("%s [%.6lf]", label, v)); }
  void pt(const char* label, double x, double y) { rows.push_back(format("%s [%.6lf][%.6lf]", label, x, y)); }
  // The "*" takes the number of decimals from the argument before the value.
  void ang(const char* label, double v) { rows.push_back(format("%s [%.*lf]", label, angle_digits(v), v)); }
  // The four attributes that drawn elements have in common, put first in their rows.
  void drawn(const sxf::Drawn& d) {
    i("レイヤコード", d.layer);
    i("色コード", d.colour);
    i("線種コード", d.line_kind);
    i("線幅コード", d.line_width);
  }
  void points(int32_t count, const sxf::SxfRealArray& x, const sxf::SxfRealArray& y) {
    // The stated count is not relied on alone: with a count of 5 and arrays of 4 and 6, 4 rows are
    // written. An array without data counts as 0, and a negative count gives no rows.
    const int32_t n = std::min({count, x.data ? x.size : int32_t(0), y.data ? y.size : int32_t(0)});
    for (int32_t k = 0; k < n; ++k) rows.push_back(format("%d点目 [%.6lf][%.6lf]", k + 1, x.at(k), y.at(k)));
  }
  void holes(int32_t count, const sxf::SxfIntArray& h) {
    // Bounded as in points, here by the one array of codes.
    const int32_t n = std::min(count, h.data ? h.size : int32_t(0));
    for (int32_t k = 0; k < n; ++k) rows.push_back(format("%d領域目 中抜きフィーチャコード [%d]", k + 1, h.at(k)));
  }
};

}  // namespace

// Picks a fixed-pitch face by whether the name contains "明朝", and keeps a leading "@", which marks
// the vertical form. "@ＭＳ Ｐ明朝" gives "@ＭＳ 明朝"; an empty name gives "ＭＳ ゴシック".
std::string variable_pitch_substitute(const std::string& face) {
  const bool mincho = face.find("明朝") != std::string::npos;
  if (!face.empty() && face[0] == '@') return mincho ? "@ＭＳ 明朝" : "@ＭＳ ゴシック";
  return mincho ? "ＭＳ 明朝" : "ＭＳ ゴシック";
}

// All font messages share this counter, so the FONT_ numbers run on across their different
// wordings.
void LogMessages::font(const std::string& t) { log_.write("USER", ("FONT_" + std::to_string(++font_)).c_str(), t); }

// The caller supplies the flag, one for each notice. A fixed key is enough because a second call
// with the same flag writes nothing.
void LogMessages::once(bool& done, const char* section, const char* key, const char* t) {
  if (done) return;
  done = true;
  log_.write(section, key, t);
}

void LogMessages::font_replaced(const std::string& sxf_font, const std::string& face) {
  font(format("フォント｢%s｣を｢%s｣に置換しました。", sxf_font.c_str(), face.c_str()));
}
void LogMessages::font_added(const std::string& sxf_font) {
  font(format("フォント｢%s｣を追加しました。", sxf_font.c_str()));
}
void LogMessages::font_added_variable_pitch(const std::string& sxf_font) {
  // Names the same substitute that variable_pitch_substitute gives to its other callers, so the
  // message and the face displayed agree as long as both use it.
  font(format("可変ピッチフォント｢%s｣を追加しました。固定ピッチフォント｢%s｣で代替表示します。", sxf_font.c_str(),
              variable_pitch_substitute(sxf_font).c_str()));
}
void LogMessages::font_missing(const std::string& sxf_font) {
  // The substitute named here is the same whatever the missing font is called.
  font(format("環境にないフォント｢%s｣を追加しました。｢%s｣で代替表示します。", sxf_font.c_str(), "ＭＳ ゴシック"));
}
void LogMessages::vertical_font() {
  // Keeps its own flag and does not go through once, because its key comes from the running font
  // counter.
  if (vertical_) return;
  vertical_ = true;
  font("縦書きフォント(＠フォント)で横書き配置の文字列がありました。縦書き配置で表示を行います。");
}
void LogMessages::group_layer(const std::string& group, const std::string& layer) {
  log_.write("USER", ("GROUP_" + std::to_string(++group_)).c_str(),
             format("作図グループ｢%s｣内の図形要素の層を｢%s｣に置換しました。", group.c_str(), layer.c_str()));
}

namespace {
// Raises the caller's counter, so call it exactly once for each message; a second call would leave
// a gap in the numbers. The raster messages share one counter.
std::string raster_key(int& n) { return "RASTER_" + std::to_string(++n); }
}  // namespace

void LogMessages::raster_rotated() {
  log_.write("USER", raster_key(raster_).c_str(), "回転したラスタは取り込めません。配置矩形のみ表示します。");
}
void LogMessages::raster_missing(const std::string& file) {
  log_.write("USER", raster_key(raster_).c_str(), format("ラスタファイル｢%s｣が存在しません。", file.c_str()));
}
void LogMessages::raster_info_failed(const std::string& file) {
  log_.write("USER", raster_key(raster_).c_str(), format("ラスタファイル｢%s｣の情報取得に失敗しました。", file.c_str()));
}
void LogMessages::raster_copied(const std::string& file, const std::string& copy) {
  log_.write("USER", raster_key(raster_).c_str(),
             format("ラスタファイル｢%s｣を｢%s｣にコピーしました。", file.c_str(), copy.c_str()));
}
void LogMessages::raster_copy_failed(const std::string& file, const std::string& copy, bool copy_read_only) {
  log_.write("USER", raster_key(raster_).c_str(),
             format(copy_read_only ? "ラスタファイル｢%s｣を｢%s｣へのコピーに失敗しました。書き込み先ファイルに読み取り専用属性がついています。"
                                   : "ラスタファイル｢%s｣を｢%s｣へのコピーに失敗しました。",
                    file.c_str(), copy.c_str()));
}
void LogMessages::raster_folder_unset() {
  log_.write("USER", raster_key(raster_).c_str(), "ラスタファイルコピー先フォルダが未設定です。");
}
void LogMessages::raster_folder_missing(const std::string& folder) {
  log_.write("USER", raster_key(raster_).c_str(), format("ラスタファイルコピー先フォルダ｢%s｣が存在しません。", folder.c_str()));
}
void LogMessages::extended_layer() {
  // The first extended layer is reported and later ones are silent; the numbers of the layers are
  // not part of the message.
  once(layer_, "USER", "LAYER_1", "拡張層（999番以降の層）が登録されました。拡張層のCAD編集は制限されます。");
}
void LogMessages::polyline_split() {
  once(polyline_, "DEVELOPER", "POLYLINE_1", "折れ線の構成点数が最大構成点数を超える為分割しました。");
}
void LogMessages::spline_split() {
  once(spline_, "DEVELOPER", "SPLINE_1", "スプラインの構成点数が最大構成点数を超える為分割しました。");
}
void LogMessages::leader_cut() {
  once(pcline_, "DEVELOPER", "PCLINE_1", "引き出し線の構成点数が最大構成点数を越える為超過分をカットしました。");
}

void LogMessages::text_ratio_reset() {
  once(text_ratio_, "DEVELOPER", "TEXT_1", "文字枠から幅／高さ比を求められない文字列を比率1で書き込みました。");
}

void LogMessages::different_scale(DiffScaleKind kind, bool developer) {
  // Indexed by the value of DiffScaleKind, so the order of these names must follow the order of
  // its enumerators, and a new kind needs a new name.
  static const char* const kWhat[8] = {"円", "円弧", "楕円", "楕円弧", "角度寸法線", "バルーン", "ハッチング", "作図部品"};
  const int k = static_cast<int>(kind), s = developer ? 1 : 0;
  // Flags are kept per audience and kind: a second circle logs nothing, while a first balloon
  // after it still does.
  if (diff_done_[s][k]) return;
  diff_done_[s][k] = true;
  const std::string t = developer ? format("異縮尺部分図上の%sを仮パーツでラップしました。", kWhat[k])
                                  : format("異縮尺部分図上に%sがありました。", kWhat[k]);
  // User and developer keys are counted apart, so the same key can occur in both sections.
  log_.write(developer ? "DEVELOPER" : "USER", ("DIFSCALE_" + std::to_string(++diff_count_[s])).c_str(), t);
}

void LogMessages::not_finite(const char* element) {
  // Not limited to one message: each member passed over gets its own number.
  log_.write("DEVELOPER", ("NONFINITE_" + std::to_string(++not_finite_)).c_str(),
             format("%sに数値でない値がある為変換しませんでした。", element));
}

void LogMessages::figure_cycle(const std::string& figure) {
  log_.write("USER", "SFIG_1", format("複合図形｢%s｣が自分自身を配置している為変換できません。", figure.c_str()));
}

void LogMessages::conversion_error(int code, const void* data) {
  // A code outside 1 to 21 is dropped without a log entry.
  if (code < 1 || code > 21) return;
  log_.write("CONVERTERROR", "ElementType", element_name(code));
  // Without data there are no rows, and the entry consists of the element's name alone.
  const std::vector<std::string> rows = element_data_rows(code, data);
  // Keys count from 1, so rows[0] is logged as DATA_1.
  for (size_t k = 0; k < rows.size(); ++k) log_.write("CONVERTERROR", ("DATA_" + std::to_string(k + 1)).c_str(), rows[k]);
}

// The code decides which structure the pointer is read as, and nothing here can verify it: data
// must point to the structure that belongs to code. Null gives an empty list.
std::vector<std::string> element_data_rows(int code, const void* data) {
  Rows r;
  if (!data) return {};
  switch (code) {
    case kLine: {
      const auto& f = *static_cast<const sxf::LineFeature*>(data);
      r.drawn(f.d);
      r.pt("始点", f.start_x, f.start_y);
      r.pt("終点", f.end_x, f.end_y);
      break;
    }
    case kCircle: {
      const auto& f = *static_cast<const sxf::CircleFeature*>(data);
      r.drawn(f.d);
      r.pt("中心", f.cx, f.cy);
      r.len("半径", f.radius);
      break;
    }
    case kArc: {
      const auto& f = *static_cast<const sxf::ArcFeature*>(data);
      r.drawn(f.d);
      r.pt("中心", f.cx, f.cy);
      r.len("半径", f.radius);
      r.i("方向", f.direction);
      r.ang("始角", f.start_angle);
      r.ang("終角", f.end_angle);
      break;
    }
    case kEllipse: {
      const auto& f = *static_cast<const sxf::EllipseFeature*>(data);
      r.drawn(f.d);
      r.pt("中心", f.cx, f.cy);
      r.len("X半径", f.radius_x);
      r.len("Y半径", f.radius_y);
      break;
    }
    case kEllipseArc: {
      const auto& f = *static_cast<const sxf::EllipseArcFeature*>(data);
      r.drawn(f.d);
      r.pt("中心", f.cx, f.cy);
      r.len("X半径", f.radius_x);
      r.len("Y半径", f.radius_y);
      r.i("方向", f.direction);
      r.ang("方向角", f.rotation);
      r.ang("始角", f.start_angle);
      r.ang("終角", f.end_angle);
      break;
    }
    case kPolyline: {
      const auto& f = *static_cast<const sxf::PolylineFeature*>(data);
      r.drawn(f.d);
      // The count is logged as stated, while the rows that follow stop at the data present, so a
      // mismatch between them shows in the log.
      r.i("構成点数", f.points);
      r.points(f.points, f.x, f.y);
      break;
    }
    case kText: {
      const auto& f = *static_cast<const sxf::TextFeature*>(data);
      // A text has no line kind or width, so its attributes are listed singly and not through
      // drawn.
      r.i("レイヤコード", f.layer);
      r.i("色コード", f.colour);
      r.i("フォントコード", f.font);
      r.s("文字列", text(f.text));
      r.pt("基点", f.t.x, f.t.y);
      r.len("高さ", f.t.height);
      r.len("幅", f.t.width);
      r.len("間隔", f.t.spacing);
      r.ang("回転角", f.t.angle);
      r.ang("スラント角", f.t.slant);
      r.i("配置基点", f.t.base_point);
      r.i("方向", f.t.direction);
      break;
    }
    case kPointMarker: {
      const auto& f = *static_cast<const sxf::PointMarkerFeature*>(data);
      r.i("レイヤコード", f.layer);
      r.i("色コード", f.colour);
      r.pt("配置位置", f.x, f.y);
      r.i("マーカコード", f.marker);
      r.ang("回転角", f.rotation);
      r.len("尺度", f.scale);
      break;
    }
    case kSpline: {
      const auto& f = *static_cast<const sxf::SplineFeature*>(data);
      r.drawn(f.d);
      r.i("開閉区分", f.closed);
      r.i("頂点数", f.points);
      r.points(f.points, f.x, f.y);
      break;
    }
    case kExternalSymbol: {
      const auto& f = *static_cast<const sxf::ExternalSymbolFeature*>(data);
      r.i("レイヤコード", f.layer);
      r.i("色コードフラグ", f.colour_flag);
      // Logged whatever the flag above it says.
      r.i("色コード", f.colour);
      r.s("シンボル名", text(f.name));
      r.pt("配置位置", f.x, f.y);
      r.ang("回転角", f.rotation);
      r.len("倍率", f.scale);
      break;
    }
    case kHatching: {
      const auto& f = *static_cast<const sxf::HatchingFeature*>(data);
      r.i("レイヤコード", f.layer);
      r.i("パターン数", f.lines);
      // The row above shows the count as stated; the loop limits it so that p stays below
      // kMaxHatchLines. A negative count gives no pattern rows.
      const int n = std::clamp(f.lines, 0, sxf::kMaxHatchLines);
      for (int p = 0; p < n; ++p) {
        // The pattern's number is part of the label, counted from 1, so these rows are formatted
        // here and not by the helpers with fixed labels.
        r.rows.push_back(format("%dパターン目 色コード [%d]", p + 1, f.colour[p]));
        r.rows.push_back(format("%dパターン目 線種コード [%d]", p + 1, f.line_kind[p]));
        r.rows.push_back(format("%dパターン目 線幅コード [%d]", p + 1, f.line_width[p]));
        r.rows.push_back(format("%dパターン目 配置位置 [%.6lf][%.6lf]", p + 1, f.origin_x[p], f.origin_y[p]));
        r.rows.push_back(format("%dパターン目 間隔 [%.6lf]", p + 1, f.spacing[p]));
        r.rows.push_back(format("%dパターン目 角度 [%.*lf]", p + 1, angle_digits(f.angle[p]), f.angle[p]));
      }
      r.i("外形フィーチャコード", f.outline);
      r.i("中抜き領域数", f.holes);
      // Shows the codes of the inner outlines, as many as the count and the array both allow.
      r.holes(f.holes, f.hole);
      break;
    }
    case kExternalHatch: {
      const auto& f = *static_cast<const sxf::ExternalHatchFeature*>(data);
      r.i("レイヤコード", f.layer);
      r.s("ハッチング名", text(f.name));
      r.i("外形フィーチャコード", f.outline);
      r.i("中抜き領域数", f.holes);
      r.holes(f.holes, f.hole);
      break;
    }
    case kColourFill: {
      const auto& f = *static_cast<const sxf::ColourFillFeature*>(data);
      r.i("レイヤコード", f.layer);
      r.i("色コード", f.colour);
      r.i("外形フィーチャコード", f.outline);
      r.i("中抜き領域数", f.holes);
      r.holes(f.holes, f.hole);
      break;
    }
    case kTileFill: {
      const auto& f = *static_cast<const sxf::TileFillFeature*>(data);
      r.i("レイヤコード", f.layer);
      r.s("既定義シンボル名", text(f.name));
      r.i("色コード", f.colour);
      r.pt("配置位置", f.origin_x, f.origin_y);
      r.len("ベクトル１の大きさ", f.vector1);
      r.ang("ベクトル１の角度", f.angle1);
      r.len("ベクトル２の大きさ", f.vector2);
      r.ang("ベクトル２の角度", f.angle2);
      // The scales of a tile are printed with the decimals of an angle: 1.0 appears with 14
      // decimals, against 6 for the scales of a placed figure.
      r.ang("X尺度", f.scale_x);
      r.ang("Y尺度", f.scale_y);
      r.ang("パターン角度", f.angle);
      r.i("外形フィーチャコード", f.outline);
      r.i("中抜き領域数", f.holes);
      r.holes(f.holes, f.hole);
      break;
    }
    case kFigurePlacement: {
      const auto& f = *static_cast<const sxf::FigurePlacementFeature*>(data);
      r.i("レイヤコード", f.layer);
      r.s("複合図形名", text(f.name));
      r.pt("配置位置", f.x, f.y);
      r.ang("回転角", f.angle);
      r.len("X尺度", f.scale_x);
      r.len("Y尺度", f.scale_y);
      break;
    }
    // Reads the start of the structure as the common attributes, so a code that ends up here must
    // belong to a structure that begins with them.
    default:
      // Dimensions, leaders and balloons: their codes; the rest of their
      // rows come with their element writers.
      r.drawn(*static_cast<const sxf::Drawn*>(data));
      break;
  }
  return r.rows;
}

}  // namespace sxfimprt
