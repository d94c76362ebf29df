# Shell helpers of the tests that drive a program on a virtual display
# with xdotool. Sourced: . "$(dirname "$0")/../support/xwin.sh"

# fail MESSAGE: ends the script with the message. When $fail_picture names
# a file, a picture of the whole screen is taken there first.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${fail_picture:-}" ]; then import -window root "$fail_picture" 2> /dev/null || true; fi
  exit 1
}

# window TITLE [SECONDS] [last]: the id of a visible window whose name
# matches TITLE, waited for (8 seconds unless told); the first one found,
# or the last with "last".
window() {
  local id= end=$((SECONDS + ${2:-8})) pick="head"
  [ "${3:-}" != last ] || pick="tail"
  while [ -z "$id" ]; do
    id=$(timeout 2 xdotool search --onlyvisible --name "$1" 2> /dev/null | "$pick" -n 1 || true)
    [ $SECONDS -le $end ] || fail "no window $1"
    [ -n "$id" ] || sleep 0.05
  done
  echo "$id"
}
