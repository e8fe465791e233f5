# Shared by ./play and ./check: installs what is missing, then configures and builds a preset.
# Sourced, not run.

pa_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

pa_step() { printf '\033[1m==> %s\033[0m\n' "$*"; }

pa_install_missing() {
    local wanted missing=()
    while read -r wanted; do
        [[ -z "$wanted" || "$wanted" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$wanted" 2>/dev/null | grep -q "install ok installed" || missing+=("$wanted")
    done < "$pa_root/tools/packages.txt"
    [[ ${#missing[@]} -eq 0 ]] && return 0
    pa_step "Installing ${#missing[@]} missing packages: ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" || return 1
}

pa_build() {
    local preset=$1
    shift
    export CCACHE_SLOPPINESS=pch_defines,time_macros
    pa_step "Configuring ($preset)"
    cmake --preset "$preset" -DPA_WITH_DRIVE=ON "$@" > "$pa_root/build/configure-$preset.log" 2>&1 ||
        { cat "$pa_root/build/configure-$preset.log"; return 1; }
    pa_step "Building ($preset)"
    cmake --build --preset "$preset" -j "${PA_JOBS:-$(nproc)}"
}
