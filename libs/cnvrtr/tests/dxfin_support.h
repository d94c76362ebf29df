// The frame of the DXF reader's drawing tests: a fixture drawing with the
// converter started for each test (the work folder optionally set to
// "C:\JKNWORK" the way the menu sets it), and the layer names read back.
#pragma once

#include <cstdlib>
#include <string>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvtest {

class ConvertDrawing : public CondDrawing {
 protected:
  ConvertDrawing() = default;
  explicit ConvertDrawing(bool work_temp) : work_temp_(work_temp) {}

  void SetUp() override {
    CondDrawing::SetUp();
    if (work_temp_) ::setenv("TEMP", "C:\\JKNWORK", 1);
    ::DRAFTCONVERTINIT();
  }
  void TearDown() override {
    ::DRAFTCONVERTFINISH();
    if (work_temp_) ::unsetenv("TEMP");
    CondDrawing::TearDown();
  }

  // The name of layer `no`, "<none>" when the drawing does not answer it.
  std::string layer_name(int16_t no) {
    uint8_t name[18] = {};
    int16_t g = 0, k = 0, st = 1;
    double tr[9] = {};
    REP_LAYER(dbcb, no, name, &g, &k, tr, &st);
    return st == 0 ? std::string(qor::pstr_view(name)) : std::string("<none>");
  }

 private:
  bool work_temp_ = false;
};

// The same, with the work folder set.
class ConvertDrawingTemp : public ConvertDrawing {
 protected:
  ConvertDrawingTemp() : ConvertDrawing(true) {}
};

}  // namespace cnvtest
