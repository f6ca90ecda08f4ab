#!/usr/bin/env bash
# Takes a picture of Tavrin with a small network in its database: the
# location tree with the first database, its message folders and counts,
# its areas and the loggers of the first area in their pictures.
#
#   tools/screenshot-tree.sh [OUTPUT.png]   (default build-run/screenshot-tree.png)
set -euo pipefail
cd "$(dirname "$0")/.."
output="${1:-build-run/screenshot-tree.png}"
# The first root is selected at start: open it, walk past the six folders
# to the first area and open that too.
export TAVRIN_SCREENSHOT_SQL="$PWD/tools/screenshot-tree.sql"
export TAVRIN_SCREENSHOT_KEYS="Right Down Down Down Down Down Down Down Right Down Down"
exec ./tools/screenshot.sh "$output"
