// The test setting of the form file: section [test] names the forms whose
// sheets refuse every read ("failreads"), the forms whose sheets refuse to
// open ("failopens") and the forms that give 0 records per page
// ("zerorows"), each a comma-separated list of form names.
#include <string>

#include "qcore/settings.h"
#include "qcore/text.h"
#include "shtdbmgr/shtdbmgr.h"

namespace shtdbmgr {

namespace {

bool listed(std::string_view key, std::string_view form) {
  const std::string list = qor::ini::get_or(forms_file(), "test", key, "");
  const std::string want = qor::upper_sjis(qor::trim(form));
  if (want.empty()) return false;
  size_t at = 0;
  while (at <= list.size()) {
    size_t comma = qor::find_single(list.substr(at), ',');
    const size_t end = comma == std::string::npos ? list.size() : at + comma;
    if (qor::upper_sjis(qor::trim(std::string_view(list).substr(at, end - at))) == want)
      return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

bool test_reads_fail(std::string_view form) { return listed("failreads", form); }

bool test_zero_rows(std::string_view form) { return listed("zerorows", form); }

bool test_opens_fail(std::string_view form) { return listed("failopens", form); }

}  // namespace shtdbmgr
