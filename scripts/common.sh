# Shared by scripts/play and scripts/test: configure and build one tree of
# CMakePresets.json. Usage: build_tree <preset> [targets...]
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${CF_JOBS:-$(nproc)}"

build_tree() {
  local preset="$1"; shift
  (cd "$ROOT" && cmake --preset "$preset" >/dev/null)
  if [ $# -gt 0 ]; then
    cmake --build "$ROOT/build/$preset" -j "$JOBS" --target "$@"
  else
    cmake --build "$ROOT/build/$preset" -j "$JOBS"
  fi
}
