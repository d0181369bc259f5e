#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and starts the installed game headless.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cd "$build"
cpack -G DEB -B "$root/pkg" >"$root/cpack.log" 2>&1 || { cat "$root/cpack.log"; exit 1; }
deb=$(ls "$root"/pkg/schoolbus_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0 libsdl2-ttf libbullet librecast fonts-dejavu-core; do
  [[ "$depends" == *"$lib"* ]] || { echo "the package does not depend on $lib"; exit 1; }
done

dpkg-deb -x "$deb" "$root/install"
for f in usr/bin/schoolbus usr/share/applications/schoolbus.desktop usr/share/metainfo/schoolbus.metainfo.xml \
         usr/share/schoolbus/assets/buses.json usr/share/schoolbus/assets/levels/baked_school_bus.json \
         usr/share/icons/hicolor/256x256/apps/schoolbus.png; do
  [[ -f "$root/install/$f" ]] || { echo "missing from the package: $f"; exit 1; }
done

game="$root/install/usr/bin/schoolbus"
"$game" --version | grep -q '^schoolbus 1\.' || { echo "--version does not print the version"; exit 1; }
"$game" --help | grep -q -- '--data-dir' || { echo "--help does not list the options"; exit 1; }

cat >"$root/start.txt" <<'SCRIPT'
scene Start
click StartCanvas/Consent
scene MainMenu
SCRIPT
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --headless --data-dir "$root/data" --script "$root/start.txt" >"$root/run.log" 2>&1 \
  || { cat "$root/run.log"; exit 1; }
grep -q '^scene: MainMenu' "$root/run.log" || { cat "$root/run.log"; exit 1; }
echo "the installed game reached the main menu"
