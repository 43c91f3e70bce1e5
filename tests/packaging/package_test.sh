#!/usr/bin/env bash
# Makes the Debian package from the build folder given as $1 and checks what a user installs:
# the file list, the dependencies, and what lintian and the desktop validators say of it.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack did not make the package"; }
deb=$(ls "$work"/studiaquiz_*.deb)

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for expected in \
  ./usr/bin/Studiaquiz ./usr/bin/StampinoVrx ./usr/bin/studiaquiz-bank \
  ./usr/share/studiaquiz/vrx2010.dat ./usr/share/studiaquiz/img/dom323.gif \
  ./usr/share/studiaquiz/importa.lst \
  ./usr/share/applications/it.studiaquiz.Studiaquiz.desktop \
  ./usr/share/metainfo/it.studiaquiz.Studiaquiz.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/studiaquiz.svg \
  ./usr/share/icons/hicolor/48x48/apps/studiaquiz.png \
  ./usr/share/man/man1/studiaquiz-bank.1.gz \
  ./usr/share/doc/studiaquiz/copyright ./usr/share/doc/studiaquiz/changelog.gz; do
  grep -qx -- "$expected" <<<"$files" || fail "the package lacks $expected"
done
# Nothing the programs write at run time is shipped.
if grep -E '\.(rec|log|test|tmp)$' <<<"$files"; then fail "run-time files in the package"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 qt6-translations-l10n fonts-liberation2 poppler-utils libc6; do
  grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ -z "$(dpkg-deb -I "$deb" | grep -E ' (preinst|postinst|prerm|postrm)$' || true)" ] ||
  fail "the package has maintainer scripts"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/it.studiaquiz.Studiaquiz.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/it.studiaquiz.Studiaquiz.metainfo.xml"
lintian --fail-on error "$deb"
echo "package ok: $deb"
