// Document and template information, CSV export and the text check-and-
// replace.
#include "gfx_module.h"
#include "y4cdocio/y4cdocio.h"
#include "y4cfrmio/y4cfrmio.h"
#include "y4shtutl/y4shtutl.h"

using shu::copy_path;

extern "C" {

int32_t ShuGetCfdInf(const char* path, int32_t size, void* out) {
  char p[256];
  copy_path(p, path);
  return CfaGetCfdInf(p, size, out);
}

int32_t ShuGetCftInf(const char* path, void* out) {
  char p[256];
  copy_path(p, path);
  return CfaGetCftInf(p, out);
}

int32_t ShuGetCsfInf(const char* path, CdaDocInf* inf, int32_t* pages) {
  char p[256];
  copy_path(p, path);
  // Set before the open, so a caller that ignores the result still reads 0 pages after a failure.
  if (pages) *pages = 0;
  CdaDoc doc{};
  int32_t r = CdaOpenDoc(&doc, p);
  if (r != 0) return r;
  if (inf != nullptr) CdaGetDocInf(&doc, inf);
  int32_t n = 0;
  CdaGetPageCount(&doc, &n);
  if (pages) *pages = n;
  CdaCloseDoc(&doc);
  return 0;
}

int32_t ShuCsfToCsv(const char* path, const char* csv_path) {
  char p[256], c[256];
  copy_path(p, path);
  copy_path(c, csv_path);
  shu::GfxModule gfx;
  if (!gfx.load_csv()) return -100;
  int32_t result = 0;
  // The exporter takes the path and not an open document, so no CdaDoc is needed here; its outcome
  // arrives through `result`.
  gfx.doc_to_text(p, c, 0, &result);
  return result;
}

int32_t ShuCheckReplaceText(const char* path, int32_t count, int32_t replacement) {
  char p[256];
  copy_path(p, path);
  CdaDoc doc{};
  if (CdaOpenDoc(&doc, p) != 0) return -100001;
  int32_t r = CdaCheckReplaceText(&doc, count, replacement);
  // The file is written back only when the call did not fail, `count` is positive and the document
  // reports a change; a failed save replaces the count or code in `r`. The close below runs in
  // either case.
  if (r >= 0 && count > 0 && CdaQueryDocUpdate(&doc) != 0 && CdaSaveDoc(&doc, p) != 0) r = -100002;
  CdaCloseDoc(&doc);
  return r;
}

}  // extern "C"
