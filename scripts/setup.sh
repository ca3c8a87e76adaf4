#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Gantrix needs.
# Non-interactive and idempotent; runs as root or through sudo.
set -euo pipefail

build_packages=(
  cmake ninja-build pkg-config g++ make
  libgtest-dev libbenchmark-dev
  librtaudio-dev librtmidi-dev libjack-jackd2-dev
  libpng-dev zlib1g-dev libx11-dev libxext-dev libxrandr-dev libfreetype-dev libfontconfig-dev
  libcurl4-openssl-dev fonts-liberation fonts-dejavu-core
)
# The file chooser that Load, Save and Select open (the kit's own path prompt is the last
# resort).
run_packages=(zenity)
test_packages=(
  jackd2 pulseaudio pulseaudio-utils xvfb xdotool x11-utils imagemagick ardour
  clang libclang-rt-14-dev locales
)
# The install check and the Debian package (scripts/package.sh).
install_packages=(desktop-file-utils appstream build-essential dpkg-dev debhelper lintian git)

missing=()
for p in "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}" "${install_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  echo "jackd2 jackd/tweak_rt_limits boolean false" | as_root debconf-set-selections
  apt_get=(apt-get -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends)
  as_root "${apt_get[@]}" update
  # RtAudio, RtMidi and the JACK headers go in one command so apt keeps JACK 2.
  as_root env DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install "${missing[@]}"
fi

# Number-format tests run the engine under a locale whose decimal mark is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  as_root sed -i -E 's/^# *(de_DE\.UTF-8 UTF-8|en_US\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  as_root locale-gen >/dev/null
fi
echo "setup: all packages present"
