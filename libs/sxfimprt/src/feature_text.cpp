// The text: its string element, the SXF values with their read-back, and
// the whole of a long text.
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>
#include <sxfimprt/text_geometry.h>

#include <common_lib/sxf_records.h>
#include <qcore/record.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace sxfimprt {

namespace {

// The tag -5 block of a string element.
struct QOR_PACKED TextNote {
  // The block is stored as raw bytes, so the order and types of these fields are its format. The
  // values of the SXF text come first, then the computed layout, then the figures worked back from
  // the written element.
  double x, y, height, width, spacing, angle, slant;
  int32_t alignment, direction;
  double ratio, computed_height;
  int32_t characters;
  double back_x, back_y, back_height, back_width, back_spacing, back_angle;
  double read_slant, read_ratio, read_height;
};

void put(std::vector<uint8_t>& out, const void* data, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + n);
}

// Adds slightly more than a half before truncating, so a positive value goes to the nearest
// hundredth: 1.237 becomes 124.200001, then 124, then 1.24.
double hundredths(double v) { return std::trunc(v * 100 + 0.500001) / 100; }

// 18 doubles and 3 integers make 156 bytes without padding; a changed field or lost packing stops
// the build here.
static_assert(sizeof(TextNote) == 156);

}  // namespace

int TextFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform&,
                       const PlacementTransform& readback_placement, const PlacementTransform&,
                       int32_t layer_override, ElementIdList& elements, const std::string& group_name,
                       int destination) {
  const auto& text = as<sxf::TextFeature>();
  // The field may be full to its last byte without a null, so the length is bounded by the field's
  // size.
  const std::string whole(text.text, strnlen(text.text, sizeof text.text));
  TextInput in;
  in.place = text.t;
  in.characters = character_count(whole);
  in.bytes = static_cast<int>(whole.size());
  in.font_number = context->FontNumber(drawing, text.font);
  in.vertical_font_code = context->IsVerticalFontCode(text.font);
  in.adjust = context->settings.adjust_text;
  const TextLayout layout = layout_text(in, placement);
  if (layout.ratio_reset) context->messages.text_ratio_reset();
  // The font was resolved to a vertical one while the text itself runs horizontally.
  if (context->IsVerticalFontNumber(drawing, in.font_number) && near_zero_coarse(layout.direction_offset))
    context->messages.vertical_font();

  db_element_ex rec{};
  rec.kind = 7;
  // The offsets are those of a kind 7 record. Height at 10, ratio at 18 and slant at 26 are read
  // again by the same numbers after the write, so both places must change together.
  put_field<int16_t>(rec, 6, context->PenNumber(drawing, text.colour, 0));
  put_field<int16_t>(rec, 8, in.font_number);
  put_field<double>(rec, 10, layout.height);
  put_field<double>(rec, 18, layout.ratio);
  put_field<double>(rec, 26, layout.slant);
  // Base points 1 to 9 are stored as 0 to 8: 5 becomes 4. A value outside that range is treated as
  // 1 and stored as 0.
  put_field<int32_t>(rec, 34, (text.t.base_point >= 1 && text.t.base_point <= 9 ? text.t.base_point : 1) - 1);
  put_field<double>(rec, 38, layout.start.x);
  put_field<double>(rec, 46, layout.start.y);
  put_field<double>(rec, 54, layout.end.x);
  put_field<double>(rec, 62, layout.end.y);
  put_field<double>(rec, 70, layout.direction_offset);

  // The element's own data shows at most 80 bytes. A longer text is also attached whole under tag
  // -3 below, so the limit here and the test there belong together.
  const std::string shown = sjis_cut_string(whole, 80);
  std::vector<uint8_t> data;
  // The text is preceded by its byte count in 16 bits, without a closing null.
  const int16_t count = static_cast<int16_t>(shown.size());
  put(data, &count, 2);
  put(data, shown.data(), shown.size());
  // The callback puts the string data out as part of the element's write, and the returned
  // position is what the notes below are attached to.
  const int32_t position =
      write_element(drawing, rec, layer_override, elements, group_name, destination, [&](int32_t) {
        put_element_data(drawing, destination, data.data(), static_cast<int16_t>(data.size()));
      });

  const TextReadBack back = read_back_text(rec, in.characters, in.bytes,
                                           context->IsVerticalFontNumber(drawing, in.font_number), readback_placement);
  TextNote note{text.t.x, text.t.y, text.t.height, text.t.width, text.t.spacing, text.t.angle, text.t.slant,
                text.t.base_point, text.t.direction, layout.ratio, layout.height, in.characters,
                back.x, back.y, back.height, back.width, back.spacing, back.angle,
                hundredths(layout.slant), hundredths(layout.ratio), layout.height};
  db_element_ex written{};
  int32_t at = -1;
  // Only an element in the main list is read again. The seek must land on the same position and
  // the record must be of kind 7; if one step fails, the computed values already in the note
  // remain.
  if (destination == kMainList && db_seek(&drawing, position) == 0 && db_rtn(&drawing, &at) == 0 && at == position &&
      db_read_ex2(&drawing, &written) == 0 && written.kind == 7) {
    std::memcpy(&note.read_slant, reinterpret_cast<const uint8_t*>(&written) + 26, 8);
    std::memcpy(&note.read_ratio, reinterpret_cast<const uint8_t*>(&written) + 18, 8);
    std::memcpy(&note.read_height, reinterpret_cast<const uint8_t*>(&written) + 10, 8);
  }
  db_put_prim_exdata(&drawing, position, -5, &note, sizeof note);
  if (whole.size() > 80) {
    std::vector<uint8_t> all;
    const int16_t n = static_cast<int16_t>(whole.size());
    put(all, &n, 2);
    put(all, whole.data(), whole.size());
    db_put_prim_exdata(&drawing, position, -3, all.data(), static_cast<int16_t>(all.size()));
  }
  return 0;
}

}  // namespace sxfimprt
