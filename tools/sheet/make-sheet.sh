#!/usr/bin/env bash
# Makes one picture of every screen of every game: each route under routes/ is played by drive
# from a fresh start (gate, then hub, unless the route says `# from: gate`), its `shot @/NAME`
# lines save screens, and montage lays them out with their names.
#
#   tools/sheet/make-sheet.sh OUT.png [ROUTE...]     (default: every route)
#
# With PA_SHEET_SHOTS=DIR the single screens are kept there too, at 540 x 1124.
#
# A route that fails stops at that step; the screens it reached are kept and the failure is
# printed, so one broken step does not cost the whole sheet.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:?usage: make-sheet.sh OUT.png [ROUTE...]}
shift
drive=${PA_DRIVE:-$root/build/release/bin/drive}
[[ -x "$drive" ]] || { echo "build drive first (cmake --build --preset release)"; exit 1; }
command -v montage > /dev/null || { echo "montage (imagemagick) is missing"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=$work/shots
mkdir -p "$shots"

routes=("$@")
[[ ${#routes[@]} -eq 0 ]] && routes=($(ls "$here/routes" | sed 's/\.drive$//'))

failed=0
for route in "${routes[@]}"; do
    file=$here/routes/$route.drive
    [[ -f "$file" ]] || { echo "no route $route"; failed=1; continue; }
    data=$work/data-$route
    {
        grep -q '^# from: gate' "$file" || printf 'wait 1\ntap choose\ntap agreeBtn\nwait 2\n'
        grep -v '^#' "$file" | sed "s|@/|$shots/|g"
    } > "$work/$route.in"
    if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$drive" --hub --seed 3 \
        --data-dir "$data" < "$work/$route.in" > "$work/$route.out" 2> "$work/$route.err"; then
        echo "$route: done"
    else
        echo "$route: stopped: $(grep '^drive:' "$work/$route.err" | tail -n 1)"
        failed=1
    fi
done

# Lay the screens out in route order, each labelled with its name.
mapfile -t files < <(for route in "${routes[@]}"; do
    grep -o 'shot @/[^ ]*' "$here/routes/$route.drive" 2>/dev/null | sed "s|shot @/|$shots/|"
done | while read -r f; do [[ -f "$f" ]] && echo "$f"; done)
[[ ${#files[@]} -gt 0 ]] || { echo "no screens were taken"; exit 1; }
montage "${files[@]}" -set label '%t' -resize 270x562 -tile 8x -geometry +8+8 \
    -background '#2B2F4A' -fill white -pointsize 18 "$out"
echo "$out: ${#files[@]} screens"
[[ -n "${PA_SHEET_SHOTS:-}" ]] && mkdir -p "$PA_SHEET_SHOTS" && cp "${files[@]}" "$PA_SHEET_SHOTS/"
exit $failed
