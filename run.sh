#!/usr/bin/env bash
# The suite's main job: builds everything, then runs scripts/main-job.sh on
# a fresh workspace made from the embedded default one (share/workspace) in
# out/workspace: a DXF plan imported into a new drawing, drawn as a PNG,
# checked against the drafting standard; the workspace's traverse and
# levelling networks adjusted and their books shown; the drawing compacted
# and written out as DXF and TUF; the sample site's SIMA file loaded and
# drawn, its SXF plan imported and drawn, the drawing made a metafile and
# rendered. The build folder is only read.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
build=${QOR_BUILD_DIR:-build}
exec ./scripts/main-job.sh "$build/bin" "${QOR_RUN_WORKSPACE:-out/workspace}"
