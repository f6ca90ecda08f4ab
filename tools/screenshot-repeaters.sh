#!/usr/bin/env bash
# Takes a picture of Tavrin with the stored repeater configurations of a
# small database in the list pane, the repeater folder chosen in the
# location tree. For the alarm history, choose the next folder:
#
#   tools/screenshot-repeaters.sh [OUTPUT.png]  (default build-run/screenshot-repeaters.png)
#   TAVRIN_SCREENSHOT_KEYS="Right Down Down" tools/screenshot-repeaters.sh build-run/screenshot-alarms.png
set -euo pipefail
cd "$(dirname "$0")/.."
output="${1:-build-run/screenshot-repeaters.png}"
# The first root is selected at start: open it and go down to its first
# folder, the repeaters (the alarms are the second).
export TAVRIN_SCREENSHOT_SQL="$PWD/tools/screenshot-repeaters.sql"
export TAVRIN_SCREENSHOT_KEYS="${TAVRIN_SCREENSHOT_KEYS:-Right Down}"
exec ./tools/screenshot.sh "$output"
