#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop, a software centre and Debian see: the
# installed tree, the desktop entry, the AppStream data, the icons, the manual pages, the Debian package made
# from the same build, and that the installed programs start. Installs nothing into the system.
# Usage: tests/install/check_install.sh BUILD_DIR    (a build with the game, e.g. build/test)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
app_id=org.zorvik.Zorvik
icon_sizes=(16 24 32 48 64 128 256)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "install check FAILED: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

step "installed tree"
expected=(
    bin/pbrain-zorvik
    bin/zorvik
    "share/applications/$app_id.desktop"
    share/doc/zorvik/changelog.gz
    share/doc/zorvik/copyright
    share/man/man6/pbrain-zorvik.6.gz
    share/man/man6/zorvik.6.gz
    share/man/zh_CN/man6/pbrain-zorvik.6.gz
    share/man/zh_CN/man6/zorvik.6.gz
    "share/metainfo/$app_id.metainfo.xml"
)
for size in "${icon_sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png"); done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | sort) >"$work/installed"
diff "$work/expected" "$work/installed" || fail "the installed tree differs (< expected, > installed)"

step "desktop entry"
desktop=$prefix/share/applications/$app_id.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_program" ] || fail "the desktop entry starts '$exec_program', which is not installed"

step "AppStream data"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream")"

step "icons"
for size in "${icon_sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "$icon is $(file -b "$icon"), not a $size x $size PNG with alpha"
    # The window icon is built from the same pictures.
    cmp -s "$icon" "src/resources/icon_$size.png" || fail "$icon is not src/resources/icon_$size.png"
done

step "manual pages"
for page in "$prefix"/share/man/man6/*.6.gz "$prefix"/share/man/zh_CN/man6/*.6.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done
# Each English page has its Chinese one, which man finds under a Chinese locale.
for page in "$prefix"/share/man/man6/*.6.gz; do
    name=$(basename "$page" .6.gz)
    found=$(MANPATH="$prefix/share/man" man -L zh_CN.UTF-8 -w 6 "$name") || fail "man finds no page $name"
    [ "$found" = "$prefix/share/man/zh_CN/man6/$name.6.gz" ] || fail "under a Chinese locale man finds $found for $name"
done

step "Debian package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$(echo "$work"/package/*.deb)
[ -f "$deb" ] || fail "cpack made no package"
# The package holds the same tree under /usr, its programs in /usr/games as Debian wants for games.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||; s|^games/|bin/|' | sort >"$work/packaged"
diff "$work/expected" "$work/packaged" || fail "the package's files differ from the installed tree (< installed, > package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-wqy-microhei qt6-translations-l10n libqt6widgets6 libc6; do
    grep -q "\\b$needed\\b" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(cat "$work/lintian")"
# The stripped engine from the package still plays.
dpkg-deb -x "$deb" "$work/root"
replies=$(printf 'INFO max_node 20000\nINFO zorvik_messages 0\nSTART 15\nTURN 7,7\nEND\n' |
    timeout 10 "$work/root/usr/games/pbrain-zorvik")
[[ $replies =~ ^OK$'\n'[0-9]+,[0-9]+$ ]] || fail "the packaged pbrain-zorvik answered: $replies"

step "installed programs start"
QT_QPA_PLATFORM=offscreen "$prefix/bin/zorvik" >"$work/game.log" 2>&1 &
game_pid=$!
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the installed game ended at once: $(cat "$work/game.log")"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=

answer=$(timeout 5 "$prefix/bin/pbrain-zorvik" --version </dev/null 2>&1) || fail "pbrain-zorvik --version failed: $answer"
grep -q "$version" <<<"$answer" || fail "pbrain-zorvik --version answered: $answer"
echo "pbrain-zorvik --version: $answer"

echo "Install check passed: $(basename "$deb"), $(stat -c %s "$deb") bytes."
