#!/usr/bin/env bash
# cmake --install gives a program that finds its installed assets from any directory, with a
# desktop entry and an icon, and starts from there without logging an error.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

for file in bin/pocket-arcade share/pocket-arcade/assets/build.yaml share/applications/pocket-arcade.desktop \
            share/icons/hicolor/scalable/apps/pocket-arcade.svg; do
    [[ -e "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done
grep -q "^Exec=pocket-arcade" "$prefix/share/applications/pocket-arcade.desktop"
grep -q "^Icon=pocket-arcade" "$prefix/share/applications/pocket-arcade.desktop"

cd /
version=$(env -u PA_ASSETS "$prefix/bin/pocket-arcade" --version)
echo "$version"
[[ "$version" == *"assets: $prefix/share/pocket-arcade/assets"* ]] || { echo "the program does not use its installed assets"; exit 1; }

# Started from elsewhere, it runs the gate and the hole game's home for a few seconds.
log="$prefix/run.log"
set +e
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 8 env -u PA_ASSETS "$prefix/bin/pocket-arcade" \
    --data-dir "$prefix/data" --scene GameLoader > "$log" 2>&1
code=$?
set -e
[[ $code -eq 124 ]] || { echo "the installed program stopped with $code"; cat "$log"; exit 1; }
if grep -q "^error" "$log"; then cat "$log"; exit 1; fi
echo "install test passed"
