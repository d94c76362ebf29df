// The cell metrics: texts measured from their characters and the font
// entry, without glyph shapes.
#include "strmetrics.h"

#include <cmath>
#include <vector>

#include "qcore/text.h"

namespace dbeng {

namespace {

bool vertical(const TextParams& p) { return std::fabs(std::cos(p.dir)) < 1e-6; }

// The characters of a text, a double-byte character whole.
std::vector<std::string_view> characters(std::string_view t) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < t.size();) {
    size_t n = (qor::is_lead(uint8_t(t[i])) && i + 1 < t.size()) ? 2 : 1;
    out.push_back(t.substr(i, n));
    i += n;
  }
  return out;
}

class CellMetrics final : public StringMetrics {
 public:
  bool halfwidth_ok(const FontEntry&) override { return true; }

  bool use_ok(int16_t kind, const FontEntry& f) override { return f.type == kind; }

  // A font named with a leading "@" sets its characters upright in square
  // cells.
  void atmark_correct(const FontEntry& f, TextParams& p) override {
    if (f.name[0] > 0 && f.name[1] == '@') p.ratio = 1.0;
  }

  double length(const FontEntry& f, const TextParams& p, std::string_view text) override {
    double l = 0;
    for (auto c : characters(text)) l += advance(f, p, c);
    return l;
  }

  void se_point(int16_t base, const FontEntry& f, const TextParams& p, std::string_view text,
                double out[4]) override {
    double l = length(f, p, text), ux = std::cos(p.dir), uy = -std::sin(p.dir);
    double from = base == 1 ? -l : base == 2 ? -l / 2 : 0;
    out[0] = ux * from;
    out[1] = uy * from;
    out[2] = ux * (from + l);
    out[3] = uy * (from + l);
  }

  void centred_info(const double in[4], const FontEntry& f, std::string_view text, double out[6]) override {
    TextParams p{0, in[2], 1};
    double l = length(f, p, text), ux = std::cos(in[3]), uy = std::sin(in[3]);
    out[0] = in[0] - ux * l / 2;
    out[1] = in[1] - uy * l / 2;
    out[2] = in[0] + ux * l / 2;
    out[3] = in[1] + uy * l / 2;
    out[4] = l;
    out[5] = in[2];
  }

  void pitch(const FontEntry& f, const TextParams& p, std::string_view text, const double pts[4],
             double out[3]) override {
    double l = length(f, p, text), d = std::hypot(pts[2] - pts[0], pts[3] - pts[1]);
    size_t n = characters(text).size();
    out[0] = n > 1 ? (d - l) / double(n - 1) : 0.0;
    out[1] = l;
    out[2] = d;
  }

  double arrange_init(const FontEntry& f, const TextParams& p, std::string_view text,
                      const double pts[4]) override {
    pieces_.clear();
    next_ = 0;
    text_.assign(text);
    double pt[3];
    pitch(f, p, text, pts, pt);
    double d = pt[2], ux = std::cos(p.dir), uy = -std::sin(p.dir), gap = pt[0];
    if (d > 0) {
      ux = (pts[2] - pts[0]) / d;
      uy = (pts[3] - pts[1]) / d;
    } else {
      gap = 0;
    }
    double at = 0;
    size_t from = 0;
    for (auto c : characters(text)) {
      double adv = advance(f, p, c);
      pieces_.push_back({from, c.size(), adv, gap, pts[0] + ux * at, pts[1] + uy * at});
      at += adv + gap;
      from += c.size();
    }
    return std::atan2(uy, ux) + p.dir;
  }

  bool arrange_next(std::string& rest, std::string& piece, double& adv, double& gap, double& x,
                    double& y) override {
    if (next_ >= pieces_.size()) {
      rest.clear();
      piece.clear();
      return false;
    }
    const Piece& q = pieces_[next_++];
    piece = text_.substr(q.from, q.len);
    rest = text_.substr(q.from + q.len);
    adv = q.advance;
    gap = q.gap;
    x = q.x;
    y = q.y;
    return true;
  }

 private:
  struct Piece {
    size_t from, len;
    double advance, gap, x, y;
  };
  std::string text_;
  std::vector<Piece> pieces_;
  size_t next_ = 0;

  double advance(const FontEntry& f, const TextParams& p, std::string_view c) {
    if (vertical(p)) return p.size;
    double cell = p.size * p.ratio;
    return (c.size() == 1 && halfwidth_ok(f)) ? cell / 2 : cell;
  }
};

}  // namespace

std::unique_ptr<StringMetrics> make_cell_metrics() { return std::make_unique<CellMetrics>(); }

}  // namespace dbeng
