#!/usr/bin/env bash
# Takes a picture of Tavrin with a logger's bar graph in the graph pane: the
# small network of tools/screenshot-tree.sh, whose first logger has three
# months of readings, chosen in the location tree.
#
#   tools/screenshot-graph.sh [OUTPUT.png]  (default build-run/screenshot-graph.png)
set -euo pipefail
cd "$(dirname "$0")/.."
output="${1:-build-run/screenshot-graph.png}"
# The first root is selected at start: open it, walk past the six folders
# to the first area, open it and choose its first logger.
export TAVRIN_SCREENSHOT_SQL="$PWD/tools/screenshot-graph.sql"
export TAVRIN_SCREENSHOT_KEYS="Right Down Down Down Down Down Down Down Right Down"
exec ./tools/screenshot.sh "$output"
