#!/usr/bin/env bash
# Takes the README's menu, shop and screen-shape pictures again (docs/*.png) with the headless game, each run
# on a copy of its save in a private folder. The level pictures (abilities, boss, portal, pull) are taken by
# the commands the README gives next to them. Usage: tools/docs/take_pictures.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game="${1:-$root/build}/veggie-sling"
docs="$root/docs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" HOME="$work"
shot() {  # OUT SAVE|- ARGS...
  local out=$1 save=$2; shift 2
  local args=(--headless --screenshot "$docs/$out" "$@")
  if [ "$save" != - ]; then cp "$docs/$save" "$work/save.json"; args+=(--save-file "$work/save.json"); fi
  "$game" "${args[@]}" >/dev/null 2>&1 || { echo "failed: $out" >&2; return 1; }
}
shot menu-title.png - --scene MainMenu --frames 200
shot menu-levels.png menus.save.json --scene GameScene --frames 60
shot menu-settings.png - --scene MainMenu --frames 60 --input "$docs/settings.input.json"
shot menu-chinese.png - --scene MainMenu --frames 200 --language Chinese
shot menu-russian-phone.png - --scene MainMenu --frames 200 --language Russian --window 390x844
shot menu-tutorial.png - --scene MainMenu --frames 420 --window 844x390
shot shop.png shop.save.json --scene "Fruits 1" --frames 60
shot shop-phone.png shop.save.json --scene "Fruits 1" --frames 60 --window 390x844
for size in 390x844 844x390 1024x768 1720x720; do
  shot "screen-level1-$size.png" - --scene "Level 1" --frames 30 --window "$size"
  shot "screen-menu-$size.png" - --scene MainMenu --frames 200 --window "$size"
done
echo "pictures written to $docs"
