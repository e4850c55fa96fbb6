#!/usr/bin/env bash
# The include graph runs one way: src/app -> src/program -> the window
# folders (browser, options, bookmarks, downloads), none of which includes
# another -> textmode, settings and the platform seam; the Qt platform
# includes only the seam and settings. Prints every include that breaks this
# and fails then.
set -euo pipefail
cd "$(dirname "$0")/../src"

allowed() {  # folder of the including file -> folders it may include
  case "$1" in
    app) echo "app program browser options bookmarks downloads textmode settings platform platform/qt" ;;
    program) echo "program browser options bookmarks downloads textmode settings platform" ;;
    browser|options|bookmarks|downloads) echo "$1 textmode settings platform" ;;
    textmode) echo "textmode settings platform" ;;
    platform) echo "platform settings" ;;
    platform/qt) echo "platform/qt platform settings" ;;
    settings) echo "settings" ;;
    *) echo "" ;;
  esac
}

broken=0
while IFS= read -r file; do
  folder=$(dirname "$file")
  while IFS= read -r included; do
    target=$(dirname "$included")
    if ! [[ " $(allowed "$folder") " == *" $target "* ]]; then
      echo "$file includes $included"
      broken=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

if [ "$broken" -ne 0 ]; then
  echo "The include graph runs both ways."
  exit 1
fi
echo "The include graph runs one way."
