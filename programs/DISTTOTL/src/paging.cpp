#include "paging.h"

#include "y4appkit/survey.h"

namespace disttotl {

namespace {

double round3(double v) {
  MAR_RTN(3, 1, &v);
  return v;
}

}  // namespace

bool LAY_OUT_PAGES(const std::vector<Parcel>& parcels, int32_t page_size, Layout* out) {
  *out = Layout{};
  if (page_size < 1) return false;
  const int64_t p = page_size;
  int64_t w = 0;  // lines written
  int32_t page_district = 0, naming = 0;
  Page run;  // the running values of the open page
  auto close_page = [&]() {
    run.naming_district = naming;
    out->pages.push_back(run);
    run.first.clear();
    run.last.clear();
    run.page_area = 0;
  };
  for (size_t i = 0; i < parcels.size(); ++i) {
    const Parcel& f = parcels[i];
    if (i == 0) page_district = naming = f.district;
    if (f.found) {
      const int64_t n = f.lines < 1 ? 1 : f.lines;
      const int64_t pos = w % p;
      if ((w > 0 && pos == 0) || f.district != page_district || (pos + n > p && n <= p)) {
        if (pos > 0)
          for (int64_t r = pos; r < p; ++r, ++w) out->lines.push_back(Line{});
        close_page();
        if (f.district != page_district) {
          run.district_area = 0;
          page_district = f.district;
        }
      }
      if (run.first.empty()) run.first = f.display;
      run.last = f.display;
      for (int64_t k = 1; k <= n; ++k) {
        if (w % p == 0 && k > 1) {
          // The parcel goes on over a page end: the page closes with its
          // running values and the next one starts with this parcel.
          close_page();
          run.first = run.last = f.display;
        }
        ++w;
        out->lines.push_back(Line{int32_t(i), int32_t(k)});
      }
      run.page_area = round3(run.page_area + f.area);
      run.district_area = round3(run.district_area + f.area);
    }
    if (i > 0) naming = f.district;
  }
  if (!parcels.empty()) close_page();
  return true;
}

}  // namespace disttotl
