#!/usr/bin/env bash
# Files the small survey of the embedded default workspace (the traverse
# and levelling networks of tests/demo_survey/demo_survey.h: points, angle
# and distance books, point-attribute table, input sheets, conditions),
# with the area tables' coordinate-list types and the area results table's
# forms, writes its files into
# share/workspace, and their list into
# share/workspace-survey.txt (the tests start from the workspace without
# them). The input sheets are shipped as text (settings/sheets), filed when
# a workspace is made. The test demo_survey_test checks that the shipped
# files are what the generator makes.
#
#   scripts/make-demo-survey.sh [BUILD]     (BUILD defaults to build)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
cmake --build "$build" --target demo_survey_test qorhost >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
QOR_BIN="$build/bin" QOR_SOURCE="$src" QOR_DEMO_SURVEY_WRITE="$tmp" \
  "$build/tests/demo_survey_test" --gtest_brief=1 >/dev/null
# The input sheets go into the template as the text `qorhost sheet-show`
# gives (settings/sheets/S<NUMBER>.txt, filed by --init), each keeping the
# comment lines the shipped one starts with.
ws=$(mktemp -d)
trap 'rm -rf "$tmp" "$ws"' EXIT
"$build/bin/qorhost" --workspace "$ws/w" --init --from "$tmp" >/dev/null
mkdir -p "$tmp/settings/sheets"
for sht in "$tmp"/settings/shtdbmgr/S*.SHT; do
  [[ -e $sht ]] || continue
  n=$(basename "$sht" .SHT)
  n=${n#S}
  text="$src/share/workspace/settings/sheets/S$n.txt"
  { [[ -f $text ]] && sed -n '/^form /q;p' "$text"
    "$build/bin/qorhost" --workspace "$ws/w" sheet-show "$n" | sed -n '/^form /,$p'; } >"$tmp/settings/sheets/S$n.txt"
  rm "$sht"
done
rmdir "$tmp/settings/shtdbmgr" 2>/dev/null || true
# The tables' indexes are made with them and shipped too.
cp -r "$tmp"/. "$src/share/workspace/"
find "$src/share/workspace" \( -name '*.lck' -o -path '*/run/*' \) -delete
rmdir "$src/share/workspace/run" 2>/dev/null || true
( cd "$tmp" && find . -type f ! -name '*.lck' ! -path './run/*' | sed 's|^\./||' | LC_ALL=C sort ) \
  >"$src/share/workspace-survey.txt"
sed 's|^|wrote share/workspace/|' "$src/share/workspace-survey.txt"
