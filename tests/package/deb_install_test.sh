#!/usr/bin/env bash
# Packs the game as a .deb, unpacks it into a temporary root as dpkg would install it, checks what
# it holds, and starts the unpacked binary headless for a few frames with a fresh data folder.
# Arguments: build folder, games binary folder and games data folder (under the prefix), app id.
set -euo pipefail
build="$1" bindir="$2" datadir="$3" appid="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$build"
cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb="$(ls "$work"/out/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
# These come from dpkg-shlibdeps reading the binary; none is listed by hand.
for lib in libc6 libsdl2 libopenal1 libsqlite3 libstdc++6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
done

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
[ -x "$usr/$bindir/brinecast" ] || fail "no binary at $bindir/brinecast"
[ -f "$usr/$datadir/content/levels.json" ] || fail "no content at $datadir/content"
desktop-file-validate "$usr/share/applications/$appid.desktop" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$usr/share/metainfo/$appid.metainfo.xml" || fail "the AppStream data does not validate"
for size in 16 24 32 48 64 128 256 512; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$appid.png"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $icon"
done
[ -f "$usr/share/man/man6/brinecast.6" ] || fail "no man page"
grep -q '^Exec=brinecast$' "$usr/share/applications/$appid.desktop" || fail "Exec is not the binary on the games PATH"

# Away from the build and source trees, the unpacked game must find its own content.
data="$work/data"
(cd "$work" && "$usr/$bindir/brinecast" --headless --frames 30 --seed 3 --data-dir "$data" >"$work/run.out" 2>&1) \
  || { cat "$work/run.out"; fail "the unpacked binary did not run"; }
log="$data/logs/brinecast.log"
grep -qxF "Content: $usr/$datadir/content" "$log" || { head -20 "$log"; fail "the unpacked binary did not use its own content"; }
[ "$(head -1 "$log")" = "$("$usr/$bindir/brinecast" --version)" ] || fail "the log's first line is not the --version line"
grep -q "^Ran 30 frames$" "$log" || fail "the run did not reach 30 frames"
echo "ok: $(basename "$deb") installs and runs"
