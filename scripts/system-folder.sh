#!/usr/bin/env bash
# Creates, or converts, the machine-wide folder of OBRE's parental settings:
# owned by root and the group obre, mode 2775 (set-group-ID), so that members
# of obre change the parental files and every user reads them. Files already
# there (from an earlier install, whose folder was open to all like /tmp)
# become root:obre 0664; anything there that is not a regular file is removed.
# When run through sudo, the administrator who ran it (SUDO_USER) joins the
# group. Run as root; safe to run again.
#
#   system-folder.sh [FOLDER]      FOLDER defaults to /etc/obre
#
# With ADD_USER=no nobody is added to the group (a staged install).
set -euo pipefail

folder=${1:-/etc/obre}
group=obre

if [ "$(id -u)" -ne 0 ]; then
  echo "system-folder.sh: run as root (sudo) to create $folder" >&2
  exit 1
fi

if ! getent group "$group" >/dev/null; then
  groupadd -f --system "$group"
  echo "Created the group $group"
fi

if [ -L "$folder" ] || { [ -e "$folder" ] && [ ! -d "$folder" ]; }; then
  echo "system-folder.sh: $folder exists and is not a folder; remove it and run again" >&2
  exit 1
fi

if [ ! -d "$folder" ]; then
  install -d -o root -g "$group" -m 2775 "$folder"
  echo "Created $folder (root:$group, mode 2775)"
else
  # The folder first: once it is no longer open to all, nobody else can put
  # anything new in it while its files are converted.
  chown root:"$group" "$folder"
  chmod 2775 "$folder"
  find "$folder" -mindepth 1 -maxdepth 1 ! -type f ! -type d -exec rm -f -- {} +
  find "$folder" -mindepth 1 -maxdepth 1 -type f -exec chown root:"$group" -- {} + \
    -exec chmod 0664 -- {} +
  echo "$folder: root:$group, mode 2775; its files root:$group, mode 0664"
fi

if [ "${ADD_USER:-yes}" != no ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  if id -nG "$SUDO_USER" | tr ' ' '\n' | grep -qx "$group"; then
    :
  else
    usermod -aG "$group" "$SUDO_USER"
    echo "Added $SUDO_USER to the group $group: log out and log in again to change the parental settings."
  fi
fi
