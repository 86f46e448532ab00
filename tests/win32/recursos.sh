#!/bin/sh
# velmora.exe carries its resources: the icon in several sizes, the version
# information with the project's version, and the manifest asking for the
# common controls 6 and per-monitor DPI awareness. Read with wrestool
# (icoutils), not with the tools that wrote them.
# Usage: recursos.sh VELMORA.EXE VERSION
set -eu
exe=$1
version=$2
fail() {
  echo "FALLO: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wrestool -x --type=group_icon --output="$work/velmora.ico" "$exe" 2>/dev/null ||
  fail "sin icono"
icons=$(wrestool -l --type=icon "$exe" | wc -l)
[ "$icons" -ge 5 ] || fail "el icono tiene $icons tamaños"

wrestool -x --type=version --raw --output="$work/version" "$exe" || fail "sin información de versión"
# A string of the block: its name in UTF-16, padding, its value up to a zero.
found=$(python3 - "$work/version" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
at = data.find("FileVersion\0".encode("utf-16-le"))
value = data[at:].decode("utf-16-le", "ignore").split("\0")
print(next((v for v in value[1:] if v), "") if at >= 0 else "")
PY
)
[ "$found" = "$version" ] || fail "la información de versión dice «$found», no $version"

manifest=$(wrestool -x --type=24 --raw "$exe") || fail "sin manifiesto"
for want in Microsoft.Windows.Common-Controls '"6.0.0.0"' PerMonitorV2 'true/pm'; do
  case $manifest in
    *"$want"*) ;;
    *) fail "el manifiesto no dice $want" ;;
  esac
done
echo "velmora.exe: icono ($icons tamaños), versión $version, manifiesto"
