// The progress windows: the form window sized by the form name of the
// file-and-folder service, the step windows with their texts on row 1.
#include <gtest/gtest.h>

#include "console_support.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "y4appkit/progress.h"
#include "y4nubexd/nubex.h"

namespace {

class Progress : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::Form f;
    f.app_name = "AREA";
    f.form_name = "ABCDEFGHIJKLMNOPQRST";  // 20 characters
    flsvc::put_form(3, f);
    flsvc::Form g;
    g.app_name = "SHORT";
    g.form_name = "面積";
    flsvc::put_form(4, g);
  }
  void TearDown() override {
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
    ConsoleTest::TearDown();
  }
  qortest::TempWorkspace ws_;
};

TEST_F(Progress, FormWindowAndStepWindows) {
  std::vector<std::string> snaps;
  STT_FORM_MSG(contest::text("AREA").raw(), 2, 18);  // widened to 22
  STT_FORM_MSG_ADD(contest::text("second row").raw(), 1);
  STT_CAL_MSG();
  snaps.push_back(qor::con::snapshot());
  END_CAL_MSG();
  END_FORM_MSG();
  STT_FORM_MSG(contest::text("SHORT").raw(), 2, 27);  // odd: 28
  STT_EDR_MSG();
  STT_EDW_MSG();
  snaps.push_back(qor::con::snapshot());
  END_EDW_MSG();
  END_EDR_MSG();
  END_FORM_MSG();
  contest::expect_golden("progress_windows.txt", contest::session(snaps));
}

}  // namespace
