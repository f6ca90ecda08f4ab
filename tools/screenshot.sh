#!/usr/bin/env bash
# Takes a picture of Tavrin's main window as an operator first sees it.
#
#   tools/screenshot.sh [OUTPUT.png]        (default build-run/screenshot.png)
#
# TAVRIN_SCREENSHOT_SQL names an SQL file run on the fresh database before
# the start; TAVRIN_SCREENSHOT_KEYS holds keys (xdotool names) typed into the
# main window before the picture is taken (tools/screenshot-tree.sh uses both).
# TAVRIN_SCREENSHOT_SUMMARY=1 keeps the summary sheet of the start open and
# takes the picture of it (tools/screenshot-summary.sh); the keys then go to
# the sheet.
#
# Installs what is missing, builds tavrin, the modem simulator and grabscreen,
# then starts tavrin on a virtual X server (Xvfb) with settings and data of
# its own in a temporary folder: a fresh database made from the built
# TVDB.dat and the modem simulator on a pseudo-terminal as its modem. Once
# the modem is initialised and the start-up dialogs are gone, the whole
# screen is saved as a PNG file and the program is ended. The user's own
# settings and data are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
output="${1:-build-run/screenshot.png}"
case "$output" in /*) ;; *) output="$root/$output" ;; esac
build="${TAVRIN_RUN_BUILD_DIR:-build-run}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac

if [ -z "${TAVRIN_SCREENSHOT_DISPLAY:-}" ]; then
  # xwininfo (x11-utils) tells when the windows are up.
  extra=(x11-utils)
  [ -n "${TAVRIN_SCREENSHOT_SQL:-}" ] && extra+=(sqlite3)
  [ -n "${TAVRIN_SCREENSHOT_KEYS:-}" ] && extra+=(xdotool)
  ./tools/install-deps.sh "${extra[@]}"
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF > /dev/null
  cmake --build "$build" --target tavrin modemsim grabscreen tvdb_template
  mkdir -p "$(dirname "$output")"
  # The rest runs again inside a virtual X server of its own.
  exec xvfb-run -a -s "-screen 0 1280x800x24" \
    env TAVRIN_SCREENSHOT_DISPLAY=1 TAVRIN_RUN_BUILD_DIR="$build" "$0" "$output"
fi

work="$(mktemp -d)"
tavrin_pid=""
cleanup() {
  if [ -n "$tavrin_pid" ] && kill -0 "$tavrin_pid" 2> /dev/null; then
    kill "$tavrin_pid" 2> /dev/null || true
    wait "$tavrin_pid" 2> /dev/null || true
  fi
  if [ -n "${MODEM_PID:-}" ]; then
    echo quit >&"${MODEM[1]}" 2> /dev/null || true
    wait "$MODEM_PID" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

config="$work/config"
data="$work/data"
installation="$data/Velmor Vudozuradozid/Tavrin/"
database="${installation}Tavrin.mdb"
mkdir -p "$config/Velmor Vudozuradozid" "$installation"
cp "$build/TVDB.dat" "$installation/TVDB.dat"
cp "$build/TVDB.dat" "$database"
chmod u+w "$database"
if [ -n "${TAVRIN_SCREENSHOT_SQL:-}" ]; then
  sqlite3 "$database" < "$TAVRIN_SCREENSHOT_SQL"
fi

# The modem: a simulator on a pseudo-terminal behind $work/modem0, which the
# program opens as port 0 through SerialDeviceTemplate.
coproc MODEM { "$build/tools/modemsim/modemsim" --link "$work/modem0"; }
read -r answer <&"${MODEM[0]}"
case "$answer" in PTY\ *) ;; *) echo "modemsim did not start: $answer" >&2; exit 1 ;; esac

# Asks the simulator something and returns its last line ("OK" or "ERROR ...").
modem() {
  local line
  echo "$*" >&"${MODEM[1]}"
  while read -r line <&"${MODEM[0]}"; do
    case "$line" in OK | ERROR*) echo "$line"; return 0 ;; esac
  done
  echo "ERROR modemsim ended"
}

cat > "$config/Velmor Vudozuradozid/Tavrin.conf" << EOF
[v4.3]
DatabaseName="$database"
InstallationDirectory="$installation"
InModemPort=0
InModemType=0
SerialDeviceTemplate="$work/modem%1"
EOF

# Closes the start-up notices and the summary sheet at once, as an operator
# would (the program's test switch for whole runs). No window manager runs on
# the virtual screen to maximise the window, so it is given the whole screen.
autoclose=1
[ -n "${TAVRIN_SCREENSHOT_SUMMARY:-}" ] && autoclose=
XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$work" TAVRIN_TEST_AUTOCLOSE=$autoclose \
  "$build/tavrin" -geometry 1280x800+0+0 &
tavrin_pid=$!

title="Tavrin - $database"
windows() { xwininfo -root -tree 2> /dev/null || true; }
startup_dialog_shown() {
  windows | grep -qF -e '"Inicializando Modem..."' -e '"Resumen Tavrin"' -e ' seconds remaining"'
}

# Types TAVRIN_SCREENSHOT_KEYS into the window of the given title.
send_keys() {
  [ -n "${TAVRIN_SCREENSHOT_KEYS:-}" ] || return 0
  local window
  window="$(xdotool search --name "^$1\$" | head -n 1)"
  xdotool windowfocus --sync "$window" 2> /dev/null || true
  for key in $TAVRIN_SCREENSHOT_KEYS; do
    xdotool key --clearmodifiers "$key"
    sleep 0.2
  done
  sleep 1
}

# Up to a minute for each step: the main window, the modem initialised, the
# start-up dialogs closed.
deadline=$((SECONDS + 60))
until windows | grep -qF "\"$title\""; do
  kill -0 "$tavrin_pid" 2> /dev/null || { echo "tavrin ended before its window showed" >&2; exit 1; }
  [ "$SECONDS" -lt "$deadline" ] || { echo "no window \"$title\" within a minute" >&2; exit 1; }
  sleep 0.2
done
if [ "$(modem wait-command AT+CSQ 1 60000)" != "OK" ]; then
  echo "warning: the modem was not initialised within a minute" >&2
fi
deadline=$((SECONDS + 60))
if [ -n "${TAVRIN_SCREENSHOT_SUMMARY:-}" ]; then
  # The modem's notice closes itself; then the summary sheet stays up.
  until windows | grep -qF '"Resumen Tavrin"'; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "no summary sheet within a minute" >&2; exit 1; }
    sleep 0.2
  done
  sleep 1
  send_keys "Resumen Tavrin"
  "$build/tools/grabscreen/grabscreen" "$output"
  echo "Saved $output"
  exit 0
fi
while startup_dialog_shown; do
  [ "$SECONDS" -lt "$deadline" ] || { echo "warning: a start-up dialog is still shown" >&2; break; }
  sleep 0.2
done
# Let the window paint what the last dialog covered.
sleep 1
send_keys "$title"

"$build/tools/grabscreen/grabscreen" "$output"
echo "Saved $output"

kill -TERM "$tavrin_pid"
wait "$tavrin_pid" || true
tavrin_pid=""
