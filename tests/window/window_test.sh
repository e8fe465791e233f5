#!/usr/bin/env bash
# The app in a real window under Xvfb: a click on the round button opens the widget dialog
# (the screen dims behind it); after a resize the letterboxed window still takes clicks in the
# right place. Then the app as shipped: through the gate with two clicks, and one click on
# play in the hole arena's home.
set -euo pipefail
app=$1
unset SDL_VIDEODRIVER
work=$(mktemp -d)
# Xvfb picks a free display itself and names it: a number of our own choosing may be taken.
# It does not reset when its last client leaves: an app started while it resets (after the
# one before was stopped) cannot open the display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb=$!
app_pid=""
trap 'kill $app_pid $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
display=:$(tr -d '[:space:]' < "$work/display")

# No display at all, or one that cannot be reached: the app says so and stops, rather than
# running where nobody can see it.
no_display() {  # expected words, then the environment to run in
    local words=$1 out status=0
    shift
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$app" --data-dir "$work/data" 2>&1) || status=$?
    [[ $status == 1 && $out == *"no display"*"$words"* ]] || { echo "without a display: $status $out"; exit 1; }
}
no_display "neither DISPLAY nor WAYLAND_DISPLAY is set"
unreachable=9
while [[ -e /tmp/.X11-unix/X$unreachable || :$unreachable == "$display" ]]; do unreachable=$((unreachable + 1)); done
no_display "DISPLAY or WAYLAND_DISPLAY cannot be opened" DISPLAY=:$unreachable

export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

start_app() {  # options of the app; waits for its window
    SDL_AUDIODRIVER=dummy "$app" --data-dir "$work/data" "$@" > "$work/app.log" 2>&1 &
    app_pid=$!
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --name "Pocket Arcade" 2>/dev/null | head -n 1 || true)
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    if [[ -z "$window" ]]; then
        echo "no window appeared"
        cat "$work/app.log"
        # Something else on the machine may have stopped our display server.
        kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb on $display had stopped:"; cat "$work/xvfb.log"; }
        exit 1
    fi
    # A busy machine may take a while for the first frame: wait until the window is drawn.
    for _ in $(seq 60); do
        (( $(brightness 540 300) > 30 )) && break
        sleep 0.5
    done
    sleep 1
}

stop_app() {
    kill -0 "$app_pid" || { echo "the app died"; cat "$work/app.log"; exit 1; }
    if grep -q "^error" "$work/app.log"; then cat "$work/app.log"; exit 1; fi
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
}


# Logical point -> window pixel, with the letterbox the app draws.
to_window() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    python3 - "$WIDTH" "$HEIGHT" "$1" "$2" <<'PY'
import sys
w, h, x, y = map(float, sys.argv[1:])
scale = min(w / 1080, h / 2248)
ox, oy = (w - 1080 * scale) / 2, (h - 2248 * scale) / 2
print(int(ox + x * scale), int(oy + (2248 - y) * scale))
PY
}

brightness() {  # of the window pixel at a logical point
    read -r px py < <(to_window "$1" "$2")
    import -window "$window" -crop "1x1+$px+$py" -depth 8 txt:- | tail -n 1 |
        sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/' | awk '{print int($1+$2+$3)}'
}

click() {
    read -r px py < <(to_window "$1" "$2")
    xdotool mousemove --window "$window" "$px" "$py" click 1
    sleep 0.6
}

# A loaded machine may draw the answer to a click a few frames late: look again for up to 5 s.
brightness_until() {  # X Y TEST (a shell test on $b): prints the brightness that passed, or the last
    local b
    for _ in $(seq 10); do
        b=$(brightness "$1" "$2")
        eval "$3" && break
        sleep 0.5
    done
    echo "$b"
}

check_dims() {
    local before after
    before=$(brightness 540 300)
    click 960 2080
    after=$(brightness_until 540 300 "(( b < $before - 30 ))")
    echo "brightness below the dialog: $before -> $after"
    (( after < before - 30 )) || { echo "the click did not open the dialog"; exit 1; }
    click 960 2080   # lands on the backdrop: the dialog stays
    click 306 1702   # the dialog's own button closes it
    after=$(brightness_until 540 300 "(( b > $before - 30 ))")
    (( after > before - 30 )) || { echo "the dialog's button did not close it"; exit 1; }
}

# How much of the window changed since the last call, as a share of its pixels.
grab() { import -window "$window" "$work/$1.png"; }
changed() {
    compare -metric AE -fuzz 12% "$work/$1.png" "$work/$2.png" null: 2>&1 |
        awk -v total="$(identify -format '%[fx:w*h]' "$work/$1.png")" '{printf "%d", 100 * $1 / total}'
}

start_app --scene EngineDemo
check_dims
xdotool windowsize "$window" 700 900
sleep 1
check_dims
stop_app

# As shipped: the gate, then the hole arena's home, then play.
start_app
grab gate
click 446 608     # 我已阅读并同意以上内容
click 744 384     # 同意并开始
until_changed() {  # FROM TO SHARE: grabs TO until SHARE % of it differs from FROM, for 40 s
    for _ in $(seq 40); do
        sleep 1
        grab "$2"
        (( $(changed "$1" "$2") > $3 )) && { echo "$1 to $2: $(changed "$1" "$2")% of the window changed"; return 0; }
    done
    return 1
}
until_changed gate home 30 || { echo "agreeing did not leave the gate"; cat "$work/app.log"; exit 1; }
sleep 3
grab home
click 540 1032    # 单人模式
until_changed home play 10 || { echo "the play button did not start a game"; cat "$work/app.log"; exit 1; }
[[ -n "${PA_WINDOW_SHOTS:-}" ]] && cp "$work/gate.png" "$work/home.png" "$work/play.png" "$PA_WINDOW_SHOTS"
stop_app
echo "window test passed"
