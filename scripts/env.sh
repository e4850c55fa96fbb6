# Sourced by the run and test scripts.
# Qt WebEngine refuses to run as root with its sandbox on. OBRE never turns
# the sandbox off by itself; only when these scripts run as root do they.
if [ "$(id -u)" -eq 0 ]; then
  echo "Running as root: Qt WebEngine's sandbox is turned off (QTWEBENGINE_DISABLE_SANDBOX=1)."
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
jobs=$(nproc 2>/dev/null || echo 2)
