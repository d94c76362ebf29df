// Module A_MAIN: the drawing's settings copied value for value, and the
// copy driver.
#include "y4squeez/a_main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"
#include "y4squeez/paper_values.h"
#include "y4squeez/prm_cpy.h"

namespace squeez {

namespace {

// A zero-terminated text of the interface as a length-prefixed one, and back.
qor::PStr pstr_of(const char* z) { return qor::PStr(std::string_view(z, strnlen(z, 255))); }
std::string text_of(const qor::PStr& p) { return p.str(); }

void progress(int32_t percent) { MESSAGE(percent, percent); }

}  // namespace

// Stamps the target as version 250 whatever the source holds, which is why COPY_DRAWING reads the
// source's own version separately to choose between VFIELD_DEFAULT and VFIELD_COPY. Group names
// and image data follow the paper values.
void A_MAIN(uint8_t* s, uint8_t* t) {
  SET_VERSION(t, 250);
  copy_paper_values(s, t);
  for (int16_t i = 0; i <= 255; ++i) {
    char buf[258] = {};
    if (!GET_GNAME_EX(s, i, buf)) continue;
    qor::PStr g = pstr_of(buf);
    G_STRIMR(g.raw());
    TRIM_LEADBYTE(g.raw());
    if (g.len == 0) continue;
    std::string z = text_of(g);
    SET_GNAME_EX(t, i, z.c_str());
  }
  DBCAL_IMAGEINF info{};
  if (DB_IMAGEINF_GET4(s, &info)) DB_IMAGEINF_PUT4(t, &info);
}

// Has to run before PRM_CPY_MAIN, because COPY_TABLES reads entry 690 back from the target, tests
// it as a font number and may replace it with 10.
void MODE_INF_COPY(uint8_t* s, uint8_t* t) {
  uint8_t buf[2048] = {};
  GET_MODE_INF(s, 0, buf, 2048);
  PUT_MODE_INF(t, 0, buf, 2048);
}

// Stands in for the source's own fields when its version is below 230. Field 1 gets nine doubles
// packed into 72 bytes: the four frame values first, then five zeros.
void VFIELD_DEFAULT(uint8_t* s, uint8_t* t) {
  double r[9] = {};
  GET_PFRAME(s, &r[0], &r[1], &r[2], &r[3]);
  uint8_t block[72];
  for (int i = 0; i < 9; ++i) qor::st_f64(block + 8 * i, r[i]);
  uint8_t name[17] = {};
  DEF_VFIELD(t, 1, name, block);
}

void VFIELD_COPY(uint8_t* s, uint8_t* t) {
  int16_t n = 0;
  MAX_VFNO(s, &n);
  if (n > 255) n = 255;
  for (int16_t i = 1; i <= n; ++i) {
    DBCAL_VFIELD rec{};
    REP_VFIELD(s, i, &rec);
    // rec starts zeroed, so an entry that REP_VFIELD leaves untouched has number 0 and is passed
    // over.
    if (rec.number > 0) DEF_VFIELD(t, rec.number, rec.name, rec.block);
  }
}

// Besides copying the layers it fills two bit sets of 125 bytes, one bit for each layer from 0 to
// 999, which CHECK_RECORD later consults to move elements off missing or zero layers. That is why
// it runs before the element copy and why n is held to 999.
void LAYER_INF_COPY(uint8_t* s, uint8_t* t, uint8_t* present, uint8_t* zero) {
  std::memset(present, 0, 125);
  std::memset(zero, 0, 125);
  int16_t n = 0;
  MAX_LAYER(s, &n);
  if (n > 999) n = 999;
  for (int16_t i = 1; i <= n; ++i) {
    char name[258] = {};
    int16_t colour = 0, v1 = 0, v2 = 0, status = -1;
    uint8_t block[72] = {};
    uint8_t flag = 0;
    REP_LAYER_EX(s, i, name, &colour, &v1, &v2, block, &flag, &status);
    if (status != 0) continue;
    layer_add(present, i);
    if (std::strncmp(name, "SXF_ZERO_LAYER", 14) == 0) layer_add(zero, i);
    bool replaced = false;
    for (size_t at : {size_t(16), size_t(24)}) {
      // Any value below the threshold, zero and negatives included, becomes 1000.0, and the
      // replacement is logged with the layer's number and name.
      if (qor::ld_f64(block + at) < 1e-05) {
        qor::st_f64(block + at, 1000.0);
        replaced = true;
      }
    }
    qor::PStr pname = pstr_of(name);
    if (replaced) {
      char num[8];
      std::snprintf(num, sizeof num, "%3d", int(i));
      qor::PStr line(std::string("(LAYER_INF_COPY):") + num + "[" + pname.str() + "]");
      W32SOUTPUTDEBUGSTRING(line.raw());
    }
    TRIM_LEADBYTE(pname.raw());
    std::string zname = text_of(pname);
    DEF_LAYER_EX(t, i, zname.c_str(), flag, v1, v2, block, colour);
    char note[258] = {};
    REP_LAYER_NOTE(s, i, note);
    qor::PStr pnote = pstr_of(note);
    TRIM_LEADBYTE(pnote.raw());
    if (pnote.len != 0) {
      std::string znote = text_of(pnote);
      DEF_LAYER_NOTE(t, i, znote.c_str());
    }
    int16_t state = 0;
    GET_LAY_DISP(s, i, &state);
    LAY_DISP(t, i, state);
  }
  int16_t state = 0;
  GET_LAY_DISP(s, 0, &state);
  LAY_DISP(t, 0, state);
}

void IMAGECONV_COPY(uint8_t* s, uint8_t* t) {
  DBCAL_IMAGECONV rec{};
  if (DB_IMAGECONVREC_GET(s, &rec)) DB_IMAGECONVREC_PUT(t, &rec);
}

void PRTJKN_COPY(uint8_t* s, uint8_t* t) {
  if (!PRTJKN_CHKREP(s)) return;
  uint8_t buf[2048];
  for (int16_t j = 1; j <= 8; ++j) {
    std::memset(buf, 0, sizeof buf);
    PRTJKN_INFREP(s, j, 0, buf, 2048);
    PRTJKN_INFDEF(t, j, 0, buf, 2048);
  }
  PRTJKN_CHKDEF(t);
}

// Returns 0 when everything was copied, 1 after a stop request and 2 when the target ran out of
// pages. The tables and layers come first because the elements depend on them, and DB_EXTABLE_SAVE
// runs only for a complete copy.
int32_t COPY_DRAWING(uint8_t* s, uint8_t* t, uint8_t* flag) {
  TEISHI();
  *flag = 1;
  qor::PStr caption("図面情報検査中");
  MESSAGE_OPEN(caption.raw());
  int16_t version = 0;
  GET_VERSION(s, &version);
  A_MAIN(s, t);
  progress(20);
  MODE_INF_COPY(s, t);
  progress(40);
  if (version < 230)
    VFIELD_DEFAULT(s, t);
  else
    VFIELD_COPY(s, t);
  uint8_t present[125], zero[125];
  LAYER_INF_COPY(s, t, present, zero);
  progress(60);
  IMAGECONV_COPY(s, t);
  progress(80);
  PRTJKN_COPY(s, t);
  progress(100);
  int32_t status = 0;
  if (TEISHI_ASK()) {
    status = 1;
  } else {
    qor::PStr elements("図形情報検査中");
    MESSAGE_OPEN(elements.raw());
    PRM_CPY_MAIN(s, t, present, zero, 0, &status);
    progress(100);
    if (status == 0) DB_EXTABLE_SAVE(t, -1);
  }
  MESSAGE_CLOSE();
  return status;
}

}  // namespace squeez
