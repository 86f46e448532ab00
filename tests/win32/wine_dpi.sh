#!/bin/sh
# Makes the Wine prefix $WINEPREFIX with a screen of DPI dots per inch, where
# both of Wine's settings look for it.
# Usage: wine_dpi.sh DPI
set -e
wine wineboot -i
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
  /v LogPixels /t REG_DWORD /d "$1" /f
wineserver -w
