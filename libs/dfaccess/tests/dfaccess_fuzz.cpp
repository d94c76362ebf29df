// libFuzzer target: arbitrary bytes opened as a drawing and walked.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "qcore/paths.h"

namespace {
// Writes each input over one drawing file, opens it through DFACCESS and drives the reading calls
// over its elements and then its layer, view field, line type, group and font tables. Some inputs
// go on to the writing calls, and db_close ends the run in either case. The workspace is made once
// before the first input, and this path leads to the host file behind the name that db_open_ex is
// given. Most results are ignored.
std::filesystem::path g_file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/dfafuzz.XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (!dir) std::abort();
  qor::Workspace::open(std::filesystem::path(dir) / "ws");
  g_file = qor::host_path("B:\\F.DRW").path;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // The block ends before db_open_ex, so the stream is flushed and closed by then; truncating
    // keeps the tail of a longer earlier input out of a shorter one.
    std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  dfa_dbcb cb{};
  if (db_open_ex(&cb, "B:\\F.DRW", 0, 1) != 0) return 0;
  // Half the inputs also write and are written back at close.
  const bool write = size > 0 && (data[size - 1] & 1);
  // The low bit of the last byte decides: an input ending in 3 writes, one ending in 2 does not,
  // nor does an empty one.
  if (!write) db_not_update();
  int32_t n = 0;
  int guard = 0;
  for (db_head(&cb); db_rtn(&cb, &n) == 0 && guard < 5000; db_skp(&cb), ++guard) {
    db_element_ex r;
    db_read_ex2(&cb, &r);
    db_element_compact c;
    // db_read_ex2 has moved the cursor into the element, so the compact read must seek back to its
    // start.
    db_seek(&cb, n);
    db_read(&cb, &c, 0);
    int16_t rest = 0;
    db_rest_record(&cb, &rest);
    if (rest > 0) {
      // Only a positive rest may size the buffer: a negative int16_t would become a huge size_t.
      std::vector<uint8_t> tail(static_cast<size_t>(rest));
      db_get(&cb, tail.data(), rest);
    }
    if (r.kind == 28 && db_get_parts_prm_start(&cb, n) == 0) {
      db_element_ex p;
      int32_t pn;
      for (int k = 0; k < 50 && db_get_parts_prm(&cb, &p, &pn) != -2; ++k) {
      }
      db_get_parts_prm_end(&cb);
    }
    if (r.kind == 29 && db_get_hole_start(&cb, n) == 0) {
      for (int h = 1; h <= db_get_hole_count(&cb) && h < 5; ++h) {
        uint8_t f;
        if (db_get_holeprm_start2(&cb, h, &f) == 0) {
          uint8_t part[60];
          while (db_get_holeprm(&cb, part) == 0) {
          }
          db_get_holeprm_end(&cb);
        }
      }
      db_get_hole_end(&cb);
    }
    uint8_t dim[17];
    db_get_dim_exdata(&cb, n, dim);
    // The part, hole and dimension calls may leave the cursor elsewhere; without this seek db_skp
    // might not step on from element n.
    db_seek(&cb, n);
  }
  for (int16_t i = 0; i < 4; ++i) {
    uint8_t name[300];
    int16_t a, b, st;
    double blk[9];
    rep_layer(&cb, i, name, &a, &b, blk, &st);
    char nm[300];
    int16_t col, val;
    uint8_t fl;
    rep_layer_ex2(&cb, i, nm, &col, &val, &a, &b, blk, &fl, &st);
    dfa_vfield_rec vf;
    rep_vfield(&cb, i, &vf);
    float segs[10];
    uint8_t ns;
    get_att_line_detail(&cb, i, &a, &b, &ns, segs, nm);
    get_gname_ex(&cb, i, nm);
    uint8_t k;
    char fn[19], face[81];
    db_getqorfontinfomation(&cb, int16_t(200 + i), &k, fn, face);
  }
  if (write) {
    db_element_ex l{};
    l.kind = 2;
    l.layno = 1;
    db_eof(&cb);
    db_write_ex2(&cb, &l);
    cut_skp(&cb);
    db_seek(&cb, 1);
    uint8_t grow[300] = {};
    db_put(&cb, grow, sizeof grow);
    db_skp(&cb);
    uint8_t name[4] = {2, 'L', '1'};
    double blk[9] = {0, 0, 1, 1, 0, 1, 1, 0, 0};
    def_layer(&cb, 7, name, 1, 1, blk);
    def_vfield(&cb, 3, name, blk);
    set_gname_ex(&cb, 2, "G");
    db_put_prim_exdata(&cb, 1, 5, "abcd", 4);
    att_pnt(&cb, 9);
    db_putqorfontinfomation(&cb, "F", "FACE");
    uint8_t pr[16] = {1};
    prtjkn_infdef(&cb, 1, 0, pr, 16);
  }
  int16_t v;
  get_lyno(&cb, &v);
  get_vfno(&cb, &v);
  uint8_t b[2048];
  prtjkn_infrep(&cb, 1, 0, b, 2048);
  db_close(&cb);
  return 0;
}
