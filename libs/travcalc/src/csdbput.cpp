// Module CSDBPUT: the closure summary of a computed route written into the
// header records of its input sheet.
#include <cmath>
#include <cstring>

#include "internal.h"
#include "qcore/record.h"
#include "survcalc/sheet_records.h"
#include "y4appkit/sheet_db.h"

namespace travcalc {

namespace {

// COPY_HEAD: the route, point, coordinate, direction, byte and mode fields
// of an old header record into a blank one (items 1 to 22, 24 to 27 and
// the two direction modes).
void copy_head(const Bytes& from, Bytes& to) {
  // Stops short of kField23, so that field keeps what blank() left in it; the copy takes up again
  // at kPages and ends before kLastDir.
  std::memcpy(to.data(), from.data(), size_t(head::kField23));
  std::memcpy(to.data() + head::kPages, from.data() + head::kPages, size_t(head::kLastDir - head::kPages));
  // The two mode bytes are taken one by one because the block copies do not carry them over.
  to[size_t(head::kStartMode)] = from[size_t(head::kStartMode)];
  to[size_t(head::kEndMode)] = from[size_t(head::kEndMode)];
}

// Zeroes the record first, so it has defined contents even when the label is not ok and
// CSD_INIT_RECORD is skipped.
void blank(const survcalc::SheetLabel& label, Bytes& rec) {
  std::fill(rec.begin(), rec.end(), 0);
  int32_t st = 1;
  if (label.ok) CSD_INIT_RECORD(label.handle, rec.data(), int16_t(rec.size()), &st);
}

}  // namespace

// Works in three steps: a route of several pages has its header records reset, the page count goes
// into record 1, and the results go into the record of the last page. With one page both writes
// meet in record 1.
void TRAVER_SEIDO_PUT(const Summary& s, const SHEET_REC* sheet) {
  const survcalc::SheetLabel label = survcalc::label_of(sheet, kHeadLabel);
  Bytes old(kHeadSize), rec(kHeadSize);
  if (s.pages > 1) {
    // The old record has to be read before the blank one is written over it, as copy_head takes
    // the route fields from this copy.
    survcalc::read_record(label, 1, old.data(), kHeadSize);
    blank(label, rec);
    survcalc::write_record(label, 1, rec.data(), kHeadSize);
    copy_head(old, rec);
    qor::st_i16(rec.data() + head::kPages, s.pages);
    survcalc::write_record(label, 1, rec.data(), kHeadSize);
    blank(label, rec);
    // With 3 pages, records 2 and 3 are blanked here and record 3 then receives the summary.
    for (int32_t p = 2; p <= s.pages; ++p) survcalc::write_record(label, p, rec.data(), kHeadSize);
  }
  // For a single page this is the only place that stores the page count; reading the record first
  // keeps its other fields.
  if (survcalc::read_record(label, 1, rec.data(), kHeadSize)) {
    qor::st_i16(rec.data() + head::kPages, s.pages);
    survcalc::write_record(label, 1, rec.data(), kHeadSize);
  }
  const int32_t last = s.pages > 1 ? s.pages : 1;
  // An unreadable last page starts from a blank record, not from the page 1 contents still in the
  // buffer.
  if (!survcalc::read_record(label, last, rec.data(), kHeadSize)) blank(label, rec);
  rec[size_t(head::kByte25)] = s.carried[0];
  rec[size_t(head::kByte26)] = s.carried[1];
  rec[size_t(head::kByte27)] = s.carried[2];
  // Summary holds radians while the sheet holds packed angles, which the result book turns back
  // with packed_to_rad.
  qor::st_f64(rec.data() + head::kLastDir, RAD_DMS_CHG(s.last_dir));
  qor::st_f64(rec.data() + head::kEndDirUsed, RAD_DMS_CHG(s.end_dir));
  // A negative misclosure keeps its sign in the packed form.
  const double w = RAD_DMS_CHG(std::fabs(s.misclosure));
  qor::st_f64(rec.data() + head::kMisclosure, s.misclosure < 0 ? -w : w);
  qor::st_f64(rec.data() + head::kSumAngles, RAD_DMS_CHG(s.sum_beta));
  qor::st_f64(rec.data() + head::kSumS, s.sum_s);
  qor::st_f64(rec.data() + head::kLinear, s.linear);
  qor::st_i16(rec.data() + head::kAngles, s.angles);
  qor::st_f64(rec.data() + head::kSumDx, s.sum_dx);
  qor::st_f64(rec.data() + head::kSumDy, s.sum_dy);
  qor::st_f64(rec.data() + head::kClosureX, s.ex);
  qor::st_f64(rec.data() + head::kClosureY, s.ey);
  // Stored as a whole number, since the book prints it after "1/": 12345.6 becomes 12346.
  qor::st_i32(rec.data() + head::kPrecision, int32_t(std::lround(s.denominator)));
  qor::st_f64(rec.data() + head::kStartXUsed, s.start_x);
  qor::st_f64(rec.data() + head::kStartYUsed, s.start_y);
  qor::st_f64(rec.data() + head::kEndXUsed, s.end_x);
  qor::st_f64(rec.data() + head::kEndYUsed, s.end_y);
  qor::st_f64(rec.data() + head::kShortest, s.shortest);
  radtrav::put_text(rec.data(), head::kStartName, 40, s.start);
  radtrav::put_text(rec.data(), head::kStartOriName, 40, s.start_ori);
  radtrav::put_text(rec.data(), head::kEndName, 40, s.end);
  radtrav::put_text(rec.data(), head::kEndOriName, 40, s.end_ori);
  survcalc::write_record(label, last, rec.data(), kHeadSize);
}

}  // namespace travcalc
