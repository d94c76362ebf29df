#!/usr/bin/env bash
# Files the sample plan as a drawing of the drawing cabinet into the
# embedded default workspace: the plan B:\DATA\PLAN.DXF converted into a
# new A3 drawing, shipped as B:\FLSVC\K0\PLAN.DRW, the file of the
# cabinet's sheet 501 "サンプル図面" (settings/flsvc.ini), which the
# write-out command DRWEXPRT lists.
#
#   scripts/make-sample-drawing.sh [BUILD]     (BUILD defaults to build)
set -euo pipefail
if [[ ${1:-} == -h || ${1:-} == --help ]]; then
  echo "usage: scripts/make-sample-drawing.sh [BUILD]"
  exit 0
fi
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
cmake --build "$build" --target qorhost >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bin/qorhost" --workspace "$tmp/ws" --init --from "$src/share/workspace" >/dev/null
rm -f "$tmp/ws/drives/B/FLSVC/K0/PLAN.DRW"
"$build/bin/qorhost" --workspace "$tmp/ws" convert DXF2NEWDRAFTCONVERT 'B:\DATA\PLAN.DXF' 'B:\FLSVC\K0\PLAN.DRW' 0 297 420 0 0 1 0 0 >/dev/null
k0=$src/share/workspace/drives/B/FLSVC/K0
cp "$tmp/ws/drives/B/FLSVC/K0/PLAN.DRW" "$k0/PLAN.DRW.part"
mv "$k0/PLAN.DRW.part" "$k0/PLAN.DRW"
echo "wrote share/workspace/drives/B/FLSVC/K0/PLAN.DRW"
