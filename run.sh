#!/usr/bin/env bash
# The suite's main job: builds everything, makes a fresh workspace from the
# embedded default workspace, and has the host start a sample task by name
# and exchange messages with it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
build=${QOR_BUILD_DIR:-build}
ws="$build/run-workspace"
rm -rf "$ws"
"$build/bin/qorhost" --workspace "$ws" --init --from share/workspace --bin "$build/bin"
echo "== sample task: tag, one byte and a 32-bit integer; one byte back"
"$build/bin/qorhost" --workspace "$ws" run "A:NUBTASK.EXE" --type 0 \
  --send tests/e2e_base/sample.msg --recv 1
echo "== echo task: every message comes back as sent"
"$build/bin/qorhost" --workspace "$ws" run "A:NUBTASK.EXE" \
  --send tests/e2e_base/echo.msg --recv 8 --recv 2 --recv 0 --recv 15
echo "== command end notice: the task tells the host's \"Nubex\" server its command ended"
printf 'text8 NOTICE\n' > "$build/notice.msg"
"$build/bin/qorhost" --workspace "$ws" run "A:NUBTASK.EXE" --send "$build/notice.msg" --recv 1
echo "== drawing task: the host lends its drawing; the task writes a line, an arc, a text and a set into it"
printf 'text8 CAL_AP\nhex 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00\nhex 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00\n' \
  > "$build/calap.msg"
"$build/bin/qorhost" --workspace "$ws" --drawing 'B:\DRAW\HOST.DRW' run "A:DBCALSMP.EXE" \
  --send "$build/calap.msg" --recv 1
