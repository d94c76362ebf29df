// The engine's string metrics: the calls of the string-metrics library
// Y4STRCAL, with the splitting state of fitted texts kept per source.
#include "strmetrics.h"

#include <vector>

#include "qcore/text.h"

namespace dbeng {

namespace {

// A length-prefixed copy of a text for the library's calls.
struct PText {
  // One length byte plus the 255 text bytes that the limit below allows.
  uint8_t b[256];
  explicit PText(std::string_view t) { qor::pstr_set(b, t, 255); }
};

// Passes font, direction, size and ratio on to the library as separate arguments. Apart from the
// splitting state in arranger_ the calls keep nothing here between them.
class LibraryMetrics final : public StringMetrics {
 public:
  bool halfwidth_ok(const FontEntry& f) override { return FONTHANKAKUOK_EX(&f); }

  bool use_ok(int16_t kind, const FontEntry& f) override { return QORFONTUSEOK_EX(kind, &f); }

  void atmark_correct(const FontEntry& f, TextParams& p) override {
    // The three values go in by address, so the caller's own p is changed and later measurements
    // with it use the adjusted values.
    STRING_ATMARKFONT_HOSEI(f.name, &p.dir, &p.size, &p.ratio);
  }

  double length(const FontEntry& f, const TextParams& p, std::string_view text) override {
    // The temporary PText lives until the end of this statement, so the library may read its bytes
    // during the call but not after it.
    return GETSTRINGLENG_EX(&f, p.dir, p.size, p.ratio, PText(text).b);
  }

  void se_point(int16_t base, const FontEntry& f, const TextParams& p, std::string_view text,
                double out[4]) override {
    GETSTRINGSEPOINT_EX(base, &f, p.dir, p.size, p.ratio, PText(text).b, &out[0], &out[1], &out[2], &out[3]);
  }

  void centred_info(const double in[4], const FontEntry& f, std::string_view text, double out[6]) override {
    GETCSTRINGINFO(in[0], in[1], in[2], in[3], &f, PText(text).b, &out[0], &out[1], &out[2], &out[3], &out[4],
                   &out[5]);
  }

  void pitch(const FontEntry& f, const TextParams& p, std::string_view text, const double pts[4],
             double out[3]) override {
    GETSTRINGPICH_EX(&f, p.dir, p.size, p.ratio, PText(text).b, pts[0], pts[1], pts[2], pts[3], &out[0], &out[1],
                     &out[2]);
  }

  double arrange_init(const FontEntry& f, const TextParams& p, std::string_view text,
                      const double pts[4]) override {
    // Sets up the state that arrange_next steps through, so it must come first. A second call here
    // replaces a split still in progress.
    return arranger_.init(f, p.dir, p.size, p.ratio, text, pts);
  }

  bool arrange_next(std::string& rest, std::string& piece, double& adv, double& gap, double& x,
                    double& y) override {
    return arranger_.next(rest, piece, adv, gap, x, y);
  }

 private:
  // Carries the split from arrange_init to the arrange_next calls; one object serves one text at a
  // time.
  y4strcal::Arranger arranger_;
};

}  // namespace

std::unique_ptr<StringMetrics> make_default_metrics() { return std::make_unique<LibraryMetrics>(); }

}  // namespace dbeng
