#!/usr/bin/env bash
# Takes a picture of Tavrin with the received messages of a small database
# in the list pane: messages in all four message folders, the received
# messages folder chosen in the location tree.
#
#   tools/screenshot-messages.sh [OUTPUT.png]  (default build-run/screenshot-messages.png)
set -euo pipefail
cd "$(dirname "$0")/.."
output="${1:-build-run/screenshot-messages.png}"
# The first root is selected at start: open it and walk down to its fourth
# folder, the received messages.
export TAVRIN_SCREENSHOT_SQL="$PWD/tools/screenshot-messages.sql"
export TAVRIN_SCREENSHOT_KEYS="${TAVRIN_SCREENSHOT_KEYS:-Right Down Down Down Down}"
exec ./tools/screenshot.sh "$output"
