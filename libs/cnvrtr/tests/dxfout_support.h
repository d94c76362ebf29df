// A drawing for the DXF writer's tests (condition folder "C:\JOKEN\"),
// elements appended through the converter's own record calls, and the
// writer's conditions set for one version.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "dxf/dxfout_cond.h"
#include "core/result_codes.h"
#include "core/shape.h"
#include "core/shape_io.h"
#include "dxfout/entities.h"
#include "dxfout/output.h"
#include "fixture.h"
#include "qortest/golden.h"
#include "y4dbcal/elements.h"

namespace cnvtest {

class DxfDrawing : public CondDrawing {
 protected:
  // Appends a record and the (x, y) pairs behind it; answers its number.
  int32_t add(const cnvrtr::shape& s, const std::vector<double>& xy = {}) {
    DB_EOF(dbcb);
    EXPECT_EQ(cnvrtr::DB_WRITE_EX(dbcb, &s), 0);
    for (size_t i = 0; i + 1 < xy.size(); i += 2) DB_COORD_WRITE(dbcb, xy[i], xy[i + 1]);
    return close_element();
  }
  // A contour: (x, y, tangent) triples, both curve values 1.
  int32_t add_contour(const cnvrtr::shape& s, const std::vector<double>& xyd) {
    DB_EOF(dbcb);
    EXPECT_EQ(cnvrtr::DB_WRITE_EX(dbcb, &s), 0);
    for (size_t i = 0; i + 2 < xyd.size(); i += 3) {
      DBCAL_CONTA_POINT p{xyd[i], xyd[i + 1], xyd[i + 2], 1.0f, 1.0f};
      DB_CONTA_POINT_WRITE(dbcb, &p);
    }
    return close_element();
  }
  int32_t close_element() {
    int32_t n = 0;
    DB_RTN(dbcb, &n);
    DB_SKP(dbcb);
    return n;
  }
  // Reads element n as the driver does.
  cnvrtr::shape read(int32_t n) {
    cnvrtr::shape s{};
    EXPECT_EQ(DB_SEEK(dbcb, n), 0);
    EXPECT_EQ(cnvrtr::DB_READ_EX(dbcb, &s), 0);
    return s;
  }
};

// The same drawing with the writer's output buffer, conditions and paper
// coordinates set up and the output captured in `out`.
class DxfWriting : public DxfDrawing {
 protected:
  void SetUp() override {
    DxfDrawing::SetUp();
    cnvrtr::dxfout::DXF_BUFF_INIT();
    cnvrtr::dxfout::DXFOUTJOKENSET(dbcb);
    int32_t rtn = 0;
    cnvrtr::dxfout::PUT_SRV_INIT(cnvrtr::dxfout::COORD_PAPER, rtn);
    cnvrtr::dxfout::capture(&out);
  }
  void TearDown() override {
    cnvrtr::dxfout::capture(nullptr);
    cnvrtr::dxfout::DXF_BUFF_FINISH();
    DxfDrawing::TearDown();
  }
  void version(int v) { cnvrtr::dxfout::cond_base().Version = int16_t(v); }

  std::string out;
};

// The same drawing on A3 paper with layer 1, written as whole DXF files
// (the log in "A:\XLOG\").
class DxfFiles : public DxfDrawing {
 protected:
  void SetUp() override {
    DxfDrawing::SetUp();
    ASSERT_TRUE(qor::dirs::set_folder(44, "A:\\XLOG\\"));
    SET_PSIZE(dbcb, 0, 0, 420, 297);
    SET_PFRAME(dbcb, 10, 5, 410, 292);
    layer(1, "");
  }
  // Writes the drawing in version v as "B:\<file>", kept in texts[v].
  void convert(int16_t v, const std::string& file) {
    const cnvrtr::dxfout::Param p{v, 1, 0, 5, 0, 0};
    cnvrtr::DXFOUTCONVERTDATASAVE(&p);
    cnvrtr::dxfout::set_handle_no(100);
    const qor::PStr target("B:\\" + file);
    int32_t rtn = -1;
    ::DXFOUTCONVERTMAIN(dbcb, target.raw(), false, 0, &rtn);
    ASSERT_EQ(rtn, cnvrtr::RTN_OK);
    texts[v] = qortest::read_file(host(target.str()));
  }
  // The same, compared with the golden file of that name in `golden`.
  void expect_file(int16_t v, const std::string& golden, const std::string& file) {
    ASSERT_NO_FATAL_FAILURE(convert(v, file));
    qortest::expect_golden_file(golden + "/" + file, texts[v]);
  }

  std::map<int, std::string> texts;
};

// "code=value" per group line pair, codes without blanks.
inline std::vector<std::string> pairs(const std::string& text) {
  std::vector<std::string> lines, out;
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const size_t b = lines[i].find_first_not_of(' ');
    out.push_back(lines[i].substr(b == std::string::npos ? 0 : b) + "=" + lines[i + 1]);
  }
  return out;
}

// A record of kind `kind` on layer 1, pen 1, solid.
inline cnvrtr::shape record(int16_t kind) {
  cnvrtr::shape s{};
  s.point.pkd = kind;
  s.point.layno = 1;
  s.point.vfno = 1;
  s.point.penno = 1;
  return s;
}

}  // namespace cnvtest
