#!/usr/bin/env bash
# Files the sample user forms into the embedded default workspace: each
# description of share/sample/forms (NAME.desc) is built by csftool into
# the form template C:\QOR\KYOUYU\USERFORM\NAME.CFD, the user-form folder
# that FORMUTIL lists (SYSCAB_USERINF of the shipped registry).
#
#   scripts/make-sample-forms.sh [BUILD]     (BUILD defaults to build)
set -euo pipefail
if [[ ${1:-} == -h || ${1:-} == --help ]]; then
  echo "usage: scripts/make-sample-forms.sh [BUILD]"
  exit 0
fi
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
cmake --build "$build" --target csftool qorhost >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
forms=$src/share/workspace/drives/C/QOR/KYOUYU/USERFORM
mkdir -p "$forms"
"$build/bin/qorhost" --workspace "$tmp/ws" --init --from "$src/share/workspace" >/dev/null
for desc in "$src"/share/sample/forms/*.desc; do
  name=$(basename "$desc" .desc)
  QOR_WORKSPACE=$tmp/ws "$build/bin/csftool" create "$desc" "C:\\QOR\\KYOUYU\\USERFORM\\$name.CFD"
  cp "$tmp/ws/drives/C/QOR/KYOUYU/USERFORM/$name.CFD" "$forms/$name.CFD.part"
  mv "$forms/$name.CFD.part" "$forms/$name.CFD"
  echo "wrote share/workspace/drives/C/QOR/KYOUYU/USERFORM/$name.CFD"
done
