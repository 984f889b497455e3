#!/bin/sh
# Installs the Debian packages Snapzel needs that are not installed yet.
#   install-deps.sh run    runtime and build packages
#   install-deps.sh test   also the packages of the test suites
#   install-deps.sh bench  also the tools the benchmarks compare with (never needed by the tests)
# Quiet and quick when everything is present; apt-get runs only for what is missing.
set -eu

RUN_PACKAGES="
 g++ cmake ninja-build pkg-config ccache
 qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev qt6-translations-l10n libqt6printsupport6
 libxcb1-dev libxcb-shm0-dev libxcb-render0-dev libxcb-xfixes0-dev libxcb-randr0-dev libxcb-shape0-dev
 libxcb-xtest0-dev libxcb-keysyms1-dev libxcb-composite0-dev libxcb-icccm4-dev libxcb-ewmh-dev
 libpng-dev zlib1g-dev libjpeg62-turbo-dev libgif-dev liblz4-dev libwmf-dev libemf2svg-dev
 libwayland-dev libwayland-bin qt6-wayland
 libcurl4-openssl-dev libcanberra-dev libcanberra-pulse libsecret-1-dev libatspi2.0-dev libdbus-1-dev
 fonts-dejavu-core
"
TEST_PACKAGES="
 libgtest-dev libgmock-dev libbenchmark-dev
 xvfb xauth x11-utils x11-xserver-utils xdotool openbox trayer xterm tk xclip xcompmgr
 python3 python3-pyftpdlib python3-openssl gnome-keyring dbus-bin dbus-daemon python3-xlib python3-dbus python3-gi libglib2.0-bin
 at-spi2-core gir1.2-gtk-3.0 gir1.2-gtk-4.0
 pulseaudio pulseaudio-utils sox poppler-utils
 clang libclang-rt-14-dev
 python3-uno libreoffice-writer libreoffice-calc libreoffice-impress
 sway swaybg grim xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk pipewire-bin wayvnc
"

BENCH_PACKAGES="
 imagemagick graphicsmagick libvips-tools scrot maim flameshot bc
"

mode=${1:-run}
case "$mode" in
  run) wanted=$RUN_PACKAGES ;;
  test) wanted="$RUN_PACKAGES $TEST_PACKAGES" ;;
  bench) wanted="$RUN_PACKAGES $TEST_PACKAGES $BENCH_PACKAGES" ;;
  *) echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac

# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $wanted 2>/dev/null | awk '$1 == "installed" { print $2 }')
missing=""
for p in $wanted; do
  echo "$installed" | grep -qx "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages:$missing" >&2
  echo "Run this script as root (or install them with sudo apt-get install)." >&2
  exit 1
fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends $missing >/dev/null
