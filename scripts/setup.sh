#!/usr/bin/env bash
# Installs the Debian packages OBRE needs (only those missing), and any
# further packages named as arguments, and creates the machine-wide folder of
# the parental settings. Safe to run again.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-webengine-dev libgl-dev
  libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  desktop-file-utils appstream libxml2-utils groff-base
  "$@"
)

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The parental settings: the group obre and the folder /etc/obre (root:obre,
# mode 2775). An earlier folder open to all is converted; whoever runs this
# through sudo joins the group.
"${sudo[@]}" "$(dirname "$0")/system-folder.sh" /etc/obre
