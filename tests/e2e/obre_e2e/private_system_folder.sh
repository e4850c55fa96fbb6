#!/bin/sh
# Runs a program that sees FOLDER as /etc/obre, the machine-wide folder of
# the parental settings, without the machine's own folder ever being opened:
# a mount namespace private to the program binds FOLDER over /etc/obre.
#
#   private_system_folder.sh FOLDER PROGRAM [ARGUMENT...]
#   private_system_folder.sh --check FOLDER
#
# As root, a mount namespace alone. As an ordinary user, a user namespace
# too: its root makes the mounts, then a second user namespace maps the user
# back to themselves, so the program runs as the user (and the web engine
# keeps its sandbox). Where the machine has no /etc/obre, an overlay of /etc
# inside the namespace adds the folder to bind over. The program replaces
# this script (same process). --check makes the namespace and the mounts and
# only confirms that /etc/obre is FOLDER there.
#
# Exits 70 with one message naming what is missing when no private folder
# can be had; nothing runs against the machine's folder.
set -eu

cannot() {
  echo "private_system_folder: cannot give the program a private /etc/obre: $*" >&2
  exit 70
}

# A mount namespace of one's own needs the right to make one: root with
# CAP_SYS_ADMIN, or an ordinary user where user namespaces are allowed.
how_to_grant="As root, the process needs CAP_SYS_ADMIN and the unshare and mount system calls \
(a container: docker run --privileged, or --cap-add SYS_ADMIN --security-opt seccomp=unconfined \
--security-opt apparmor=unconfined). As an ordinary user, user namespaces must be allowed \
(sysctl kernel.unprivileged_userns_clone=1, user.max_user_namespaces above 0), which a chroot forbids."

root_is_a_mount() {
  awk '$5 == "/" { found = 1 } END { exit !found }' /proc/self/mountinfo 2>/dev/null
}

# Inside the namespace, as its root: the mounts, then the program.
if [ "${1-}" = --inside ]; then
  shift
  user=$1 group=$2 probe_propagation=$3 folder=$4
  shift 4
  scratch="${folder%/}.mounts"
  mkdir -p "$scratch"

  if [ "$probe_propagation" = yes ]; then
    # Where / is no mount of its own (a chroot), the namespace keeps the
    # propagation of the mount that holds it. Mounts made here must not
    # show outside: a probe mount tells whether they would.
    mkdir -p "$scratch/probe"
    mount --bind "$scratch/probe" "$scratch/probe" || cannot "no mount can be made. $how_to_grant"
    shared=$(awk -v p="$scratch/probe" '$5 == p { for (i = 7; $i != "-"; i++) if ($i ~ /^shared:/) print "shared" }' \
      /proc/self/mountinfo)
    umount "$scratch/probe"
    [ -z "$shared" ] || cannot "/ is no mount point here (a chroot?) and the mount that holds it is shared \
with the machine outside, so a mount made for a test would show there. Enter the chroot in a mount \
namespace of its own, for example: unshare --mount --propagation private chroot FOLDER"
  fi

  if [ ! -d /etc/obre ] || [ -L /etc/obre ]; then
    mkdir -p "$scratch/etc/obre" "$scratch/etc-work"
    mount -t overlay overlay -o "lowerdir=/etc,upperdir=$scratch/etc,workdir=$scratch/etc-work" /etc ||
      cannot "the machine has no /etc/obre and no overlay of /etc could be made to add one"
  fi
  mount --bind "$folder" /etc/obre || cannot "the bind mount over /etc/obre failed. $how_to_grant"
  [ /etc/obre -ef "$folder" ] || cannot "/etc/obre is still the machine's folder after the bind mount"

  if [ "$user" -ne 0 ]; then
    exec unshare --user --map-user="$user" --map-group="$group" -- "$@"
  fi
  exec "$@"
fi

check=no
if [ "${1-}" = --check ]; then
  check=yes
  shift
fi
[ $# -ge 1 ] || { echo "usage: private_system_folder.sh [--check] FOLDER [PROGRAM ARGUMENT...]" >&2; exit 2; }
folder=$(cd "$1" && pwd) || cannot "no folder $1"
shift
if [ "$check" = yes ]; then
  set -- sh -c '[ /etc/obre -ef "$1" ]' sh "$folder"
fi
[ $# -ge 1 ] || { echo "usage: private_system_folder.sh [--check] FOLDER PROGRAM [ARGUMENT...]" >&2; exit 2; }
command -v unshare >/dev/null || cannot "the command unshare is missing (Debian package util-linux)"

if [ "$(id -u)" -eq 0 ]; then
  if root_is_a_mount; then
    set -- unshare --mount --propagation private -- "$0" --inside 0 0 no "$folder" "$@"
  else
    set -- unshare --mount --propagation unchanged -- "$0" --inside 0 0 yes "$folder" "$@"
  fi
else
  # A user namespace's mount namespace receives the machine's mounts as
  # slaves: nothing made inside shows outside.
  set -- unshare --user --map-root-user --mount --propagation unchanged -- \
    "$0" --inside "$(id -u)" "$(id -g)" no "$folder" "$@"
fi

if [ "$check" = yes ]; then
  # The check runs the namespace as a child, to tell its failure in words.
  errors=$("$@" 2>&1) || {
    case "$errors" in
      *private_system_folder:*) echo "$errors" >&2; exit 70 ;;
      *) cannot "${errors:-the namespace could not be made}. $how_to_grant" ;;
    esac
  }
  exit 0
fi
exec "$@"
