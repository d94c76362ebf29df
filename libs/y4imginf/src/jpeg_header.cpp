// The JPEG header through libjpeg: the frame's size and components, the
// density of the JFIF marker and, where that gives none, the resolution
// of the EXIF block.
#include <y4imginf/image_header.h>

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace y4img {

namespace {

// Measures a JPEG held in memory without decoding its pixels. libjpeg reports a fatal error
// through a callback that must not return, so fail jumps back into read_header, which then answers
// false. The decompressor and Errors belong to read_jpeg_header, so they outlive that jump and are
// destroyed on one path for success and failure alike.
struct Errors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// The cast holds because mgr is the first member of Errors.
void fail(j_common_ptr c) { std::longjmp(reinterpret_cast<Errors*>(c->err)->jump, 1); }
void quiet(j_common_ptr) {}

bool read_header(jpeg_decompress_struct* d, Errors* errors, const uint8_t* data, size_t size) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_decompress(d);
  jpeg_mem_src(d, data, static_cast<unsigned long>(size));
  // Must come before jpeg_read_header: libjpeg drops APP1 data unless told to keep it.
  jpeg_save_markers(d, JPEG_APP0 + 1, 0xFFFF);
  return jpeg_read_header(d, TRUE) == JPEG_HEADER_OK;
}

}  // namespace

bool read_jpeg_header(const uint8_t* data, size_t size, ImageHeader& out) {
  jpeg_decompress_struct d;
  // Zeroed so that the destroy call is valid even if creation fails early.
  std::memset(&d, 0, sizeof d);
  Errors errors;
  d.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = fail;
  errors.mgr.output_message = quiet;
  const bool ok = read_header(&d, &errors, data, size);
  ImageHeader h;
  if (ok) {
    h.kind = ImageKind::Jpeg;
    h.width = d.image_width;
    h.height = d.image_height;
    h.bits = 8 * d.num_components;
    if (d.saw_JFIF_marker && d.density_unit == 1) {
      h.xdpi = d.X_density;
      h.ydpi = d.Y_density;
    } else if (d.saw_JFIF_marker && d.density_unit == 2) {
      h.xdpi = d.X_density * 2.54;
      h.ydpi = d.Y_density * 2.54;
    }
    if (h.xdpi == 0 || h.ydpi == 0) {
      // The list lives in the decompressor's memory, so it is walked before the destroy. An APP1
      // block that is not EXIF is passed over.
      for (jpeg_saved_marker_ptr m = d.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && exif_resolution(m->data, m->data_length, h.xdpi, h.ydpi)) break;
    }
  }
  jpeg_destroy_decompress(&d);
  if (!ok || h.width <= 0 || h.height <= 0) return false;
  out = h;
  return true;
}

}  // namespace y4img
