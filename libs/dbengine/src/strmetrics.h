// The font entry of a drawing's font and the string metrics the engine
// answers its text-measuring commands with. The metrics are a replaceable
// source: the engine holds one `StringMetrics` and passes it the values of
// the command block and the font entry; by default the string-metrics
// library answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "qcore/record.h"
#include "y4strcal/y4strcal.h"

namespace dbeng {

// The font entry (77 bytes) the string-metrics library takes.
using FontEntry = FNT_ENTRY;

// Writing parameters of a text: the writing direction (radians; 0
// horizontal, pi/2 vertical), the character height and the width ratio.
// The scaled forms carry a scale of the height as a fourth value.
struct TextParams {
  double dir = 0, size = 0, ratio = 1;
};

class StringMetrics {
 public:
  virtual ~StringMetrics() = default;
  // Single-byte characters at half the width of double-byte ones.
  virtual bool halfwidth_ok(const FontEntry& f) = 0;
  // The font serves texts of the given kind (0 standard, 1 extended).
  virtual bool use_ok(int16_t kind, const FontEntry& f) = 0;
  // Adjusts the writing parameters for the font name before measuring.
  virtual void atmark_correct(const FontEntry& f, TextParams& p) = 0;
  // Length of the text along its base line.
  virtual double length(const FontEntry& f, const TextParams& p, std::string_view text) = 0;
  // Start and end of the base line (x1, y1, x2, y2) of a text whose base
  // point (0 left, 1 right, 2 centre) lies at the origin.
  virtual void se_point(int16_t base, const FontEntry& f, const TextParams& p, std::string_view text,
                        double out[4]) = 0;
  // A centred text at (x, y) of a height and angle: the base line (x1, y1,
  // x2, y2), its length and the height.
  virtual void centred_info(const double in[4], const FontEntry& f, std::string_view text, double out[6]) = 0;
  // A text fitted between two points (x1, y1, x2, y2): the spacing between
  // characters, the natural length and the distance of the points.
  virtual void pitch(const FontEntry& f, const TextParams& p, std::string_view text, const double pts[4],
                     double out[3]) = 0;
  // Prepares the splitting of a text fitted between two points into its
  // characters; answers the rotation of the pieces.
  virtual double arrange_init(const FontEntry& f, const TextParams& p, std::string_view text,
                              const double pts[4]) = 0;
  // The next piece: the text left after it, the piece, its advance and the
  // spacing after it, its position on the base line. False when none is left.
  virtual bool arrange_next(std::string& rest, std::string& piece, double& advance, double& gap, double& x,
                            double& y) = 0;
};

// The metrics of the string-metrics library Y4STRCAL; each source keeps
// its own splitting state, so every slot splits its texts on its own.
std::unique_ptr<StringMetrics> make_default_metrics();

}  // namespace dbeng
