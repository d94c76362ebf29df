// The template `--init` makes a workspace from.
#pragma once

#include <filesystem>
#include <string>

namespace qorhost {

// The template folder: `from` when given (it must be a folder), else the
// first of `share/workspace` beside the host's own folder (an installed
// suite) and the sources' `share/workspace` of the build the host comes
// from. False with one line in `err` when there is none.
bool find_template(const std::string& from, const std::filesystem::path& host_dir, std::filesystem::path& found,
                   std::string& err);

// Leaves the application common area of the open workspace as the CAD
// leaves it when a person starts the suite's road and survey systems: the
// system ids the road programs check (the road drawing system at area 0,
// the longitudinal and cross-section survey system at area 1 offset 4096)
// and the station conditions of the survey and of the road drawing
// conditions alike (prefix "NO.", a station every 20 m from 0, three
// decimals of station rounding), the field-book rounding of
// the road drawing conditions (distances, ground and instrument heights
// half up to the millimetre), and the road database's
// current route (B:\ROAD\ROUTE1) when there is none. A workspace whose survey
// system is set already keeps all of it, so that `--init` on a workspace
// in use changes no condition a program stored. False when the area
// cannot be written.
bool set_cad_systems();

}  // namespace qorhost
