#!/usr/bin/env bash
# Installs OBRE from a build folder into a staging root as a package would
# (DESTDIR, prefix /usr), checks the desktop files with the desktop's own
# validators, and starts the installed copy offscreen as an ordinary user:
# with no display, it must come up, keep its files in the per-user data
# folder rather than beside the executable, and end on SIGTERM.
set -euo pipefail

build=${1:?usage: installed_copy.sh BUILD_FOLDER}
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; scripts/setup.sh installs it)"
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need xmllint libxml2-utils
need groff groff-base

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install"; }

for file in bin/obre share/applications/obre.desktop share/icons/hicolor/scalable/apps/obre.svg \
  share/metainfo/obre.metainfo.xml share/man/man1/obre.1; do
  [ -f "$root/usr/$file" ] || fail "not installed: /usr/$file"
done
[ -x "$root/usr/bin/obre" ] || fail "/usr/bin/obre is not executable"
# The system folder: the group obre's, set-group-ID, read by all. Checked
# after a fresh install and after converting a folder of an earlier install,
# open to all (1777), whose files another user owned.
folder_is() {
  local got
  got=$(stat -c '%U:%G %a' "$root/etc/obre")
  [ "$got" = "root:obre 2775" ] || fail "/etc/obre $1: $got, not root:obre 2775"
}
if [ "$(id -u)" -eq 0 ]; then
  folder_is "after a fresh install"
  chown 65534:65534 "$root/etc/obre"
  chmod 1777 "$root/etc/obre"
  printf '"true"\r\n' >"$root/etc/obre/psset1.dat"
  chown 65534:65534 "$root/etc/obre/psset1.dat"
  chmod 0600 "$root/etc/obre/psset1.dat"
  ln -s /etc/passwd "$root/etc/obre/ps.dat"
  DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install over an earlier folder"; }
  folder_is "after converting a 1777 folder"
  [ "$(stat -c '%U:%G %a' "$root/etc/obre/psset1.dat")" = "root:obre 664" ] ||
    fail "psset1.dat after converting: $(stat -c '%U:%G %a' "$root/etc/obre/psset1.dat")"
  [ ! -e "$root/etc/obre/ps.dat" ] && [ ! -L "$root/etc/obre/ps.dat" ] || fail "a planted link is left in /etc/obre"
  [ "$(cat "$root/etc/obre/psset1.dat")" = "$(printf '"true"\r\n')" ] || fail "psset1.dat changed by converting"
else
  [ -d "$root/etc/obre" ] || echo "not root: /etc/obre not checked"
fi

desktop-file-validate "$root/usr/share/applications/obre.desktop" || fail "desktop entry"
# The component is called obre like its executable and desktop entry: the
# program has no web domain of its own to build a reverse-DNS name from.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
  "$root/usr/share/metainfo/obre.metainfo.xml" || fail "AppStream metainfo"
xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/obre.svg" || fail "icon"
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/obre.svg" || fail "the icon is no SVG image"
man_warnings=$(groff -man -Tutf8 -ww -z "$root/usr/share/man/man1/obre.1" 2>&1)
[ -z "$man_warnings" ] || fail "manual page: $man_warnings"
grep -q '^Exec=obre$' "$root/usr/share/applications/obre.desktop" || fail "the desktop entry does not start obre"

# The executable's folder is not the user's to write to. Under root, whom no
# permission stops, the copy runs as the user nobody.
chmod 0755 "$work"
chmod 0555 "$root/usr/bin"
home=$work/home
mkdir -p "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

data=$home/data
"${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR \
  HOME="$home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
  QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" \
  "$root/usr/bin/obre" >"$work/obre.log" 2>&1 &
pid=$!

# Up: the per-user data folder exists (it is made at start) and the web
# engine's profile has appeared in it, started while the splash waits.
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || { cat "$work/obre.log"; fail "the installed copy ended by itself"; }
  if [ -d "$data/OBRE/OBRE" ] && [ -d "$data/OBRE/OBRE/QtWebEngine" ]; then break; fi
  sleep 0.1
done
[ -d "$data/OBRE/OBRE" ] || fail "no per-user data folder $data/OBRE/OBRE"
sleep 2
kill -0 "$pid" 2>/dev/null || { cat "$work/obre.log"; fail "the installed copy did not stay up"; }

kill -TERM "$pid"
status=0
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the installed copy did not end on SIGTERM"
wait "$pid" || status=$?
pid=
[ "$status" -eq 143 ] || [ "$status" -eq 0 ] || { cat "$work/obre.log"; fail "exit status $status after SIGTERM"; }

# Nothing was written beside the executable.
[ "$(ls -A "$root/usr/bin")" = obre ] || fail "files beside the executable: $(ls -A "$root/usr/bin")"
echo "installed copy: up in the per-user folder $data/OBRE/OBRE, ended by SIGTERM (status $status)"
