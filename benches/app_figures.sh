#!/usr/bin/env bash
# The program's own figures in a real window, under an X server of its own (Xvfb,
# 1920 × 1080 × 24), on a warm second start: first window, first non-uniform picture,
# the home screen (time, CPU spent up to it, resident memory), idle CPU over the home
# screen, and resident memory back on the home screen after a visit to every game.
# Medians of the runs (after one untimed warm-up run).
#
# usage: benches/app_figures.sh [--runs N] [--idle S] [--build DIR] [--app PROGRAM] [--keep DIR]
#                               [-- APP OPTIONS...]
#   --app measures another build of the program (the probe still comes from --build);
#   --keep DIR keeps the logs, scripts and marks; APP OPTIONS go to every start of the
#   program (e.g. -- --renderer software). Environment (LD_PRELOAD, GLIBC_TUNABLES) passes.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build RUNS=5 IDLE=16 KEEP="" APP=""
APP_OPTIONS=()
while (($#)); do
    case "$1" in
    --runs) RUNS=$2; shift 2 ;;
    --idle) IDLE=$2; shift 2 ;;
    --build) BUILD=$(cd "$2" && pwd); shift 2 ;;
    --keep) KEEP=$2; shift 2 ;;
    --app) APP=$(readlink -f "$2"); shift 2 ;;
    --) shift; APP_OPTIONS=("$@"); break ;;
    -h | --help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "app_figures: unknown option '$1'" >&2; exit 2 ;;
    esac
done

PROBE=$BUILD/benches/app_figures_probe
if [ -z "$APP" ]; then
    APP=$BUILD/app/gradinita
    cmake --build "$BUILD" --target gradinita app_figures_probe >/dev/null
else
    cmake --build "$BUILD" --target app_figures_probe >/dev/null
fi

WORK=$(mktemp -d /tmp/app_figures.XXXXXX)
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    if [ -n "$KEEP" ]; then mkdir -p "$KEEP" && cp -r "$WORK"/. "$KEEP"/; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# An X server of our own; -displayfd tells which display it took.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || { echo "app_figures: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

# The home screen's game buttons, in screen pixels from the bottom left (1920 × 1080):
# chapter c, game g = the 2 × 2 block of chapter c, g1 g2 above g3 g4.
button() {
    local c=$1 g=$2 xs=(239 419 659 839 1079 1259 1499 1679)
    local x=${xs[$(((c - 1) * 2 + (g - 1) % 2))]} y=445
    ((g > 2)) && y=277
    echo "$x $y"
}

# A first start (logo, intro film) leaves the data folder of a second start.
printf 'scene Interface\nafter 30 quit\n' >"$WORK/first.txt"
"$APP" --headless --data-dir "$WORK/warm" --script "$WORK/first.txt" >"$WORK/first.log" 2>&1

# Start: the home screen, then the probe watches it idle.
start_script() {
    printf 'scene Interface\nafter 360 shot %s/home.png\n' "$1"
}
# Tour: the home screen, each game from its button (its intro film skipped, a moment in
# the game, its close button), then the home screen again.
tour_script() {
    start_script "$1"
    local after=420
    for c in 1 2 3 4; do
        for g in 1 2 3 4; do
            printf 'after %d tap %s\nscene VideoPlayer\nafter 30 key Escape\nscene cap%dgame%d\nafter 120 tap 1780 950\nscene Interface\n' \
                "$after" "$(button $c $g)" "$c" "$g"
            after=120
        done
    done
    printf 'after 360 shot %s/toured.png\n' "$1"
}

run() { # kind index -> one line of figures
    local kind=$1 i=$2 marks="$WORK/$1-$2"
    mkdir -p "$marks"
    rm -rf "$WORK/data" && cp -r "$WORK/warm" "$WORK/data"
    if [ "$kind" = start ]; then
        start_script "$marks" >"$marks/script.txt"
        "$PROBE" "$marks" "$IDLE" 120 0 -- "$APP" --size 1920x1080 --data-dir "$WORK/data" \
            --script "$marks/script.txt" "${APP_OPTIONS[@]}" 2>"$marks/app.log"
    else
        tour_script "$marks" >"$marks/script.txt"
        "$PROBE" "$marks" 0 600 1 -- "$APP" --size 1920x1080 --data-dir "$WORK/data" \
            --script "$marks/script.txt" "${APP_OPTIONS[@]}" 2>"$marks/app.log"
    fi
}

run start 0 >/dev/null || true # warm-up
: >"$WORK/start.txt" && : >"$WORK/tour.txt"
for i in $(seq "$RUNS"); do
    run start "$i" | tee -a "$WORK/start.txt" >&2 || echo "app_figures: start run $i did not reach home" >&2
    run tour "$i" | tee -a "$WORK/tour.txt" >&2 || echo "app_figures: tour run $i did not reach home" >&2
done

python3 - "$WORK/start.txt" "$WORK/tour.txt" <<'EOF'
import statistics, sys

def runs(path):
    rows = []
    for line in open(path):
        fields = dict(f.split("=") for f in line.split())
        rows.append({k: float(v) for k, v in fields.items()})
    return rows

def median(rows, key, keep=lambda v: v >= 0):
    values = [r[key] for r in rows if keep(r[key])]
    return statistics.median(values) if values else float("nan")

start, tour = runs(sys.argv[1]), runs(sys.argv[2])
home = median(start, "home_rss_mib")
toured_home = median(tour, "home_rss_mib")
toured = median(tour, "toured_rss_mib", lambda v: v > 0)
print(f"runs: {len(start)} start, {len(tour)} tour (medians)")
print(f"first window            {median(start, 'first_window_ms'):8.0f} ms")
print(f"first non-uniform frame {median(start, 'first_picture_ms'):8.0f} ms")
print(f"home screen             {median(start, 'home_ms'):8.0f} ms")
print(f"CPU up to home          {median(start, 'cpu_to_home_s'):8.2f} s")
print(f"home resident memory    {home:8.1f} MiB")
print(f"idle CPU on home        {median(start, 'idle_cpu_pct'):8.2f} % of a core")
print(f"home before the tour    {toured_home:8.1f} MiB")
ratios = [r["toured_rss_mib"] / r["home_rss_mib"] for r in tour if r["toured_rss_mib"] > 0 and r["home_rss_mib"] > 0]
ratio = statistics.median(ratios) if ratios else float("nan")
print(f"home after every game   {toured:8.1f} MiB ({ratio:.2f} x the same run's home, {toured / home:.2f} x home)")
EOF
