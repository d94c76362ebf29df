// Documents for the library's tests: a workspace, a document of n pages
// whose pages are told apart by one text each ("P1", "P2", ...).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qortest/tempdir.h"
#include "y4cdocio/y4cdocio.h"

namespace cdatest {

inline CdaDocInf a4_info() {
  CdaDocInf inf{};
  std::strcpy(inf.title, "TEST");
  inf.paper = 14;
  inf.paper_width = 2100;
  inf.paper_height = 2970;
  inf.margin_top = inf.margin_bottom = inf.margin_left = inf.margin_right = 100;
  return inf;
}

inline CdaTextRec text_rec(int32_t left, int32_t top) {
  CdaTextRec r{};
  r.left = left;
  r.top = top;
  r.right = left + 300;
  r.bottom = top + 50;
  return r;
}

// A new document of `pages` pages, each holding the text "P<n>".
inline CdaDoc labelled(int pages) {
  CdaDoc doc{};
  EXPECT_EQ(qor::cda::new_document(&doc, a4_info()), 0);
  for (int p = 1; p <= pages; ++p) {
    EXPECT_EQ(CdaInsertPage(&doc, 1), 0);
    CdaTextRec r = text_rec(0, 0);
    uint16_t e = 0;
    EXPECT_EQ(CdaAddText(&doc, &r, ("P" + std::to_string(p)).c_str(), &e), 0);
  }
  EXPECT_EQ(CdaPutCurPage(&doc, 1), 0);
  return doc;
}

// The labels of the pages in order.
inline std::string labels(CdaDoc& doc) {
  int32_t cur = 0, n = 0;
  CdaGetCurPage(&doc, &cur);
  CdaGetPageCount(&doc, &n);
  std::string out;
  for (int p = 1; p <= n; ++p) {
    CdaPutCurPage(&doc, p);
    uint16_t e = 0;
    std::string page;
    while (CdaNextPageData(&doc, &e) == 0) {
      if ((e & 0xFF) != kCdaText) continue;
      char t[256];
      CdaTextRec r;
      CdaGetText(&doc, e, &r, t);
      page += t;
    }
    out += (out.empty() ? "" : ",") + page;
  }
  if (cur > 0) CdaPutCurPage(&doc, cur);
  return out;
}

// The document as saved to a file of the workspace: its bytes.
inline std::string saved(CdaDoc& doc, const char* path = "B:\\SNAP.CSF") {
  EXPECT_EQ(CdaSaveDoc(&doc, path), 0);
  return qortest::read_file(qor::host_path(path).path);
}

}  // namespace cdatest
