# Shared by scripts/play and scripts/test: configure and build one tree.
# Usage: build_tree <dir> <cmake args...> -- <targets...>
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${CF_JOBS:-$(nproc)}"

build_tree() {
  local dir="$1"; shift
  local args=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja "${args[@]}" >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "$ROOT/$dir" -j "$JOBS" --target "$@"
  else
    cmake --build "$ROOT/$dir" -j "$JOBS"
  fi
}
