#!/usr/bin/env bash
# Draws the page's app icons (web/icons/icon-192.png, icon-512.png) from the tomato sprite with Debian's
# chromium. Run again when the sprite changes; the icons are committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/assets/sprites/tomato.svg" "$work/"
root_flag=(); [ "$(id -u)" -eq 0 ] && root_flag=(--no-sandbox)
for s in 192 512; do
  cat > "$work/icon$s.html" <<HTML
<!doctype html><html><body style="margin:0;width:${s}px;height:${s}px;overflow:hidden;
background:radial-gradient(circle at 50% 35%, #bfe8f5, #7ec8e3 55%, #8bc34a 56%, #6fa83a);
display:flex;align-items:center;justify-content:center"><img src="tomato.svg" style="width:72%;height:72%"></body></html>
HTML
  chromium --headless --disable-gpu "${root_flag[@]}" --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --user-data-dir="$work/profile" --hide-scrollbars --window-size=$s,$s \
    --screenshot="$root/web/icons/icon-$s.png" "file://$work/icon$s.html" 2>/dev/null
done
