#!/usr/bin/env bash
# The Debian package as an office installs it: built, checked by lintian, its desktop entry and
# metadata validated; installed (under CI, a throwaway machine: with apt-get; elsewhere unpacked
# into a temporary root), tamsel-cli init --sample run by a user without a data directory makes
# the books in that user's data folder and check passes on them; the program started on no books
# makes them and opens the getting-started wizard; removed, the package leaves nothing in /usr.
#
# check-package.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
work=$(mktemp -d)
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "package check FAILED: $*" >&2
    exit 1
}

deb=$(TAMSEL_BUILD_DIR=$build "$root/scripts/package" "$work/out" | tail -1)
echo "Package: $(basename "$deb")"

lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
desktop-file-validate "$root/packaging/org.tamsel.Tamsel.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$build/packaging/org.tamsel.Tamsel.metainfo.xml" ||
    fail "AppStream metadata"

installed_by_apt=
if [ -n "${CI:-}" ] && [ "$(id -u)" -eq 0 ]; then
    apt-get install -y "$deb" >"$work/apt.log" 2>&1 || {
        cat "$work/apt.log"
        fail "apt-get install"
    }
    installed_by_apt=1
    prefix=/usr
else
    dpkg-deb -x "$deb" "$work/root"
    prefix=$work/root/usr
fi
for file in bin/tamsel bin/tamsel-cli share/tamsel/help/index.html \
    share/applications/org.tamsel.Tamsel.desktop share/metainfo/org.tamsel.Tamsel.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.tamsel.Tamsel.svg \
    share/icons/hicolor/256x256/apps/org.tamsel.Tamsel.png share/man/man1/tamsel-cli.1.gz \
    share/bash-completion/completions/tamsel-cli; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done
"$prefix/bin/tamsel-cli" --version | grep -qx "tamsel-cli $(sed -n 's/^project(TamselProfessional VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" ||
    fail "tamsel-cli --version"

# A user without a data directory: a home of its own, nothing in it. Run as nobody when this is
# root, so that nothing the programs do needs more than the user's own folders.
home=$work/home
mkdir -p "$home"
as_user=(env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8)
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$work"
    [ -d "$work/root" ] && chmod -R a+rX "$work/root"
    chown nobody "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${as_user[@]}")
fi
"${as_user[@]}" "$prefix/bin/tamsel-cli" init --sample || fail "init --sample"
[ -f "$home/.local/share/Tamsel/Data/Tamsel.sqlite" ] ||
    fail "init --sample made no books in the user's data folder"
"${as_user[@]}" "$prefix/bin/tamsel-cli" check >"$work/check.txt" || {
    cat "$work/check.txt"
    fail "check of the new books"
}
rm -rf "$home/.local/share/Tamsel"

# The program from the desktop's menu on no books: it makes them and opens the wizard; the
# wizard cancelled, File > Exit and No to the backup question close it.
display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.2; done
"${as_user[@]}" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$prefix/bin/tamsel" >"$work/tamsel.log" 2>&1 &
program=$!
wizard=$(timeout 60 xdotool search --sync --onlyvisible \
    --name "Getting Started with Tamsel Professional" | head -1) ||
    fail "the program showed no getting-started wizard: $(cat "$work/tamsel.log")"
[ -f "$home/.local/share/Tamsel/Data/Tamsel.sqlite" ] || fail "the program made no books"
# Keys go to the window given the focus (there is no window manager to give it).
windows() { xdotool search --onlyvisible --name '^Tamsel Professional$' 2>/dev/null || true; }
xdotool windowfocus --sync "$wizard" key Escape
for _ in $(seq 150); do [ "$(windows | wc -l)" -eq 1 ] && break; sleep 0.2; done
main=$(windows | head -1)
[ -n "$main" ] || fail "no main window after the wizard"
xdotool windowfocus --sync "$main" key alt+f
sleep 0.5
xdotool key x
for _ in $(seq 150); do [ "$(windows | wc -l)" -ge 2 ] && break; sleep 0.2; done
question=$(windows | grep -vx "$main" | head -1)
[ -n "$question" ] || fail "File > Exit asked nothing"
xdotool windowfocus --sync "$question" key alt+n
for _ in $(seq 150); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
kill -0 "$program" 2>/dev/null && fail "the program did not close"
wait "$program" || fail "the program closed with exit code $?"
program=
echo "The program made its books in the user's data folder, opened the wizard and closed."

if [ -n "$installed_by_apt" ]; then
    files=$(dpkg -L tamsel | grep '^/usr/' || true)
    apt-get remove -y --purge tamsel >"$work/apt.log" 2>&1 || {
        cat "$work/apt.log"
        fail "apt-get remove"
    }
    left=
    while IFS= read -r path; do
        [ -n "$path" ] && [ ! -d "$path" ] && [ -e "$path" ] && left+="$path "
    done <<<"$files"
    [ -d /usr/share/tamsel ] && left+="/usr/share/tamsel "
    [ -z "$left" ] || fail "left behind after removal: $left"
    echo "Removed: nothing of the package is left in /usr."
fi
echo "Package check passed."
