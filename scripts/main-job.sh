#!/usr/bin/env bash
# The suite's main job on a fresh workspace made from the embedded default
# one (share/workspace): each step is started the way a surveyor starts the
# program, prints what it did and the path of what it wrote.
#
#   scripts/main-job.sh BIN WORKSPACE
#
# BIN is the build's program folder (build/bin), WORKSPACE a folder made
# anew (what was there is removed). Nothing is written outside WORKSPACE.
set -euo pipefail
if [[ $# -ne 2 || $1 == -h || $1 == --help ]]; then
  echo "usage: scripts/main-job.sh BIN WORKSPACE" >&2
  [[ $# -eq 1 && ($1 == -h || $1 == --help) ]] && exit 0
  exit 2
fi
src=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
mkdir -p "$2"
ws=$(cd "$2" && pwd)
rm -rf "${ws:?}"/*
# What the programs show a person comes in the terminal's encoding: UTF-8
# unless the locale says otherwise.
[[ -n ${LC_ALL:-}${LC_CTYPE:-}${LANG:-} ]] || export LC_ALL=C.UTF-8

host() { "$bin/qorhost" --workspace "$ws" "$@"; }
# The host folder of a suite path in the workspace's data drive B:.
on_b() { printf '%s/drives/B/%s' "$ws" "${1//\\//}"; }
step() { printf '\n== %s\n' "$*"; }
# Lines cut to fit 120 terminal columns (a full-width character takes two),
# a cut line ending in "~". Text that is not UTF-8 passes unchanged.
fit() {
  if [[ $(locale charmap 2>/dev/null) != UTF-8 ]]; then cat; return; fi
  perl -CS -ne '
    chomp; my ($w, $o) = (0, "");
    for my $c (split //) {
      my $cw = $c =~ /[\x{1100}-\x{115F}\x{2E80}-\x{A4CF}\x{AC00}-\x{D7A3}\x{F900}-\x{FAFF}\x{FE30}-\x{FE4F}\x{FF00}-\x{FF60}\x{FFE0}-\x{FFE6}]/ ? 2 : 1;
      if ($w + $cw > 119) { $o .= "~"; last }
      $o .= $c; $w += $cw;
    }
    print "$o\n";'
}
fail() { printf 'main job: %s\n' "$*" >&2; exit 1; }
# The element count the host reports for its lent drawing.
elements() { sed -n 's/^drawing .*: \([0-9]*\) elements$/\1/p' <<<"$1" | tail -n 1; }
# The `rtn` of a conversion (a failure has its text after it).
rtn() { sed -n 's/^rtn \(-\?[0-9]*\)\(:.*\)\?$/\1/p' <<<"$1" | tail -n 1; }

host --init --from "$src/share/workspace" >/dev/null
step "workspace $ws (from share/workspace)"

# 1. The DXF plan into a new A3 drawing (paper coordinates, no scaling).
step "1. DXF plan into a new drawing (qorhost convert DXF2NEWDRAFTCONVERT)"
out=$(host convert DXF2NEWDRAFTCONVERT 'B:\DATA\PLAN.DXF' 'B:\DATA\PLAN.DRW' 0 297 420 0 0 1 0 1) ||
  fail "DXF conversion: $(grep '^rtn' <<<"$out")"
# The converter's progress: its messages and the last percentage.
tr '\r' '\n' <<<"$out" | grep -v '^called \|^[A-Za-z]* -\?[0-9.]*$\|^ *[0-9]*％$\|^$' | sed 's/^/   /'
echo "   $(tr '\r' '\n' <<<"$out" | grep '％$' | tail -n 1 | tr -d ' ') done"
[[ $(rtn "$out") == 0 ]] || fail "DXF conversion ended with $(rtn "$out")"
n=$(elements "$(host --drawing 'B:\DATA\PLAN.DRW')")
echo "   B:\\DATA\\PLAN.DXF -> B:\\DATA\\PLAN.DRW: $n elements"
echo "   wrote $(on_b 'DATA\PLAN.DRW')"

# 2. The drawing as a picture (the viewer draws its paper whole).
step "2. Picture of the drawing (DRWVIEW)"
"$bin/DRWVIEW" --workspace "$ws" --drawing 'B:\DATA\PLAN.DRW' --png "$ws/plan.png" >/dev/null
echo "   2520 x 1782 pixels, the A3 paper whole"
echo "   wrote $ws/plan.png"

# 3. The drafting-standard check of the drawing, as the command STDCHECK
#    runs on the drawing the host has open: the check dialog, its findings,
#    the repair and the check once more. The console is played from a
#    script; what the windows showed is in the console record.
step "3. Drafting-standard check (STDCHECK)"
mkdir -p "$ws/job"
cat >"$ws/job/stdcheck.txt" <<'SCRIPT'
click 18 19
key 8
snapshot findings
key 8
key 5
snapshot repaired
key 7
key 8
SCRIPT
rm -f "$ws/job/stdcheck.rec"
out=$(QOR_CONSOLE_SCRIPT="$ws/job/stdcheck.txt" QOR_CONSOLE_RECORD="$ws/job/stdcheck.rec" \
  host --drawing 'B:\DATA\PLAN.DRW' run STDCHECK --timeout 20000)
grep -q '^task ended with code 0$' <<<"$out" || fail "STDCHECK: $out"
# The findings: each item of the check dialog with a count, before and
# after the repair of the ticked ones.
findings() {
  sed -n "/^--- snapshot $1\$/,/^colours\$/p" "$ws/job/stdcheck.rec" |
    sed -n 's/^|\(<F3A0>\|□\)\(.*\)→ ( *\([0-9]*\))件.*$/\2 \3/p' |
    awk '$NF > 0 { $1 = $1; printf "%s%s", sep, $0; sep = ", " }'
}
echo "   found: $(findings findings)"
echo "   after the repair: $(findings repaired)"
echo "   $(elements "$out") elements; console record $ws/job/stdcheck.rec"

# 4 and 5. The network adjustments of the survey filed in the workspace
# (the field books, the points and the input sheets of share/workspace):
# each program is started with the fields of its record: its tag, the
# input sheet and a new list sheet with the calculation variant; the host
# opens the sheets before and stores them after the run; then the list is
# printed.
network() {  # PROGRAM INPUT LIST VARIANT: runs it, prints the list
  local program=$1 input=$2 list=$3 variant=$4
  out=$(host run "$program" "tag=$program" "input=TRVIN:$input" input-word=5 "list=TRVLIST:$list" \
    "variant=$variant" --timeout 20000) || fail "$program: $out"
  grep -q '^recv 1: 1 byte: 00 (0)$' <<<"$out" || fail "$program: $out"
  grep -q "^sheet TRVLIST $list: stored with result 0\$" <<<"$out" || fail "$program: $out"
  # The list whole in a file, as `qorhost print` gives it; on the terminal
  # without its blank page ends and margin, each line cut to 120 columns.
  local book="$ws/$program.txt"
  host print "$list" 2 >"$book"
  cat -s "$book" | awk '
    { line[NR] = $0; if ($0 ~ /[^ ]/) { match($0, /^ */); if (min == "" || RLENGTH < min) min = RLENGTH } }
    END { for (i = 1; i <= NR; i++) print "   | " substr(line[i], min + 1) }' | fit
  echo "   the list is item 2 of sheet $list ($ws/settings/shtdbmgr/S$list.SHT)"
  echo "   the whole book (lines ending in ~ are cut here): $book"
}

step "4. Traverse network adjustment (TRNETADJ)"
network TRNETADJ 5 7 11

step "5. Levelling network adjustment (LVNETADJ)"
network LVNETADJ 6 8 11

# 6. Compaction into a new file (DBSQUEEZ, mode 0: the source's capacity,
#    elements renumbered), started with the fields of its request.
step "6. Compaction (DBSQUEEZ)"
out=$(host run DBSQUEEZ 'source=B:\DATA\PLAN.DRW' 'target=B:\DATA\PLANC.DRW' mode=0) || fail "DBSQUEEZ: $out"
grep -q '^result 0: ' <<<"$out" || fail "DBSQUEEZ: $out"
n=$(elements "$(host --drawing 'B:\DATA\PLANC.DRW')")
echo "   B:\\DATA\\PLAN.DRW -> B:\\DATA\\PLANC.DRW: $n elements"
echo "   wrote $(on_b 'DATA\PLANC.DRW')"

# 7. The compacted drawing written out as DXF (paper coordinates) and TUF.
step "7. Write-out as DXF and TUF (qorhost convert EXTDRAFT2DXFCONVERT, EXTDRAFT2TUFCONVERT)"
out=$(host convert EXTDRAFT2DXFCONVERT 'B:\DATA\PLANC.DRW' 'B:\DATA\PLANOUT.DXF' 0 0 0) ||
  fail "DXF write-out: $(grep '^rtn' <<<"$out")"
[[ $(rtn "$out") == 0 ]] || fail "DXF write-out ended with $(rtn "$out")"
echo "   wrote $(on_b 'DATA\PLANOUT.DXF') ($(wc -c <"$(on_b 'DATA\PLANOUT.DXF')") bytes)"
out=$(host convert EXTDRAFT2TUFCONVERT 'B:\DATA\PLANC.DRW' 'B:\DATA\PLANOUT.TUF' 0) ||
  fail "TUF write-out: $(grep '^rtn' <<<"$out")"
[[ $(rtn "$out") == 0 ]] || fail "TUF write-out ended with $(rtn "$out")"
echo "   wrote $(on_b 'DATA\PLANOUT.TUF') ($(wc -c <"$(on_b 'DATA\PLANOUT.TUF')") bytes)"

# 8. The SIMA survey file of the sample site (share/sample/make_site.py:
#    the points, the three parcels as lots and the road's centre line as a
#    route, in ground metres) into the stores of a new drawing. The file's
#    name is handed over in system memory, as the program that chose it
#    leaves it; the hand-over screen is accepted as it comes.
step "8. SIMA survey file into the stores of a drawing (SIMAXCHG)"
sima='B:\DATA\SITE.SIM'
printf '\001%b%s' "$(printf '\\%03o' ${#sima})" "$sima" >"$ws/job/fc50.bin"
printf 'key 8\n' >"$ws/job/simaxchg.txt"
out=$(QOR_CONSOLE_SCRIPT="$ws/job/simaxchg.txt" QOR_CONSOLE_RECORD="$ws/job/simaxchg.rec" \
  host --drawing 'B:\DATA\SITE.DRW' run SIMAXCHG --sysmem "FC50=$ws/job/fc50.bin" --timeout 20000) ||
  fail "SIMAXCHG: $out"
grep -q '^task ended with code 0$' <<<"$out" || fail "SIMAXCHG: $out"
grep -q '^SIMA load: ' <<<"$out" || fail "SIMAXCHG: $out"
sima_report=$out
echo "   $sima -> B:\\DATA\\SITE.DRW"
sed -n 's/^SIMA load: /   &/p' <<<"$out"
echo "   a load draws nothing: the host's report names the drawing writer's command that draws them"
echo "   the stores: $(on_b 'DATA\SITE.DRW.QDB')"

# 9. The stored figures drawn into the drawing by the drawing writer, with
#    the messages the host's report named, and the site as a picture.
step "9. The stored figures drawn (SECLNDRW) and the site as a picture (DRWVIEW)"
# The command's messages are in the workspace's run folder, one answer
# for each of its requests.
draw=$(grep '^  qorhost .* run SECLNDRW --send ' <<<"$out") || fail "SIMAXCHG: no drawing command in $out"
recvs=()
for _ in $(grep -o ' --recv 1' <<<"$draw" | tr -d ' -'); do recvs+=(--recv 1); done
out=$(host --drawing 'B:\DATA\SITE.DRW' run SECLNDRW --send "$ws/run/SIMADRAW.MSG" "${recvs[@]}") ||
  fail "SECLNDRW: $out"
grep -q '^task ended with code 0$' <<<"$out" || fail "SECLNDRW: $out"
echo "   qorhost --drawing 'B:\\DATA\\SITE.DRW' run SECLNDRW --send run/SIMADRAW.MSG ${recvs[*]}"
echo "   B:\\DATA\\SITE.DRW: $(elements "$out") elements"
"$bin/DRWVIEW" --workspace "$ws" --drawing 'B:\DATA\SITE.DRW' --rect 1000,1000,1210,1150 --size 840x600 \
  --png "$ws/site.png" >/dev/null
echo "   840 x 600 pixels, the site from 1000 m / 1000 m to 1210 m / 1150 m"
echo "   wrote $ws/site.png"

# 10. The SXF file of the sample plan (feature comments, made with the SIMA
#     file) into a new drawing, and the drawing as a picture.
step "10. SXF plan into a new drawing (SXFIMPRT)"
QOR_WORKSPACE=$ws "$bin/SXFIMPRT" 'B:\DATA\PLAN.SFC' 'B:\DATA\PLANSXF.DRW' '-lB:\DATA\SXFIMPRT.LOG' -NT ||
  fail "SXFIMPRT ended with $? (its log: $(on_b 'DATA\SXFIMPRT.LOG'))"
n=$(elements "$(host --drawing 'B:\DATA\PLANSXF.DRW')")
echo "   B:\\DATA\\PLAN.SFC -> B:\\DATA\\PLANSXF.DRW: $n elements"
echo "   wrote $(on_b 'DATA\PLANSXF.DRW')"
"$bin/DRWVIEW" --workspace "$ws" --drawing 'B:\DATA\PLANSXF.DRW' --png "$ws/plansxf.png" >/dev/null
echo "   wrote $ws/plansxf.png"

# 11. The DXF plan's drawing as an enhanced metafile, as the sheet
#     graphics take a drawing in, rendered to a PNG picture.
step "11. The drawing as a metafile (DRW2META)"
QOR_WORKSPACE=$ws "$bin/DRW2META" 'B:\DATA\PLAN.DRW' /E /O 'B:\DATA\PLAN.EMF' >/dev/null ||
  fail "DRW2META ended with $?"
echo "   B:\\DATA\\PLAN.DRW -> B:\\DATA\\PLAN.EMF ($(wc -c <"$(on_b 'DATA\PLAN.EMF')") bytes)"
echo "   wrote $(on_b 'DATA\PLAN.EMF')"
if command -v emf2svg-conv >/dev/null && command -v rsvg-convert >/dev/null; then
  emf2svg-conv -i "$(on_b 'DATA\PLAN.EMF')" -o "$ws/job/plan-emf.svg"
  rsvg-convert -w 840 -b white "$ws/job/plan-emf.svg" -o "$ws/plan-emf.png"
  echo "   rendered with emf2svg-conv and rsvg-convert: wrote $ws/plan-emf.png"
else
  echo "   (emf2svg-conv or rsvg-convert missing: scripts/deps.sh installs them; no PNG)"
fi

# 12 and 13. The road: the levelling field book of the sample road
# (share/sample/make_fieldbook.py: 市道１号線 across at its first stations)
# typed into the field-book input as a surveyor types it from the book,
# then the observation sheets of its cross sections.
fieldbook=$(on_b 'DATA\ROAD.FBK')
# The field book's lines without remarks and line ends.
book_lines() { sed -e 's/\r$//' -e '/^#/d' "$fieldbook"; }

# 12. Each station typed as scripts/road-fieldbook.sh types a field book:
#     its header, the set-up row, one level row a sight and the end of the
#     rows; the program asks whether to compute the sections again (the
#     workspace answers yes) and its converter takes each station into the
#     route.
step "12. Road levelling field book taken in (XSLEVINP, its converter XSLEVCNV)"
"$src/scripts/road-fieldbook.sh" "$fieldbook" >"$ws/job/xslevinp.txt"
out=$(QOR_CONSOLE_SCRIPT="$ws/job/xslevinp.txt" QOR_CONSOLE_RECORD="$ws/job/xslevinp.rec" \
  host --drawing 'B:\DATA\ROAD.DRW' run XSLEVINP --timeout 20000) || fail "XSLEVINP: $out"
grep -q '^task ended with code 0$' <<<"$out" || fail "XSLEVINP: $out"
# The converter's points of the route (its figure file), which the
# workspace's "yes" to the recomputation question makes.
[[ -s $(on_b 'ROAD\ROUTE1\POINT.FIG') ]] || fail "XSLEVCNV wrote no ground points into B:\\ROAD\\ROUTE1"
stations=$(book_lines | grep -c '^station ')
sights=$(book_lines | grep -c '^sight ')
echo "   B:\\DATA\\ROAD.FBK: $stations stations of the road, $sights sights, typed in from $ws/job/xslevinp.txt"
echo "   the cross-section tables stored; XSLEVCNV took the ground lines into the route B:\\ROAD\\ROUTE1"
echo "   console record $ws/job/xslevinp.rec"
echo "   wrote $(on_b 'ROAD\ROUTE1')"

# 13. The observation sheets of the stations, started with the fields of
#     its request: the whole field book, output kind 2 (a sheet document
#     a section), the date and the weather of the title from the book.
#     Each section's ground heights as the sheet shows them.
step "13. Cross-section observation sheets (XSOBSSHT)"
read -r _ year month day weather < <(book_lines | iconv -f CP932 -t UTF-8 | grep '^observed ')
last=$(book_lines | awk '$1 == "station" { d = $3 } END { print d }')
rm -f "$ws"/output/XSOBS-*.txt
out=$(host --drawing 'B:\DATA\ROAD.DRW' run XSOBSSHT "year=$year" "month=$month" "day=$day" "title10=$weather" \
  from=0 "to=$last" form=XSOBS copies=1 output=2) || fail "XSOBSSHT: $out"
grep -q '^recv 1: 1 byte: 00 (0)$' <<<"$out" || fail "XSOBSSHT: $out"
echo "   qorhost run XSOBSSHT year=$year month=$month day=$day title10=$weather from=0 to=$last form=XSOBS output=2"
echo "   ground heights in m (L left, R right of the centre C, the distance from it in m):"
for sheet in "$ws"/output/XSOBS-*.txt; do
  awk '
    /^field 5 / { name = $3 }
    /^record / { flush(); kind = ""; d = ""; h = "" }
    /^  20 左/ { side = "L" } /^  20 右/ { side = "R" }
    /^  21 / { d = $2 } /^  23 / { kind = "setup" } /^  25 / { h = $2 }
    /^block end/ { flush() }
    function flush() {
      if (h == "") return
      if (kind == "setup") { if (!centre) line = line " | C " h; centre = 1 }
      else if (side == "L") left = left " | L " d " " h
      else line = line " | R " d " " h
      h = ""
    }
    END { printf "   %-6s%s\n", name, substr(left line, 4) }' "$sheet"
done
echo "   wrote $ws/output/XSOBS-0001.txt .. $(basename "$(ls "$ws"/output/XSOBS-*.txt | tail -n 1)") (one a section)"

# 13b. The earthwork volume table of the road. The cross-section drawing
#      (share/sample/make_design.py: each station's ground line from the
#      field book and its planned formation, one drawing group "現況" and
#      the distance a station) comes as an SXF file; the route's planned
#      sections and road records came with the workspace. EARTHVOL on that
#      drawing, a station after the other as a surveyor goes through them:
#      the station, its section distance, the automatic computation
#      (EVOLCALC, confirmed), then the table (kind 5; the workspace's
#      conditions draw none, so the record is stored at once and EVOLSUB1
#      writes the route's volume table).
step "13b. Earthwork volume table (EARTHVOL, its tasks EVOLCALC and EVOLSUB1)"
QOR_WORKSPACE=$ws "$bin/SXFIMPRT" 'B:\DATA\XSECT.SFC' 'B:\DATA\XSECT.DRW' '-lB:\DATA\XSECT.LOG' -NT ||
  fail "SXFIMPRT ended with $? (its log: $(on_b 'DATA\XSECT.LOG'))"
echo "   B:\\DATA\\XSECT.SFC -> B:\\DATA\\XSECT.DRW: $(elements "$(host --drawing 'B:\DATA\XSECT.DRW')") elements"
book_lines | awk '
  $1 == "station" { printf "type %s\ntype %s\nclick 2 21\nkey 5\nkey 5\n", $3, n++ ? $3 - d : 0; d = $3 }
  END { print "key 7" }' >"$ws/job/earthvol.txt"
rm -f "$ws/run/EVOLSUB1.TXT"
out=$(QOR_CONSOLE_SCRIPT="$ws/job/earthvol.txt" QOR_CONSOLE_RECORD="$ws/job/earthvol.rec" \
  host --drawing 'B:\DATA\XSECT.DRW' run EARTHVOL --timeout 20000) || fail "EARTHVOL: $out"
grep -q '^task ended with code 0$' <<<"$out" || fail "EARTHVOL: $out"
[[ -s $ws/run/EVOLSUB1.TXT ]] || fail "EVOLSUB1 wrote no volume table (console record $ws/job/earthvol.rec)"
computed=$(grep -c '^station ' "$ws/run/EVOLCALC.LOG" || true)
echo "   EARTHVOL went through the stations as $ws/job/earthvol.txt types them"
echo "   EVOLCALC computed $computed of the $stations stations (its log $ws/run/EVOLCALC.LOG)"
iconv -f CP932 -t "$(locale charmap 2>/dev/null || echo UTF-8)//TRANSLIT" "$ws/run/EVOLSUB1.TXT" | sed 's/^/   | /' | fit
echo "   console record $ws/job/earthvol.rec"
echo "   wrote $ws/run/EVOLSUB1.TXT"

# A printed book laid out on A4 pages as SVG (scripts/book-svg.py), printed
# to PDF by rsvg-convert (the suite has no PDF printer of its own for a
# book) and its first page drawn as a PNG picture by pdftoppm.
book_pdf() {  # BOOK PDF PNG-NAME SVG-PREFIX [--picture PAGE:WIDTHxHEIGHT:PNG]...
  if command -v rsvg-convert >/dev/null && command -v pdftoppm >/dev/null; then
    local pages
    mapfile -t pages < <(python3 "$src/scripts/book-svg.py" "$1" "$4" "${@:5}")
    rsvg-convert -f pdf -o "$2" "${pages[@]}"
    pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$2" "$3"
    echo "   printed to PDF (${#pages[@]} A4 page(s)): wrote $2"
    echo "   its first page: wrote $3.png"
  else
    echo "   (rsvg-convert or pdftoppm missing: scripts/deps.sh installs them; no PDF)"
  fi
}

# 14. The lots of the SIMA load as an area results table by double meridian
#     distance (ARRSDMFR, the free print of form 31, "06253_01"): the lots
#     picked in the drawing as the host's report named them, each read into
#     an input sheet, computed and printed into one list; the book laid out
#     on A4 pages and printed to PDF by rsvg-convert (the suite has no PDF
#     printer of its own for a list), its first page as a PNG picture.
step "14. Area results table of the lots (ARRSDMFR), printed to PDF"
picks=$(sed -n 's/^SIMA load: the lots are the entities \([0-9,]*\) .*$/\1/p' <<<"$sima_report")
[[ -n $picks ]] || fail "SIMAXCHG named no lots: $sima_report"
out=$(host --drawing 'B:\DATA\SITE.DRW' run ARRSDMFR tag=ARRSDMFR kind=2 form=31 --pick "$picks" --timeout 20000) ||
  fail "ARRSDMFR: $out"
grep -q '^recv 1: 1 byte: 00 (0)$' <<<"$out" || fail "ARRSDMFR: $out"
# The output sheet: the last sheet of the file service made on form 31.
table=$(awk -F= '{ sub(/\r$/, "") } /^\[sheet\.[0-9]+\]$/ { n = substr($0, 8, length($0) - 8) } $1 == "sfca" && $2 == 31 { last = n }
  END { print last }' "$ws/settings/flsvc.ini")
[[ -n $table ]] || fail "ARRSDMFR wrote no area table"
host print "$table" 2 >"$ws/ARRSDMFR.txt"
echo "   the lots $picks picked in B:\\DATA\\SITE.DRW"
sed -n 's/^ *地番 (\([^ ]*\) .*$/\1/p; s/^ *　*面 *　*積　＝　 *\([0-9.]*\) .*$/\1 m²/p' "$ws/ARRSDMFR.txt" |
  paste -d ' ' - - | sed 's/^/   lot /'
echo "   the table is item 2 of sheet $table; the whole book: $ws/ARRSDMFR.txt"
book_pdf "$ws/ARRSDMFR.txt" "$ws/ARRSDMFR.pdf" "$ws/arrsdmfr-1" "$ws/job/arrsdmfr"

# 14b. The lots' coordinate-area computation sheets (CASHBK1N of the
#     generation in bin/gen_a): the general work sheet of the site (sheet
#     20 on the form "M8861FOM", filed with the workspace: the three lots,
#     the 1/500 map sheets of the site) picked as the CAD host picks it,
#     the program started with the fields of its request (selection kind
#     7, the sheet form 32 "06288_16"); one sheet document a lot (its
#     areas by map sheet and in total, the table of its boundary points,
#     its figure), laid out as a book on A4 pages, each figure drawn by
#     DRWVIEW under its sheet's table at the size of the sheet's figure
#     field, and printed to PDF by rsvg-convert as the area table of step
#     14, its first page as a PNG.
#     `--bin` maps "A:" to the generation's folder for this run alone.
step "14b. Coordinate-area computation sheets of the lots (CASHBK1N), printed to PDF"
rm -f "$ws"/output/座面名有*
out=$(host --drawing 'B:\DATA\SITE.DRW' --bin "$bin/gen_a" run CASHBK1N tag=CASHBK1N kind=7 form=32 \
  --work-sheets 20 --timeout 60000) || fail "CASHBK1N: $out"
grep -q '^recv 1: 1 byte: 00 (0)$' <<<"$out" || fail "CASHBK1N: $out"
sheets=()
for sheet in "$ws"/output/座面名有*.txt; do [[ -e $sheet ]] && sheets+=("$sheet"); done
[[ ${#sheets[@]} -gt 0 ]] || fail "CASHBK1N wrote no computation sheet"
echo "   qorhost --drawing 'B:\\DATA\\SITE.DRW' --bin BIN/gen_a run CASHBK1N tag=CASHBK1N kind=7 form=32 --work-sheets 20"
echo "   (the site's work sheet 20 lists the lots; the sheet form 32 is the computation sheet)"
# A sheet document as a page of a book: its fields, then its table (the
# area of a piece on its last row, under the map sheet it lies in).
sheet_page() {
  awk '
    function trim(s) { sub(/^ +/, "", s); sub(/ +$/, "", s); return s }
    function row() { if (n) printf "  %-8s %12s %12s %10s %16s  %s\n", c[10], c[11], c[12], c[13], c[14], c[15]; n = 0; delete c }
    $1 == "DOCUMENT" { sub(/^DOCUMENT /, ""); name = $0 }
    $1 == "FIELD" { i = $2; sub(/^FIELD [0-9]+ ?/, ""); f[i] = trim($0) }
    $1 == "GROUP" { sub(/^GROUP [0-9]+ [0-9]+ [0-9]+ /, ""); figure = $0 }
    $1 == "PAGE" && !head++ {
      print "座標面積計算書（名有）　" name
      print ""
      # The land register texts only where the code tables gave them.
      line = "  地番　" f[1]
      if (f[2] != "") line = line "　　地目　" f[2]
      if (f[6] != "") line = line "　　所在　" f[6]
      if (f[7] != "") line = line "　　所有者　" f[7]
      print line
      printf "  縮尺　1/%s　　倍面積　%s m²　　面積　%s m²\n", f[8], f[3], f[5]
      print "  図　" figure
      print ""
      print "  点名            X座標        Y座標       辺長           方向角  図郭／面積"
    }
    $1 == "ROW" { row() }
    $1 == "CELL" { i = $2; sub(/^CELL [0-9]+ ?/, ""); v = trim($0); if (i in c) v = c[i] "　" v; c[i] = v; n = 1 }
    $1 == "OUTPUT" { row() }
    END { row() }' "$1"
}
book="$ws/CASHBK1N.txt"
: >"$book"
k=0 page=0 pictures=()
for sheet in "${sheets[@]}"; do
  k=$((k + 1))
  [[ -s $book ]] && printf '\f' >>"$book"
  sheet_page "$sheet" >"$ws/job/cashbk1n-$k.txt"
  cat "$ws/job/cashbk1n-$k.txt" >>"$book"
  # The book's page the sheet ends on (book-svg.py's pages of 50 lines).
  lines=$(wc -l <"$ws/job/cashbk1n-$k.txt")
  page=$((page + (lines > 0 ? (lines + 49) / 50 : 1)))
  # The figure: the drawing the sheet took (its paper the figure field, in
  # tenths of a millimetre), drawn at 12 pixels a millimetre.
  read -r width height < <(awk '$1 == "GROUP" { print $3 / 10, $4 / 10; exit }' "$sheet")
  figure=${sheet%.txt}.9.drw
  if [[ -n ${width:-} && -s $figure ]]; then
    cp "$figure" "$(on_b "WORK\\FIGURE$k.DRW")"
    "$bin/DRWVIEW" --workspace "$ws" --drawing "B:\\WORK\\FIGURE$k.DRW" \
      --size "$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%dx%d", w * 12, h * 12 }')" \
      --png "$ws/job/cashbk1n-figure-$k.png" >/dev/null || fail "DRWVIEW could not draw $figure"
    pictures+=(--picture "$page:${width}x$height:$ws/job/cashbk1n-figure-$k.png")
  fi
  # The lot, its area and its pieces by map sheet, from the sheet's fields
  # and the table's last rows of the pieces (a lot inside one map sheet
  # has no piece areas, only its sheet).
  awk '
    $1 == "FIELD" && $2 == 1 { lot = $3 }
    $1 == "FIELD" && $2 == 5 { area = $3 }
    $1 == "CELL" && $2 == 15 {
      v = $0; sub(/^CELL 15 +/, "", v); sub(/ +$/, "", v)
      if (v ~ /^[0-9.]+$/) { pieces = pieces sep sheet " " v " m²"; sep = ", " } else sheet = v
    }
    END { printf "   lot %s: %s m² (%s)\n", lot, area, pieces != "" ? pieces : "all in " sheet }' "$sheet"
done
echo "   the sheet documents: $ws/output/座面名有 *.txt (their figures beside them, *.9.drw)"
echo "   the sheets as a book: $book"
echo "   their figures drawn by DRWVIEW: $ws/job/cashbk1n-figure-*.png"
book_pdf "$book" "$ws/CASHBK1N.pdf" "$ws/cashbk1n-1" "$ws/job/cashbk1n" "${pictures[@]}"

# 15. The site's sheet document (share/sample/make_sheet.py: the lots and
#     their areas on one A4 page, built by csftool) printed to PDF as a
#     program outside the sheet programs prints one: the host loads the
#     sheet utility library and has it print through the workspace's PDF
#     printer (settings/print.ini); what the page says, and the page as a
#     PNG picture.
step "15. A sheet document printed to PDF (qorhost pdf, the sheet utility library)"
out=$(host pdf 'B:\DATA\SITE.CSF' 'B:\DATA\SITE.PDF' 2>&1) || fail "qorhost pdf: $out"
sed 's/^/   /' <<<"$out"
if command -v pdftotext >/dev/null && command -v pdftoppm >/dev/null; then
  pdftotext -layout "$(on_b 'DATA\SITE.PDF')" - | sed -e '/^[[:space:]]*$/d' -e 's/^/   | /' | fit
  pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$(on_b 'DATA\SITE.PDF')" "$ws/site-sheet-1"
  echo "   its first page: wrote $ws/site-sheet-1.png"
else
  echo "   (pdftotext or pdftoppm missing: scripts/deps.sh installs them; no PNG)"
fi
echo
echo "main job done"
