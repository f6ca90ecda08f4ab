#!/usr/bin/env bash
# Installs what is missing, builds Tavrin and starts it. On the first run it
# prepares a database from the template TVDB.dat in the user's data folder,
# as the installer would, so that Tavrin opens on a working database.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build="${TAVRIN_RUN_BUILD_DIR:-build-run}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF > /dev/null
cmake --build "$build"

data="${XDG_DATA_HOME:-$HOME/.local/share}/Velmor Vudozuradozid/Tavrin"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/Velmor Vudozuradozid/Tavrin.conf"
section="v4.3"

# The value of DatabaseName in the running version's group, as stored.
stored_database() {
  [ -f "$settings" ] || return 0
  awk -v section="[$section]" '
    /^\[/ { inside = ($0 == section); next }
    inside && /^DatabaseName=/ {
      value = substr($0, length("DatabaseName=") + 1)
      if (value ~ /^".*"$/) value = substr(value, 2, length(value) - 2)
      print value; exit
    }' "$settings"
}

# Sets DatabaseName in the running version's group, keeping everything else.
store_database() {
  local quoted="\"${1//\\/\\\\}\""
  mkdir -p "$(dirname "$settings")"
  touch "$settings"
  awk -v section="[$section]" -v line="DatabaseName=${quoted//\\/\\\\}" '
    /^\[/ {
      if (inside && !done) { print line; done = 1 }
      inside = ($0 == section); seen = seen || inside
    }
    inside && /^DatabaseName=/ { if (!done) { print line; done = 1 }; next }
    { print }
    END {
      if (!seen) { print ""; print section; print line }
      else if (!done) print line
    }' "$settings" > "$settings.new"
  mv "$settings.new" "$settings"
}

mkdir -p "$data"
# The program ships its template; an installer puts it into the data folder.
[ -f "$data/TVDB.dat" ] || cp "$build/TVDB.dat" "$data/TVDB.dat"

current="$(stored_database)"
if [ -z "$current" ] || [ ! -f "$current" ]; then
  database="$data/Tavrin.mdb"
  if [ ! -f "$database" ]; then
    cp "$data/TVDB.dat" "$database"
    echo "Prepared the database $database from the template."
  fi
  store_database "$database"
fi

exec "$build/tavrin" "$@"
