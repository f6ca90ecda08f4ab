#!/usr/bin/env bash
# Prints the list pane's three reports (a logger's history, the alarm history,
# the loggers in leak) and the logger graph of the network of
# tools/print-pages.sql as Tavrin prints them, to PDF files, and turns the
# first page of each into a PNG picture beside it.
#
#   tools/print-pages.sh [OUTPUT_FOLDER]   (default build-run/printed)
#
# Installs what is missing (sqlite3, poppler-utils), builds the printing tool
# and the database template, and works on a fresh database in a temporary
# folder; the user's own settings and data are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
output="${1:-build-run/printed}"
case "$output" in /*) ;; *) output="$root/$output" ;; esac
build="${TAVRIN_RUN_BUILD_DIR:-build-run}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac

./tools/install-deps.sh sqlite3 poppler-utils
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF > /dev/null
fi
cmake --build "$build" --target printpages tvdb_template

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
database="$work/Tavrin.mdb"
cp "$build/TVDB.dat" "$database"
chmod u+w "$database"
sqlite3 "$database" < tools/print-pages.sql

mkdir -p "$output"
QT_QPA_PLATFORM=offscreen "$build/tools/printpages/printpages" "$database" "10000001 (a)" Centro "$output"
for report in history alarms leak graph; do
  pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$output/$report.pdf" "$output/$report"
  echo "$output/$report.png"
done
