#!/bin/bash
# Runs the drawing scenes of bench/scenes_glbench and of the peer framework's
# program (PEER_DIR, default ../shared/bench/peer beside the repository) in
# turn on one private Xvfb server with Mesa's software renderer, and prints
# every run and the median of each figure per scene and program.
#
#   bench/peer_compare.sh [build-dir] [runs] [scene...]
#
# Scenes: sprites64 (64 x 64 x 2000), sprites16 (16 x 16 x 20000), text
# (40 x 60 characters of markup; the peer draws it each frame) and textobj
# (the peer's prepared text object). A scene name with the suffix "-noop"
# runs ours only, with the GL draws made no-ops (GLCOUNT shim), to measure
# our own submission cost (sprites0-noop is the frame without sprites, to
# take off); "-sameheap" runs both with the same kept heap
# (ours through its own call, the peer's through glibc's tunables), "-defheap"
# both with glibc's default heap. Environment: FRAMES (300), GLCOUNT_SRC (the
# shim's source, default beside PEER_DIR).
set -u
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build=${1:-$repo/build}
runs=${2:-5}
shift 2 2>/dev/null
scenes=${*:-sprites64 sprites16 text}
peer=${PEER_DIR:-$repo/../shared/bench/peer}
[ -d "$peer" ] || peer=/work/shared/bench/peer
if [ -z "${GK_COMPARE_INNER:-}" ]; then
  GK_COMPARE_INNER=1 exec "$repo/tests/run-with-display.sh" "$0" "$build" "$runs" $scenes
fi
frames=${FRAMES:-300}
shim_src=${GLCOUNT_SRC:-$(dirname "$peer")/glcount.c}
shim=$build/bench/glcount.so
if [ ! -f "$shim" ] && [ -f "$shim_src" ]; then
  cc -O2 -shared -fPIC -o "$shim" "$shim_src" -ldl
fi
keep="glibc.malloc.trim_threshold=67108864:glibc.malloc.top_pad=67108864"
out=$(mktemp)

scene_env() {  # scene -> MODE SIZE NSPRITES
  case $1 in
    sprites0*) echo "MODE=sprites SIZE=16 NSPRITES=0" ;;
    sprites64*) echo "MODE=sprites SIZE=64 NSPRITES=2000" ;;
    sprites16*) echo "MODE=sprites SIZE=16 NSPRITES=20000" ;;
    textobj*) echo "MODE=textobj" ;;
    text*) echo "MODE=text" ;;
  esac
}

for scene in $scenes; do
  vars=$(scene_env "$scene")
  for i in $(seq 1 "$runs"); do
    case $scene in
      *-noop)
        line=$(env $vars FRAMES=$frames LD_PRELOAD="$shim" GLCOUNT_NOOP=1 "${GK_BENCH:-$build/bench/scenes_glbench}" 2>/dev/null)
        echo "$scene gk $line" | tee -a "$out"
        continue ;;
    esac
    gkheap=; peerheap=
    case $scene in
      *-sameheap) peerheap="GLIBC_TUNABLES=$keep" ;;
      *-defheap) gkheap="GK_HEAP=default" ;;
    esac
    gvars=$(echo "$vars" | sed 's/MODE=textobj/MODE=text/')
    line=$(env $gvars $gkheap FRAMES=$frames "${GK_BENCH:-$build/bench/scenes_glbench}" 2>/dev/null)
    echo "$scene gk $line" | tee -a "$out"
    line=$(env $vars $peerheap FRAMES=$frames love "$peer" 2>/dev/null | grep fps)
    echo "$scene peer $line" | tee -a "$out"
  done
done

echo "medians of $runs runs:"
for scene in $scenes; do
  for who in gk peer; do
    grep "^$scene $who " "$out" >/dev/null || continue
    printf '%-18s %-4s' "$scene" "$who"
    for key in fps cpu_ms proc_ms; do
      m=$(grep "^$scene $who " "$out" | sed -n "s/.* $key=\([0-9.]*\).*/\1/p" | sort -g |
          awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else printf "%.3f\n", (v[NR/2]+v[NR/2+1])/2}')
      printf ' %s=%s' "$key" "$m"
    done
    echo
  done
done
rm -f "$out"
