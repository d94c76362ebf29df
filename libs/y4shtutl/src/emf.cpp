// Page metafiles of a document and its thumbnail.
#include "gfx_module.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtutl/y4shtutl.h"

struct ShuEmfJob {
  CdaDoc doc{};
  int32_t pages = 0;
  shu::GfxModule gfx;
  void* reference = nullptr;
};

extern "C" {

ShuEmfJob* ShuCsftoEmfStart(const char* path, void* reference_dc) {
  char p[256];
  shu::copy_path(p, path);
  auto* job = new ShuEmfJob;
  if (!job->gfx.load_emf() || CdaOpenDoc(&job->doc, p) != 0) {
    delete job;
    return nullptr;
  }
  CdaGetPageCount(&job->doc, &job->pages);
  job->reference = reference_dc;
  return job;
}

int32_t ShuCsftoEmf(ShuEmfJob* job, int32_t page, const char* emf_path) {
  if (job == nullptr) return -1;
  if (page < 1 || page > job->pages) return -2;
  char e[256];
  shu::copy_path(e, emf_path);
  if (CdaPutCurPage(&job->doc, page) != 0) return -1;
  return job->gfx.page_emf(&job->doc, job->reference, e, 1);
}

int32_t ShuCsftoEmfEnd(ShuEmfJob* job) {
  if (job == nullptr) return -1;
  CdaCloseDoc(&job->doc);
  delete job;  // unloads the graphics library
  return 0;
}

int32_t ShuMakeCsfThum(const char* path, const char* emf_path) {
  // The metafile is made on the reference device of the screen.
  ShuEmfJob* job = ShuCsftoEmfStart(path, nullptr);
  if (job == nullptr) return -1;
  int32_t r = ShuCsftoEmf(job, 1, emf_path);
  ShuCsftoEmfEnd(job);
  return r;
}

}  // extern "C"
