#!/usr/bin/env bash
# Fails unless the program given loads Qt Core and neither Qt Gui nor Qt Widgets.
set -euo pipefail
libraries=$(ldd "$1")
if ! grep -q 'libQt6Core' <<<"$libraries"; then
    echo "$1 does not load Qt Core: is it the right program?" >&2
    exit 1
fi
if grep -E 'libQt6(Gui|Widgets)' <<<"$libraries"; then
    echo "$1 loads a library that draws" >&2
    exit 1
fi
echo "$1 loads Qt Core alone"
