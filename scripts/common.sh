# Shared by the run and test commands: install what the project needs, then build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${LINVORA_BUILD:-$ROOT/build}

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

PACKAGES=(
    build-essential cmake ninja-build pkg-config git clang
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-qpa-plugins libgl-dev
    qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-workerscript
    qml6-module-qtquick-shapes qml6-module-qtquick-window qt6-translations-l10n
    libqt6sql6-sqlite qt6-charts-dev
    libpugixml-dev libbz2-dev libmpg123-dev libsndfile1-dev libsdl2-dev libsoxr-dev
    libzinnia-dev tegaki-zinnia-simplified-chinese librubberband-dev libaubio-dev
    fonts-arphic-ukai fonts-arphic-uming fonts-wqy-microhei fontconfig
    espeak-ng lame sox unicode-data
    xvfb xauth imagemagick
    librsvg2-bin dpkg-dev file desktop-file-utils appstream
)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    # Machines with Node.js from another source already carry npm.
    command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        $SUDO apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    # Stroke-order outlines for the sample data set (Arphic Public License).
    if [ ! -f "$BUILD/npm/node_modules/hanzi-writer-data/package.json" ]; then
        mkdir -p "$BUILD/npm"
        npm install --silent --no-audit --no-fund --prefix "$BUILD/npm" hanzi-writer-data@2.0.1
    fi
}

# build [extra cmake arguments...]
build_project() {
    if [ ! -f "$BUILD/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD" -G Ninja "$@"
    fi
    cmake --build "$BUILD" -j "$(nproc)"
}
