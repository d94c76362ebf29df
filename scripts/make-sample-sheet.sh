#!/usr/bin/env bash
# Files the sheet document of the sample site into the embedded default
# workspace: share/sample/make_sheet.py describes it from the site's SIMA
# file (its lots and their areas), csftool builds it, and it is shipped as
# share/workspace/drives/B/DATA/SITE.CSF. The main-job test checks that
# the shipped document is what these make.
#
#   scripts/make-sample-sheet.sh [BUILD]     (BUILD defaults to build)
set -euo pipefail
if [[ ${1:-} == -h || ${1:-} == --help ]]; then
  echo "usage: scripts/make-sample-sheet.sh [BUILD]"
  exit 0
fi
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
cmake --build "$build" --target csftool qorhost >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
data=$src/share/workspace/drives/B/DATA
python3 "$src/share/sample/make_sheet.py" "$data/SITE.SIM" "$tmp/site.desc"
"$build/bin/qorhost" --workspace "$tmp/ws" --init --from "$src/share/workspace" >/dev/null
QOR_WORKSPACE=$tmp/ws "$build/bin/csftool" create "$tmp/site.desc" 'B:\DATA\SITE.CSF'
cp "$tmp/ws/drives/B/DATA/SITE.CSF" "$data/SITE.CSF.part"
mv "$data/SITE.CSF.part" "$data/SITE.CSF"
echo "wrote share/workspace/drives/B/DATA/SITE.CSF"
