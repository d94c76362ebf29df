// DIM_MODE_GET: the dimension settings of the mode information as the
// record `dimmode` (y4cad_de/dimmode.h).
#include <cstring>

#include "qcore/record.h"
#include "y4cad_de/dimmode.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// The dimension settings occupy 768 .. 893 of the mode information.
constexpr int16_t kDimAt = 768;
constexpr int16_t kDimLength = 126;

class DimBytes {
 public:
  explicit DimBytes(uint8_t* dbcb) { GET_MODE_INF(dbcb, kDimAt, b_, kDimLength); }
  const uint8_t* at(int pos) const { return b_ + (pos - kDimAt); }
  bool flag(int pos) const { return *at(pos) == 1; }
  int8_t i8(int pos) const { return static_cast<int8_t>(*at(pos)); }
  int16_t i16(int pos) const { return qor::ld_i16(at(pos)); }
  double tenths(int pos) const { return i16(pos) / 10.0; }
  double real(int pos) const { return qor::ld_f64(at(pos)); }

 private:
  uint8_t b_[kDimLength] = {};
};

// A stored text of up to 20 characters (flag byte, length byte, text) into
// a flag and a length-prefixed string; on only with text.
void stored_text(const DimBytes& d, int pos, bool* flg, uint8_t* str) {
  int len = *d.at(pos + 1);
  if (len > 20) len = 20;
  str[0] = uint8_t(len);
  std::memcpy(str + 1, d.at(pos + 2), size_t(len));
  *flg = *d.at(pos) == 1 && len > 0;
}

// A tolerance text: six characters without their trailing blanks.
void tolerance_text(const DimBytes& d, int pos, uint8_t* str) {
  int len = 6;
  while (len > 0 && d.at(pos)[len - 1] == ' ') --len;
  str[0] = uint8_t(len);
  std::memcpy(str + 1, d.at(pos), size_t(len));
}

}  // namespace

extern "C" void DIM_MODE_GET(uint8_t* dbcb, dimmode* mode) {
  if (!mode) return;
  DimBytes d(dbcb);
  dimmode m;
  std::memset(&m, 0, sizeof m);
  DimMode1Rec& r = m.dim_mode1_rec;
  r.dimens_put = d.flag(784);
  r.dim_arrow_rec.dim_kind = d.i16(768);
  r.dim_arrow_rec.arw_kind = d.i16(770);
  r.dim_arrow_rec.arw_size = d.tenths(774);
  r.dim_arrow_rec.str_size = d.tenths(776);
  r.dim_arrow_rec.str_flg = d.flag(778);
  r.direc = d.flag(785);
  r.write_way = d.i8(780);
  r.len_unit_rec.flg = d.flag(786);
  r.len_unit_rec.unit = d.i8(788);
  r.len_unit_rec.large = d.flag(787);
  r.len_unit_rec.figre = d.i8(789);
  r.round = d.real(796);
  r.ang_unit_rec.flg = d.flag(790);
  r.ang_unit_rec.unit = d.i8(791);
  r.ang_unit_rec.figre = d.i8(792);
  r.dim_zero = d.flag(794);
  bool flg = false;
  stored_text(d, 816, &flg, r.dim_str_rec.front_str);
  r.dim_str_rec.front_flg = flg;
  stored_text(d, 838, &flg, r.dim_str_rec.back_str);
  r.dim_str_rec.back_flg = flg;
  r.tick_rec.flg = d.flag(804);
  r.tick_rec.size = d.tenths(805);
  int16_t cent = d.i16(862);
  r.cent_rec.flg = cent > 0;
  r.cent_rec.size = (cent < 0 ? -int32_t(cent) : int32_t(cent)) / 10.0;
  r.assist_rec.flg = d.flag(779);
  r.assist_rec.size = d.real(808);
  r.error_rec.plus_flg = *d.at(864) != 0;
  tolerance_text(d, 865, r.error_rec.plus_str);
  r.error_rec.mins_flg = *d.at(871) != 0;
  tolerance_text(d, 872, r.error_rec.mins_str);
  r.error_rec.str_high = d.tenths(878);
  DimMode2Rec& l = m.dim_mode2_rec;
  l.length_l1 = d.tenths(880);
  l.length_l2 = d.tenths(882);
  l.length_l3 = d.tenths(884);
  l.length_l4 = d.tenths(886);
  l.length_l5 = d.tenths(888);
  l.length_s1 = d.tenths(890);
  l.length_s2 = d.tenths(892);
  std::memcpy(mode, &m, sizeof m);
}
