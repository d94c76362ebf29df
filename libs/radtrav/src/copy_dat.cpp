// The copies of the input sheet into the calculation sheet (module
// COPY_DAT and RADTRAVS's copy) and the number formats of the calculation
// form.
#include <cstring>
#include <vector>

#include "qcore/text.h"
#include "radtrav/radtrav.h"
#include "survcalc/sheet_records.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/sheet_names.h"

namespace radtrav {

namespace {

using Bytes = std::vector<uint8_t>;
const Layout& In = kInputLayout;

void display(Bytes& r, int name_off, int disp_off) {
  uint8_t name[41], cell[17] = {};
  name_at(r.data(), name_off, name);
  SHT_DISP(0, name, cell);
  put_text(r.data(), disp_off, In.text, cell);
}

// The input header with its display texts set; an empty backsight name
// becomes the name of point 0 with an empty display text.
void prepare_head(Bytes& h) {
  display(h, In.h_route_name, In.h_route_disp);
  display(h, In.h_inst_name, In.h_inst_disp);
  if (h[size_t(In.h_back_name)] == 0) {
    put_text(h.data(), In.h_back_name, 40, qor::PStr("     0#").raw());
    put_text(h.data(), In.h_back_disp, In.text, qor::PStr("").raw());
  } else {
    display(h, In.h_back_name, In.h_back_disp);
  }
}

void prepare_row(Bytes& r, int32_t recno) {
  if (recno == 1) display(r, In.r_inst_name, In.r_inst_disp);
  display(r, In.r_sight_name, In.r_sight_disp);
  display(r, In.r_surv_name, In.r_surv_disp);
}

// A run of an input record moved to the calculation layout: bytes as they
// are, or a display text widened from 16 to 20 characters.
struct Run {
  int in, out, length;  // length 0: a display text
};
constexpr Run kHeadRuns[] = {{0, 0, 0},     {17, 21, 41},   {58, 62, 0},  {75, 83, 57},
                             {132, 140, 0}, {149, 161, 57}, {206, 218, 0}, {223, 239, 65},
                             {288, 304, 0}, {305, 325, 226}};
constexpr Run kRowRuns[] = {{0, 0, 1},     {1, 1, 0},     {18, 22, 41},  {59, 63, 0},
                            {76, 84, 41},  {117, 125, 65}, {182, 190, 26}, {208, 216, 0},
                            {225, 237, 64}};

// A 16-character display text into a 20-character field; a length byte
// past the field's capacity reads no further than the field.
void widen(const uint8_t* in, uint8_t* out) {
  uint8_t t[17] = {};
  t[0] = in[0] > 16 ? 16 : in[0];
  std::memcpy(t + 1, in + 1, t[0]);
  put_text(out, 0, kCalcLayout.text, t);
}

template <size_t N>
void move(const Run (&runs)[N], const Bytes& in, Bytes& out) {
  for (const Run& r : runs) {
    if (r.length > 0)
      std::memcpy(out.data() + r.out, in.data() + r.in, size_t(r.length));
    else
      widen(in.data() + r.in, out.data() + r.out);
  }
}

// The copy: the input records read, their display texts set, `head` and
// `row` turn them into the calculation sheet's records.
template <class Head, class Row>
bool copy(const SHEET_REC* input, const SHEET_REC* calc, const Layout& out, Head head, Row row) {
  const survcalc::SheetLabel ih = survcalc::label_of(input, kHeadLabel), ir = survcalc::label_of(input, kRowLabel);
  const survcalc::SheetLabel oh = survcalc::label_of(calc, kHeadLabel), orow = survcalc::label_of(calc, kRowLabel);
  Bytes h(size_t(In.head_size)), ho(size_t(out.head_size));
  if (!survcalc::read_record(ih, 1, h.data(), In.head_size)) return false;
  prepare_head(h);
  head(h, ho);
  survcalc::write_record(oh, 1, ho.data(), out.head_size);
  const int32_t n = survcalc::record_count(ir);
  Bytes r(size_t(In.row_size)), ro(size_t(out.row_size));
  for (int32_t i = 1; i <= n; ++i) {
    if (!survcalc::read_record(ir, i, r.data(), In.row_size)) return false;
    prepare_row(r, i);
    row(r, ro);
    survcalc::write_record(orow, i, ro.data(), out.row_size);
  }
  return true;
}

}  // namespace

bool DATA_COPY(const SHEET_REC* input, const SHEET_REC* calc) {
  return copy(
      input, calc, kCalcLayout, [](const Bytes& h, Bytes& out) { move(kHeadRuns, h, out); },
      [](const Bytes& r, Bytes& out) {
        move(kRowRuns, r, out);  // COPY_BODY
        out[size_t(kCalcLayout.r_flag)] = 0;
        put_text(out.data(), kCalcLayout.r_inst_disp, kCalcLayout.text, qor::PStr("").raw());
      });
}

bool DATA_COPY_SAME(const SHEET_REC* input, const SHEET_REC* calc) {
  return copy(
      input, calc, kInputLayout, [](const Bytes& h, Bytes& out) { out = h; },
      [](const Bytes& r, Bytes& out) { out = r; });
}

void FORM_SET(const SHEET_REC* calc) {
  const Conditions c = read_conditions();
  SHT_MACRO_STT(calc);
  for (int16_t item : {5, 6, 9, 10, 37, 38, 41, 42, 55, 56, 57, 58, 60, 61, 62, 63})
    MAKE_SHT_ZHY_FORM(calc, item, int16_t(c.coord_digits));
  for (int16_t item : {15, 20, 30, 32, 49, 50}) MAKE_SHT_ANG_FORM(calc, item, c.angle_digits);
  for (int16_t item : {36, 52}) MAKE_SHT_KYORI_FORM(calc, item, int16_t(c.dist_digits));
  int32_t st = 0;
  SHT_MACRO_END(calc, &st);
}

}  // namespace radtrav
