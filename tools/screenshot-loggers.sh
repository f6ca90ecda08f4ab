#!/usr/bin/env bash
# Takes a picture of Tavrin with a logger's report history, or the counts of
# the whole database, in the list pane.
#
#   tools/screenshot-loggers.sh [history|history-sensitivity|database] [OUTPUT.png]
#     (default: history, build-run/screenshot-loggers-<what>.png)
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-history}"
output="${2:-build-run/screenshot-loggers-$what.png}"
export TAVRIN_SCREENSHOT_SQL="$PWD/tools/screenshot-loggers.sql"
# The first root is selected at start. Its six folders come before the
# areas: walk down to Centro, open it and choose its first or second logger;
# for the database's counts, leave the root and come back to it.
case "$what" in
  history) keys="Right Down Down Down Down Down Down Down Right Down" ;;
  history-sensitivity) keys="Right Down Down Down Down Down Down Down Right Down Down" ;;
  database) keys="Down Up" ;;
  *) echo "usage: $0 [history|history-sensitivity|database] [OUTPUT.png]" >&2; exit 2 ;;
esac
export TAVRIN_SCREENSHOT_KEYS="${TAVRIN_SCREENSHOT_KEYS:-$keys}"
exec ./tools/screenshot.sh "$output"
