#!/bin/sh
# run.sh BIN_DIR TEST_DIR FIXTURE OUTPUT_DIR: the X session of the form
# editor's end-to-end test, under xvfb-run when the tools are there.
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$2/session.sh" "$@"
