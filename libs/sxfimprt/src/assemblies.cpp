/*
 * Reads the composite curves, then the composite figures, then the sheet from the SXF library into
 * the converter. For each kind read_kind walks the records; the callback copies what it needs,
 * read_features appends the record's features, and only then does the record go back to the
 * library. A Failure thrown anywhere in these nested walks ends them, and read_kind turns it into
 * the result code. Widths met on the way are marked as used.
 */
#include <sxfimprt/assemblies.h>
#include <sxfimprt/converter.h>

#include <cstring>
#include <new>

namespace sxfimprt {

namespace {

// Failure codes of one assembly kind.
struct Codes {
  // reader: a walk failed; hand_back: returning a record raised an exception; creation: memory ran
  // out or a feature could not be kept.
  int reader, hand_back, creation;
};

// Thrown out of a walk to end it with a code.
struct Failure {
  int code;
};

void mark_used(SxfConverter& conv, int32_t width_code) {
  // Looked up with find so that a code missing from the width table adds no entry.
  auto it = conv.widths.find(width_code);
  if (it != conv.widths.end()) it->second.used = true;
}

void mark_widths(SxfConverter& conv, const SxfFeature& f) {
  if (is_drawn(f.code)) {
    mark_used(conv, f.as<sxf::Drawn>().line_width);
  } else if (f.code == kHatching) {
    const auto& h = f.as<sxf::HatchingFeature>();
    // The count comes from the file, so it is limited to the size of the line_width array before
    // it is used as a bound.
    const int lines = h.lines < 0 ? 0 : h.lines > sxf::kMaxHatchLines ? sxf::kMaxHatchLines : h.lines;
    for (int i = 0; i < lines; ++i) mark_used(conv, h.line_width[i]);
  }
}

// Loader codes start at 800001, so the last test also covers kException; other negative results do
// not count as failures.
bool is_library_failure(int rc) { return rc == -10001 || rc == -10002 || rc == -10003 || rc >= kAlreadyLoaded; }

// The features of the assembly read last, into `into`. A feature that
// cannot be kept ends the run with the assembly's creation code; any other
// exception ends the reading of this assembly's features.
void read_features(SxfConverter& conv, SxfAssembly& into, const Codes& codes) {
  try {
    const int rc = conv.library.each_feature([&](const char* name, void* structure) {
      const int code = feature_code(name);
      // Names without a feature code are passed over, and the walk goes on.
      if (code == 0) return;
      std::unique_ptr<SxfFeature> f;
      try {
        f = make_feature(code, &conv);
        f->take_structure(structure);
        mark_widths(conv, *f);
        into.append(std::move(f));
      } catch (int) {
        throw Failure{codes.creation};
      } catch (const std::bad_alloc&) {
        throw Failure{codes.creation};
      }
    });
    if (is_library_failure(rc)) throw Failure{codes.reader};
  } catch (const Failure&) {
    // Needed ahead of the catch-all below, which would otherwise swallow the failure and let the
    // run continue.
    throw;
  } catch (...) {
    // the features read so far stay
  }
}

template <class Take>
int read_kind(SxfConverter& conv, int kind, const Codes& codes, Take take) {
  try {
    const int rc = conv.library.each_assembly(kind, [&](int number, void* record) {
      try {
        take(number, record);
      } catch (const std::bad_alloc&) {
        throw Failure{codes.creation};
      }
      // The library gets the address of a local copy of the pointer. Nothing may refer to the
      // record after this step, so take must have copied its values.
      void* handed = record;
      int d = 0;
      try {
        d = conv.library.delete_assembly(kind, &handed);
      } catch (...) {
        throw Failure{codes.hand_back};
      }
      // Only an exception counts here; other results of the hand-back are ignored.
      if (d == kException) throw Failure{codes.hand_back};
    });
    return rc == 0 ? 0 : codes.reader;
  } catch (const Failure& f) {
    return f.code;
  } catch (...) {
    return codes.reader;
  }
}

}  // namespace

void SxfAssembly::append(std::unique_ptr<SxfFeature> feature) {
  // The feature keeps the assembly's plain address, so the assembly must not move; its owners hold
  // it by unique_ptr.
  feature->owner = this;
  features_.push_back(std::move(feature));
}

void paper_size(const sxf::SheetRecord& sheet, double& width, double& height) {
  static constexpr double kPaper[5][2] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297}};
  if (sheet.paper >= 0 && sheet.paper <= 4) {
    // The table lists the short side first. Paper 3 with orientation 0 gives 297 x 420, with any
    // other orientation 420 x 297.
    const bool upright = sheet.orientation == 0;
    width = kPaper[sheet.paper][upright ? 0 : 1];
    height = kPaper[sheet.paper][upright ? 1 : 0];
  } else {
    width = sheet.width;
    height = sheet.height;
  }
}

int read_assemblies(SxfConverter& conv) {
  const Codes curve_codes{30, 31, 32};
  int rc = read_kind(conv, sxf::kCompositeCurve, curve_codes, [&](int number, void* record) {
    auto a = std::make_unique<CompositeCurveAssembly>(&conv);
    std::memcpy(&a->record, record, sizeof a->record);
    a->number = number;
    read_features(conv, *a, curve_codes);
    // The curve's own width is marked besides those of its features, which read_features has done.
    mark_used(conv, a->record.line_width);
    conv.curves[number] = std::move(a);
  });
  if (rc) return rc;

  const Codes figure_codes{33, 34, 35};
  rc = read_kind(conv, sxf::kCompositeFigure, figure_codes, [&](int, void* record) {
    auto a = std::make_unique<LayeredAssembly>(&conv);
    const auto* r = static_cast<const sxf::FigureRecord*>(record);
    // strnlen stops at the field's size, so a name that fills it without a terminator is still
    // read correctly.
    a->name.assign(r->name, strnlen(r->name, sizeof r->name));
    a->kind = r->kind;
    read_features(conv, *a, figure_codes);
    const std::string name = a->name;
    // A later figure of the same name replaces the earlier one.
    conv.figures[name] = std::move(a);
  });
  if (rc) return rc;

  const Codes sheet_codes{36, 37, 38};
  return read_kind(conv, sxf::kSheet, sheet_codes, [&](int, void* record) {
    auto a = std::make_unique<LayeredAssembly>(&conv);
    const auto* r = static_cast<const sxf::SheetRecord*>(record);
    a->name.assign(r->name, strnlen(r->name, sizeof r->name));
    paper_size(*r, conv.paper_width, conv.paper_height);
    read_features(conv, *a, sheet_codes);
    // With several sheets the last one stays, as does its paper size.
    conv.sheet = std::move(a);
  });
}

}  // namespace sxfimprt
