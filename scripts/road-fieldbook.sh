#!/usr/bin/env bash
# The console script that types a road's cross-section levelling field
# book into XSLEVINP as a surveyor types it from the book.
#
#   scripts/road-fieldbook.sh FIELDBOOK > SCRIPT
#
# FIELDBOOK is the field book as text (code page 932 or UTF-8; "#" starts a
# remark line):
#
#   observed YEAR MONTH DAY WEATHER
#   station NAME DISTANCE CENTRE-HEIGHT      one a section, in distance order
#   setup NAME INSTRUMENT-HEIGHT             the level on the centre
#   sight SIDE NAME DISTANCE READING         SIDE L (left) or R (right)
#
# in metres. A station is numbered by its added distance (a station every
# 20 m, the rest its plus: 47.5 is station 2 plus 7.5). A CENTRE-HEIGHT,
# INSTRUMENT-HEIGHT or READING written "-" is left blank: the field keeps
# the value it shows, 0 on a new row. Each station: its header (station number and plus,
# name, the level on the centre: no cross distance, no stake, the centre's
# height), the set-up row (kind 2, its instrument height), one level row
# (kind 7) a sight (side 1 left, 2 right, name, distance, reading, no
# stake, on the section line, measured from the centre, a ground point),
# then the end of the rows; at the end the input is closed (key 7).
set -euo pipefail
usage() { sed -n '2,/^set -euo/p' "$0" | sed -e '/^set -euo/d' -e 's/^# \{0,1\}//'; }
if [[ $# -eq 1 && ($1 == -h || $1 == --help) ]]; then
  usage
  exit 0
fi
if [[ $# -ne 1 ]]; then
  usage >&2
  exit 2
fi
if [[ ! -f $1 || ! -r $1 ]]; then
  echo "road-fieldbook.sh: cannot read the field book $1" >&2
  exit 2
fi
# The book's lines without remarks and line ends, in UTF-8.
if iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; then cat "$1"; else iconv -f CP932 -t UTF-8 "$1"; fi |
  sed -e 's/\r$//' -e '/^#/d' |
  awk '
    function value(v) { return v == "-" ? "key 0" : "type " v }
    $1 == "station" {
      if (n++) print "type 0\nkey 8"
      printf "type %d\ntype %.3f\ntype \"%s\"\ntype 0\ntype 0\n%s\nkey 8\n", int($3 / 20), $3 - 20 * int($3 / 20), $2, value($4)
    }
    $1 == "setup" { printf "type 2\ntype %s\n%s\n", $2, value($3) }
    $1 == "sight" {
      printf "type 7\ntype %d\ntype %s\ntype %s\n%s\ntype 0\ntype 1\ntype 0\ntype 0\ntype 0\n", $2 == "L" ? 1 : 2, $3, $4, value($5)
    }
    END { print "type 0\nkey 8\nkey 7" }'
