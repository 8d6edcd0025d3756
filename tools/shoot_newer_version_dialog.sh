#!/usr/bin/env bash
# Starts the application on a virtual X display against a loopback server that
# publishes a newer version, saves the screen while the update question is up, then
# answers it with Escape ("No") and checks that the start goes on to the logo.
#   tools/shoot_newer_version_dialog.sh [build-dir] [out.png]
# Needs Xvfb, python3 and ImageMagick's import (scripts/setup.sh installs them). The
# server is python's http.server on 127.0.0.1:8700, the port of the volume's demo
# addresses (apiBase and the maker's probe), so the stock content is used unchanged.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build}/app/gradinita"
out="${2:-$root/docs/screens/newer-version-dialog.png}"
port=8700
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if python3 -c "import socket,sys; s=socket.socket(); sys.exit(s.connect_ex(('127.0.0.1',$port))!=0)"; then
  echo "shoot_newer_version_dialog: 127.0.0.1:$port is in use; stop what serves it first" >&2
  exit 1
fi

# What the server publishes: the maker's probe answers, the version is newer than ours
# and names a complete package, so that the question (not only a notice) is asked.
mkdir -p "$work/site/VERSIONS" "$work/site/api/Products/Version"
echo OK > "$work/site/VERSIONS/CHECKER"
cat > "$work/site/api/Products/Version/ro.oskedu.gradinita" <<EOF
{"Status": 0, "Data": {"Version": "1.1.0.0", "URL": "http://127.0.0.1:$port/updates/gradinita_1.1.0.0.deb",
 "Size": 1048576, "SHA256": "$(printf '%064d' 0)"}}
EOF
python3 -m http.server --bind 127.0.0.1 --directory "$work/site" "$port" > "$work/server.log" 2>&1 &
pids+=($!)

# An X server of our own, on the first free display; no window manager.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"

waitfor() {  # waitfor TEXT SECONDS
  for _ in $(seq $(($2 * 10))); do grep -qF "$1" "$work/app.log" && return 0; sleep 0.1; done
  echo "shoot_newer_version_dialog: no \"$1\" in the application's output:" >&2
  tail -30 "$work/app.log" >&2
  exit 1
}

DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
  "$app" --windowed --size 1280x720 --data-dir "$work/data" > "$work/app.log" 2>&1 &
pids+=($!)
waitfor "Server has newer version!" 30
sleep 2  # the box maps and draws
mkdir -p "$(dirname "$out")"
import -display "$display" -window root "$out"
# No window manager gives the box the keyboard: find it by its title, focus it, then
# Escape is its "No".
box=""
for w in $(DISPLAY="$display" xdotool search --onlyvisible --class ''); do
  [ "$(DISPLAY="$display" xdotool getwindowname "$w")" = "Update available" ] && box=$w
done
[ -n "$box" ] || { echo "shoot_newer_version_dialog: the question's window is not on the display" >&2; exit 1; }
DISPLAY="$display" xdotool windowfocus "$box" key Escape
waitfor "[UPDATE]Update not downloaded" 10
waitfor "Loading:VideoPlayer" 30
grep -F -e "ConnectivityChecker complete" -e "[UPDATE]" -e "newer version" -e "Update" "$work/app.log"
echo "$out"
