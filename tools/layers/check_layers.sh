#!/usr/bin/env bash
# Fails on every include in src/ that reaches up the layer order, and on bench/ reaching
# into tests/. A file may include its own folder and folders lower (earlier) in LAYERS.
# A platform's own headers (SDL's, Emscripten's, libcurl's) are included only in its backend's
# folder.
# Usage: check_layers.sh [ROOT]   (ROOT defaults to the repository holding this script)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"

LAYERS="engine persist meta platform board balls ui props flow app"

files=$(find src bench -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) 2>/dev/null | sort)
[ -n "$files" ] || { echo "check_layers: no sources under $root/src or $root/bench" >&2; exit 2; }

status=0
# shellcheck disable=SC2086  # one file name a word, none holds a space
grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $files | awk -v layers="$LAYERS" '
  BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i; bad = 0 }

  # Collapses "a/b/../c" and "./" so that relative includes land on a real folder.
  function normalize(path,   parts, out, count, i, k) {
    count = split(path, parts, "/"); k = 0
    for (i = 1; i <= count; i++) {
      if (parts[i] == "." || parts[i] == "") continue
      if (parts[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
      out[++k] = parts[i]
    }
    path = ""
    for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
    return path
  }

  # The folder a path belongs to: src/<layer>/..., or its top folder (bench, tests).
  function folder_of(path,   parts) {
    split(path, parts, "/")
    return parts[1] == "src" ? parts[2] : parts[1]
  }

  {
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    included = rest; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)

    dir = file; sub(/\/[^\/]*$/, "", dir)
    target = included ~ /^\.\.?\// ? normalize(dir "/" included) : normalize("src/" included)

    from = folder_of(file); to = folder_of(target)
    if (from == to) next
    if (from == "bench") {
      if (to == "tests") { print file ":" line ": bench may not include tests"; bad = 1 }
      next
    }
    if (!(from in rank)) next
    if (to == "tests" || (to in rank && rank[to] > rank[from])) {
      print file ":" line ": " from " may not include " to; bad = 1
    }
  }

  END { exit bad }
' || status=$?

# shellcheck disable=SC2086
grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(SDL\|emscripten\|curl/\)' $files | awk '
  {
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    header = rest; sub(/^[^<]*</, "", header); sub(/>.*/, "", header)
    backend = header ~ /^SDL/ ? "src/engine/backend/sdl/" : header ~ /^curl/ ? "src/engine/backend/desktop/" : "src/engine/backend/web/"
    if (index(file, backend) != 1) { print file ":" line ": only " backend " may include <" header ">"; bad = 1 }
  }
  END { exit bad }
' || status=$?
exit "$status"
