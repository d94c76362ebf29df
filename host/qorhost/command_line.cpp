/*
 * Turns the host's words into an Options record in two stages: one pass that stores what each word
 * says, then checks of how the stored values fit together. The small readers above the parser each
 * take one compound value apart, and the numeric parts go through number(), which sets both the
 * range and the wording of the error. Each failure returns false at once with one message in
 * `err`, so the first problem found is the one reported. The record may be partly filled by then
 * and holds a usable command line only after true. The caller passes a fresh Options and an empty
 * `err`, because lists are appended to and some branches test for emptiness.
 */
#include "command_line.h"

#include <cstdint>

#include "map_sheets.h"
#include "numbers.h"
#include "qcore/text.h"

namespace qorhost {

namespace {

constexpr int64_t kViewMax = 8192;  // the largest view side in pixels

// A decimal number from lo to hi, a part `item` of the value `v` of option
// `opt`; false with a message that names the option, its whole value and
// the part.
bool number(const std::string& opt, const std::string& v, const std::string& item, int64_t lo, int64_t hi,
            int64_t& out, std::string& err) {
  // `why` holds only the reason. When the item is the whole value the message is "--type VALUE:
  // reason"; when it is a part, as 999 in "--command 3:999", it reads "--command 3:999: 999 is
  // reason". An empty part is called "an empty item", since quoting it would show nothing.
  std::string why;
  if (read_in_range(item, lo, hi, out, why)) return true;
  err = opt + " " + v + ": " + (item == v ? why : (item.empty() ? std::string("an empty item") : item) + " is " + why);
  return false;
}

// --command KIND[:FLAG]: the kind is written to the task's 16-bit command
// field, the flag to one byte.
bool command(const std::string& v, std::pair<int16_t, uint8_t>& out, std::string& err) {
  size_t colon = v.find(':');
  // The flag stays 1 when there is no colon: "5" gives {5, 1}, "5:0" gives {5, 0}.
  int64_t kind = 0, flag = 1;
  if (!number("--command", v, v.substr(0, colon), INT16_MIN, INT16_MAX, kind, err)) return false;
  // The npos test has to come first: npos + 1 wraps to 0, and substr(0) would read the whole word
  // as the flag.
  if (colon != std::string::npos && !number("--command", v, v.substr(colon + 1), 0, UINT8_MAX, flag, err))
    return false;
  // The ranges given to number() match the field types, so these casts lose nothing. `out` is
  // written only once both parts have passed.
  out = {static_cast<int16_t>(kind), static_cast<uint8_t>(flag)};
  return true;
}

// ID,ID,...: ids of 0 to 2147483647, one at least; an error names `opt`.
bool id_list(const char* opt, const std::string& v, const std::string& list, std::vector<int32_t>& out,
             std::string& err) {
  // The ids read before a bad one stay in `out`, so callers pass a local list and take it over
  // only on success.
  out.clear();
  // The `<=` lets an empty list, or the empty piece after a trailing comma, reach number() as an
  // item instead of being skipped. With "3,5" the rounds start at 0 and 2; the next start is 4,
  // past the size 3, and the loop ends.
  for (size_t p = 0; p <= list.size();) {
    size_t comma = list.find(',', p);
    // The last item has no comma after it and runs to the end of the list.
    if (comma == std::string::npos) comma = list.size();
    int64_t id = 0;
    if (!number(opt, v, list.substr(p, comma - p), 0, INT32_MAX, id, err)) return false;
    out.push_back(static_cast<int32_t>(id));
    p = comma + 1;
  }
  return true;
}

// --select KIND:ID,ID,...: the user picked these operation records.
bool selection(const std::string& v, std::pair<uint8_t, std::vector<int32_t>>& out, std::string& err) {
  size_t colon = v.find(':');
  // "2:" is refused here with the expected form, before the id list would complain of an empty
  // item.
  if (colon == std::string::npos || colon + 1 == v.size()) {
    err = "--select " + v + ": expected KIND:ID,ID,...";
    return false;
  }
  int64_t kind = 0;
  if (!number("--select", v, v.substr(0, colon), 0, UINT8_MAX, kind, err)) return false;
  std::vector<int32_t> ids;
  if (!id_list("--select", v, v.substr(colon + 1), ids, err)) return false;
  out = {static_cast<uint8_t>(kind), std::move(ids)};
  return true;
}

// --mode ITEM=VALUE: a drawing-base mode item the host keeps (16-bit each).
bool mode_item(const std::string& v, std::pair<int16_t, int16_t>& out, std::string& err) {
  size_t eq = v.find('=');
  // Without this check npos + 1 would wrap to 0 and the whole word would be read as the value too.
  if (eq == std::string::npos) {
    err = "--mode " + v + ": expected ITEM=VALUE";
    return false;
  }
  int64_t item = 0, value = 0;
  if (!number("--mode", v, v.substr(0, eq), INT16_MIN, INT16_MAX, item, err) ||
      !number("--mode", v, v.substr(eq + 1), INT16_MIN, INT16_MAX, value, err))
    return false;
  out = {static_cast<int16_t>(item), static_cast<int16_t>(value)};
  return true;
}

// --sysmem SLOT=FILE: the bytes of FILE put into system memory at SLOT
// (hexadecimal, 0 to FFFF) before the task starts.
bool sysmem_slot(const std::string& v, std::pair<int32_t, std::string>& out, std::string& err) {
  // The first '=' splits, so the file name may itself contain one. Both sides must be non-empty.
  size_t eq = v.find('=');
  if (eq == std::string::npos || eq == 0 || eq + 1 == v.size()) {
    err = "--sysmem " + v + ": expected SLOT=FILE";
    return false;
  }
  const std::string slot = v.substr(0, eq);
  int32_t value = 0;
  for (char c : slot) {
    int d = qor::hex_digit(c);
    // The length is tested within the loop, before the digit is added, so at most four digits are
    // ever summed and `value` stays at or below 65535. The slot has at least one character here,
    // so the loop runs.
    if (d < 0 || slot.size() > 4) {
      err = "--sysmem " + v + ": " + slot + " is not a hexadecimal slot (0 to FFFF)";
      return false;
    }
    // "1F" gives 1, then 1 * 16 + 15 = 31.
    value = value * 16 + d;
  }
  out = {value, v.substr(eq + 1)};
  return true;
}

// --pages FIRST[-LAST]: the pages of a document, from 1; one page alone
// when LAST is missing.
bool page_range(const std::string& v, int32_t& first, int32_t& last, std::string& err) {
  const size_t dash = v.find('-');
  int64_t a = 0, b = 0;
  if (!number("--pages", v, v.substr(0, dash), 1, INT32_MAX, a, err)) return false;
  // A lone page is a range of one: "5" gives 5 to 5, "3-7" gives 3 to 7, and "7-3" is refused
  // below.
  b = a;
  if (dash != std::string::npos && !number("--pages", v, v.substr(dash + 1), 1, INT32_MAX, b, err)) return false;
  if (b < a) {
    err = "--pages " + v + ": the last page comes before the first";
    return false;
  }
  first = static_cast<int32_t>(a);
  last = static_cast<int32_t>(b);
  return true;
}

// --view WxH: the size of the view window in pixels.
bool view_size(const std::string& v, int32_t& w, int32_t& h, std::string& err) {
  size_t x = v.find('x');
  if (x == std::string::npos) {
    err = "--view " + v + ": expected WIDTHxHEIGHT";
    return false;
  }
  int64_t a = 0, b = 0;
  // Each side is at least 1, which keeps 0 free to mean that no view was asked for; the check of
  // --png and --device-log at the end of the parser relies on it.
  if (!number("--view", v, v.substr(0, x), 1, kViewMax, a, err) ||
      !number("--view", v, v.substr(x + 1), 1, kViewMax, b, err))
    return false;
  w = static_cast<int32_t>(a);
  h = static_cast<int32_t>(b);
  return true;
}

}  // namespace

// Over 200 lines as the one chain of the command line's words: each option
// and command is a few lines that take its values in turn (an option's
// value is the word after it), and the chain read whole is the list of what
// the host takes.
bool parse_command_line(const std::vector<std::string>& args, Options& o, std::string& err) {
  // Options may stand before or after the command, so nothing here judges whether an option suits
  // the command; that waits until all words are read. The index also moves inside the body,
  // whenever a branch takes a value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    // Takes the next word whatever it looks like, even one that begins with "--". `a` stays bound
    // to the option's own word after the index moves, so later messages still name the option.
    auto value = [&](const char* what) {
      if (i + 1 >= args.size()) {
        err = a + " needs " + what;
        return false;
      }
      v = args[++i];
      return true;
    };
    int64_t n = 0;
    if (a == "--init") {
      o.init = true;
    } else if (a == "--tty") {
      o.tty = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--workspace" || a == "--from" || a == "--bin" || a == "--send" ||
               a == "--events") {
      if (!value("a path")) return false;
      // An empty path is refused because the checks after the loop read an empty string as "not
      // given".
      if (v.empty()) {
        err = a + ": empty path";
        return false;
      }
      (a == "--workspace" ? o.workspace
       : a == "--from"    ? o.from
       : a == "--bin"     ? o.bin
       : a == "--events"  ? o.events_file
                          : o.send_file) = v;
    } else if (a == "--type" || a == "--part" || a == "--recv" || a == "--timeout") {
      // The value is passed as its own item, so an error gives the reason without repeating the
      // number.
      if (!value("a number") || !number(a, v, v, 0, INT32_MAX, n, err)) return false;
      auto x = static_cast<int32_t>(n);
      if (a == "--type") o.type = x;
      else if (a == "--part") o.part = x;
      else if (a == "--recv") o.recvs.push_back(x);
      else {
        // The flag tells a timeout the user gave from the default, even when both are 10000.
        o.timeout_ms = x;
        o.timeout_given = true;
      }
    } else if (a == "--pause-after") {
      if (!value("a number") || !number(a, v, v, 0, INT32_MAX, n, err)) return false;
      o.pause_after = static_cast<int32_t>(n);
    } else if (a == "--command") {
      // The entry is added first and filled in place. If its value is missing or bad, an
      // unfinished entry stays behind, one reason not to use the options after false.
      o.commands.emplace_back();
      if (!value("KIND[:FLAG]") || !command(v, o.commands.back(), err)) return false;
    } else if (a == "--select") {
      o.selections.emplace_back();
      if (!value("KIND:ID,ID,...") || !selection(v, o.selections.back(), err)) return false;
    } else if (a == "--pick") {
      // --pick ID,ID,...: the user picked these entities in the drawing.
      std::vector<int32_t> picked;
      if (!value("ID,ID,...") || !id_list("--pick", v, v, picked, err)) return false;
      // A repeated --pick adds to the earlier ones, and duplicates are kept. The local list is
      // needed because id_list() clears what it is given.
      o.picks.insert(o.picks.end(), picked.begin(), picked.end());
    } else if (a == "--work-sheets") {
      // --work-sheets NUMBER,...: the user picked these general work sheets.
      std::vector<int32_t> numbers;
      if (!value("NUMBER,NUMBER,...") || !id_list("--work-sheets", v, v, numbers, err)) return false;
      o.work_sheets.insert(o.work_sheets.end(), numbers.begin(), numbers.end());
    } else if (a == "--input-sheets") {
      // --input-sheets NUMBER,...: the user picked what these input sheets belong to.
      std::vector<int32_t> numbers;
      if (!value("NUMBER,NUMBER,...") || !id_list("--input-sheets", v, v, numbers, err)) return false;
      o.input_sheets.insert(o.input_sheets.end(), numbers.begin(), numbers.end());
    } else if (a == "--mode") {
      o.modes.emplace_back();
      if (!value("ITEM=VALUE") || !mode_item(v, o.modes.back(), err)) return false;
    } else if (a == "--sysmem") {
      o.sysmem.emplace_back();
      if (!value("SLOT=FILE") || !sysmem_slot(v, o.sysmem.back(), err)) return false;
    } else if (a == "--sheet") {
      if (!value("NAME:NUMBER")) return false;
      // The last colon splits, so a name may contain colons: "a:b:3" is the name "a:b" and the
      // number 3.
      const size_t colon = v.rfind(':');
      if (colon == std::string::npos || colon == 0 ||
          !number(a, v, v.substr(colon + 1), 1, INT32_MAX, n, err)) {
        // number() has already written its message when the number was bad; the general one is
        // only for a missing colon or name.
        if (err.empty()) err = "--sheet " + v + ": expected NAME:NUMBER";
        return false;
      }
      o.sheets.emplace_back(v.substr(0, colon), static_cast<int32_t>(n));
    } else if (a == "--drawing") {
      if (!value("a drawing path")) return false;
      if (v.empty()) {
        err = "--drawing: empty drawing name";
        return false;
      }
      o.drawing = v;
    } else if (a == "--view") {
      if (!value("WIDTHxHEIGHT") || !view_size(v, o.view_width, o.view_height, err)) return false;
    } else if (a == "--png" || a == "--device-log") {
      if (!value("a file")) return false;
      if (v.empty()) {
        err = a + ": empty path";
        return false;
      }
      (a == "--png" ? o.png : o.device_log) = v;
    } else if ((a == "run" || a == "serve" || a == "sheet") && o.command.empty()) {
      // A command word counts only while no command is set. After `run` a second one, such as
      // "sheet", falls through to the fields, after `convert` to its name or values, and after any
      // other command it is an unknown argument.
      o.command = a;
      // `serve` takes no value, so `v` is still empty and so is the name.
      if (a != "serve" && !value("a program name")) return false;
      o.name = v;
    } else if (a == "convert" && o.command.empty()) {
      // The export's name is the first word after it that is no option:
      // options may come before it as after it.
      o.command = a;
    } else if (a == "print" && o.command.empty()) {
      o.command = a;
      int64_t sheet = 0, item = 0;
      if (!value("a sheet number") || !number("print", v, v, 1, INT32_MAX, sheet, err)) return false;
      if (!value("an item number") || !number("print", v, v, 1, INT16_MAX, item, err)) return false;
      o.print_sheet = static_cast<int32_t>(sheet);
      o.print_item = static_cast<int32_t>(item);
    } else if ((a == "sheet-file" || a == "sheet-show" || a == "sheet-template") && o.command.empty()) {
      // The map sheets go by the table's name alone: `sheet-file 図郭 FILE`,
      // `sheet-show 図郭`.
      o.command = a;
      // Stays 0 when no number is read; a number given is at least 1, so 0 marks a sheet without
      // one.
      int64_t sheet = 0;
      if (a != "sheet-show" && !value("a form name")) return false;
      if (a != "sheet-show") o.sheet_form = v;
      const bool map = o.sheet_form == map_sheet_form();
      // `sheet-show` has no form word of its own, so it looks at the next word without taking it:
      // the map form's name is consumed as the form, and anything else is left for the branch
      // below to read as the number.
      if (a == "sheet-show" && i + 1 < args.size() && args[i + 1] == map_sheet_form()) {
        o.sheet_form = args[++i];
      } else if (a != "sheet-template" && !map &&
                 (!value("a sheet number") || !number(a, v, v, 1, INT32_MAX, sheet, err))) {
        return false;
      }
      o.sheet_number = static_cast<int32_t>(sheet);
      if (a == "sheet-file" && !value("a text file")) return false;
      if (a == "sheet-file") o.sheet_text_file = v;
    } else if (a == "pdf" && o.command.empty()) {
      o.command = a;
      if (!value("a sheet document")) return false;
      o.pdf_document = v;
      if (!value("a PDF path")) return false;
      o.pdf_file = v;
      if (o.pdf_document.empty() || o.pdf_file.empty()) {
        err = "pdf: empty path";
        return false;
      }
    } else if ((a == "road-file" || a == "road-show" || a == "road-route") && o.command.empty()) {
      o.command = a;
      if (!value("a route")) return false;
      o.road_route = v;
      // The words build up by command: `road-route` takes the route alone, `road-show` adds the
      // kind, and `road-file` adds the text file after that.
      if (a != "road-route") {
        if (!value("sections or records")) return false;
        if (v != "sections" && v != "records") {
          err = a + " " + o.road_route + " " + v + ": the kind is sections or records";
          return false;
        }
        o.road_kind = v;
      }
      if (a == "road-file") {
        if (!value("a text file")) return false;
        o.road_file = v;
      }
      if (o.road_route.empty() || (a == "road-file" && o.road_file.empty())) {
        err = a + ": empty path";
        return false;
      }
    } else if (a == "--pages") {
      if (!value("FIRST[-LAST]") || !page_range(v, o.pdf_first, o.pdf_last, err)) return false;
      // Recorded apart from the range so that the check after the loop can refuse --pages without
      // `pdf`.
      o.pdf_pages = true;
    } else if (a == "--printer") {
      if (!value("a printer name")) return false;
      if (v.empty()) {
        err = "--printer: empty name";
        return false;
      }
      o.printer = v;
      o.printer_given = true;
    } else if (a == "--x") {
      o.x_build = true;
    } else if (o.command == "run" && a.rfind("--", 0) != 0) {
      // Only a leading "--" keeps a word out, so a field may begin with a single dash.
      o.fields.push_back(a);  // a field of the task's parameter record
    } else if (o.command == "convert" && a.rfind("--", 0) != 0) {
      // "convert NAME 1 -5" gives the name NAME and the values "1" and "-5"; how many values the
      // export needs is not checked here.
      if (o.name.empty())
        o.name = a;
      else
        o.values.push_back(a);  // the export's values in declaration order
    } else {
      err = "unknown argument " + a;
      return false;
    }
  }
  // From here on the whole line is known, and the order of the checks decides which message a line
  // with several mistakes gets.
  if (o.workspace.empty()) {
    err = "--workspace DIR is missing";
    return false;
  }
  if (o.command == "convert" && o.name.empty()) {
    err = "convert needs an export name";
    return false;
  }
  // Together with the next check this ties `sheet` and --events to each other: neither is accepted
  // without the other.
  if (o.command == "sheet" && o.events_file.empty()) {
    err = "sheet NAME needs --events FILE";
    return false;
  }
  if (!o.events_file.empty() && o.command != "sheet") {
    err = "--events needs sheet NAME";
    return false;
  }
  // Fields are collected only after `run`, so the message can name that command.
  if (!o.fields.empty() && !o.send_file.empty()) {
    err = "run " + o.name + ": --send FILE and FIELD=VALUE: give one of them";
    return false;
  }
  if (o.x_build && o.command != "convert") {
    err = "--x needs convert EXPORT";
    return false;
  }
  if ((o.pdf_pages || o.printer_given) && o.command != "pdf") {
    // With both options misplaced, only --pages is named.
    err = (o.pdf_pages ? "--pages" : "--printer") + std::string(" needs pdf DOCUMENT PDF");
    return false;
  }
  if (!o.sheets.empty() && o.command != "run") {
    err = "--sheet needs run NAME";
    return false;
  }
  if (o.tty && o.command != "run") {
    err = "--tty needs run NAME";
    return false;
  }
  if (o.window && o.command != "run") {
    err = "--window needs run NAME";
    return false;
  }
  // Both have passed their `run` checks by now, so what is left to refuse is the pair.
  if (o.window && o.tty) {
    err = "--window and --tty: one console only";
    return false;
  }
  // A width of 0 means --view was not given, so there is no view for the picture or the log.
  if ((!o.png.empty() || !o.device_log.empty()) && o.view_width == 0) {
    err = (o.png.empty() ? "--device-log" : "--png") + std::string(" needs --view WIDTHxHEIGHT");
    return false;
  }
  return true;
}

}  // namespace qorhost
