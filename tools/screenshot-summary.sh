#!/usr/bin/env bash
# Takes a picture of the summary sheet that Tavrin shows at the start, with
# a small network in its database: the status page's counts and leak dates.
#
#   tools/screenshot-summary.sh [OUTPUT.png]   (default build-run/screenshot-summary.png)
#
# With TAVRIN_SCREENSHOT_KEYS="Tab ctrl+shift+Tab" the picture shows the
# "Administracion Dispositivos" tab with the list of every active logger.
set -euo pipefail
cd "$(dirname "$0")/.."
output="${1:-build-run/screenshot-summary.png}"
export TAVRIN_SCREENSHOT_SQL="$PWD/tools/screenshot-summary.sql"
export TAVRIN_SCREENSHOT_SUMMARY=1
exec ./tools/screenshot.sh "$output"
