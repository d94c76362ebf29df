#!/usr/bin/env bash
# Installs the Debian packages the suite needs, once; does nothing when they
# are all present. With --fuzz, also the compiler and runtime of the fuzz
# targets (built by hand with -DQOR_FUZZERS=ON, never by CI).
set -euo pipefail
packages=(cmake ninja-build g++ lld ccache pkg-config libgtest-dev libgmock-dev
          libbenchmark-dev libsqlite3-dev python3-dbfread
          libcairo2-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev
          fonts-ipafont-gothic fonts-ipafont-mincho
          libncurses-dev tmux
          libtiff-dev libjpeg62-turbo-dev libpng-dev libtiff-tools python3-pil
          python3-ezdxf gdal-bin proj-bin liblapack-dev
          emf2svg libwmf-bin fonts-urw-base35 librsvg2-bin poppler-utils ghostscript libcups2-dev
          qt6-base-dev qt6-qpa-plugins libqt6test6 xvfb xauth xdotool imagemagick)
# The host's window asks the X display whether it answers before Qt starts.
packages+=(libxcb1-dev)
# The independent clipping of the computation sheets' end-to-end tests.
packages+=(python3-shapely)
# LZH archives: the reader library, and the lha and bsdtar commands that
# check what our writer packs.
packages+=(liblhasa-dev lhasa libarchive-tools)
[ "${1:-}" = "--fuzz" ] && packages+=(clang clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
