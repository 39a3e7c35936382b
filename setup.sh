#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for ポルテナ, builds it, and then either starts
# the program (./setup.sh run) or runs every test headless (./setup.sh test).
set -euo pipefail
cd "$(dirname "$0")"

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-private-dev qt6-svg-dev libgl-dev libxcb1-dev libxcb-randr0-dev libpng-dev libdeflate-dev libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
    xvfb xdotool xauth x11-utils x11-xserver-utils imagemagick openbox xclip
    appstream desktop-file-utils dpkg-dev lintian reuse
)

install_missing() {  # install_missing [extra packages...]
    local missing=()
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORTNA_WERROR=ON "$@"
    cmake --build "$dir" --parallel
}

run_tests() {  # run_tests DIR
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)"
}

case "${1:-run}" in
run)
    install_missing
    build build
    exec ./build/portna
    ;;
test)
    install_missing
    build build
    run_tests build
    ;;
sanitize)
    install_missing
    build build-sanitize -DPORTNA_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
        UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    ;;
pictures | pictures-check)
    # The map's 北方領土 come from GSHHG, read with netcdf-bin's ncdump.
    install_missing kgeography-data gmt-gshhg-high netcdf-bin
    command -v npm >/dev/null || install_missing npm
    check=()
    [ "$1" = pictures-check ] && check=(--check)
    tools/gen_marks/regenerate.sh "${check[@]}"
    tools/gen_map/regenerate.sh "${check[@]}"
    ;;
*)
    echo "usage: $0 [run|test|sanitize|pictures|pictures-check]" >&2
    exit 2
    ;;
esac
