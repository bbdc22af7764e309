#!/bin/bash
# The XML parser from memory and from a file (bench/xmlfile_bench) against
# the stream reader of libxml2-utils (xmllint --noout --stream) on the same
# document, in turn, RUNS times; prints the median milliseconds of each.
#   bench/xml_compare.sh [build-dir] [runs] [file]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$(dirname "$here")/build}
runs=${2:-5}
file=${3:-/usr/share/mime/packages/freedesktop.org.xml}
median() { sort -g | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
mem=(); fil=(); ref=()
for i in $(seq 1 "$runs"); do
  out=$(GK_XML_FILE=$file "$build/bench/xmlfile_bench" --benchmark_repetitions=1 --benchmark_min_time=0.5 2>/dev/null)
  mem+=("$(echo "$out" | awk '/^BM_ParseFromMemory/ {print $2}')")
  fil+=("$(echo "$out" | awk '/^BM_ParseFile/ {print $2}')")
  # xmllint: the best of ten runs' wall time in ms, within this round.
  best=
  for k in $(seq 1 10); do
    s=$(date +%s%N); xmllint --noout --stream "$file"; e=$(date +%s%N)
    t=$(( (e - s) / 1000 )); [ -z "$best" ] || [ "$t" -lt "$best" ] && best=$t
  done
  ref+=("$(awk -v t="$best" 'BEGIN {printf "%.3f", t / 1000}')")
  echo "run $i: memory ${mem[-1]} ms, file ${fil[-1]} ms, xmllint --stream ${ref[-1]} ms"
done
m=$(printf '%s\n' "${mem[@]}" | median); f=$(printf '%s\n' "${fil[@]}" | median); r=$(printf '%s\n' "${ref[@]}" | median)
echo "median: memory $m ms, file $f ms, xmllint --stream $r ms"
awk -v m="$m" -v f="$f" -v r="$r" 'BEGIN {printf "file / memory %.2f, memory / xmllint %.2f\n", f / m, m / r}'
