#!/usr/bin/env bash
# Builds a small tree with known good and bad includes and checks that check_layers.sh
# reports exactly the bad ones, each with its file and line.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

# file | its text (lines split by \n)
cases=(
  'src/engine/Node.h|#include "engine/Object.h"'
  'src/engine/Scene.cpp|#include "engine/Node.h"\n#include "board/Grid.h"'
  'src/board/Grid.cpp|#include "persist/GameSave.h"\n#include "engine/Node.h"\n#include "ui/SoundManager.h"'
  'src/ui/UI_Game.cpp|#include "board/Grid.h"\n#include <vector>\n#include "nlohmann/json.hpp"'
  'src/persist/GameSave.cpp|#include "../board/Grid.h"'
  'src/flow/RoundStates.cpp|#include "../../tests/flow/round_bot.h"'
  'src/app/GameApp.cpp|#include "flow/RoundStates.h"'
  'bench/round_bench.cpp|#include "app/GameApp.h"\n#include "../tests/flow/round_bot.h"'
  'src/engine/backend/sdl/SdlAudio.cpp|#include <SDL_mixer.h>'
  'src/engine/backend/web/WebAudio.cpp|#include <emscripten.h>'
  'src/engine/backend/desktop/CurlGet.cpp|#include <curl/curl.h>'
  'src/app/WebMain.cpp|#include <emscripten/html5.h>\n#include <SDL.h>'
  'src/platform/Fetch.cpp|#include <curl/curl.h>'
)
for entry in "${cases[@]}"; do
  mkdir -p "$tree/$(dirname "${entry%%|*}")"
  printf '%b\n' "${entry#*|}" >"$tree/${entry%%|*}"
done

expected='bench/round_bench.cpp:2: bench may not include tests
src/board/Grid.cpp:3: board may not include ui
src/engine/Scene.cpp:2: engine may not include board
src/flow/RoundStates.cpp:1: flow may not include tests
src/persist/GameSave.cpp:1: persist may not include board
src/app/WebMain.cpp:1: only src/engine/backend/web/ may include <emscripten/html5.h>
src/app/WebMain.cpp:2: only src/engine/backend/sdl/ may include <SDL.h>
src/platform/Fetch.cpp:1: only src/engine/backend/desktop/ may include <curl/curl.h>'

status=0
actual="$("$check" "$tree")" || status=$?
if [ "$status" -ne 1 ] || [ "$actual" != "$expected" ]; then
  echo "check_layers.sh exited $status and printed:"; echo "$actual"
  echo "expected exit 1 and:"; echo "$expected"
  exit 1
fi

rm "$tree/src/engine/Scene.cpp" "$tree/src/board/Grid.cpp" "$tree/src/persist/GameSave.cpp" \
   "$tree/src/flow/RoundStates.cpp" "$tree/bench/round_bench.cpp" "$tree/src/app/WebMain.cpp" \
   "$tree/src/platform/Fetch.cpp"
"$check" "$tree" || { echo "check_layers.sh failed on a tree that keeps the order"; exit 1; }
echo "check_layers.sh reports every include against the order or out of its backend and passes a clean tree"
