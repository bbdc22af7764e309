#!/bin/bash
# The XML parser from memory and from a file (bench/xmlfile_bench) against
# the stream reader of libxml2-utils (xmllint --noout --stream) on the same
# document, in turn, RUNS times; prints the median milliseconds of each.
#   bench/xml_compare.sh [build-dir[,build-dir...]] [runs] [file]
# Several build folders (say one of the code before a change and one after)
# run one after the other in every round, so a load that comes and goes
# weighs on each alike; the load average is printed at the start and end.
set -u
here=$(cd "$(dirname "$0")" && pwd)
builds=${1:-$(dirname "$here")/build}
runs=${2:-5}
file=${3:-/usr/share/mime/packages/freedesktop.org.xml}
median() { sort -g | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
IFS=, read -r -a dirs <<<"$builds"
declare -A mem fil
ref=()
echo "load: $(uptime)"
for i in $(seq 1 "$runs"); do
  line="run $i:"
  for b in "${dirs[@]}"; do
    out=$(GK_XML_FILE=$file "$b/bench/xmlfile_bench" --benchmark_repetitions=1 --benchmark_min_time=0.5 2>/dev/null)
    m=$(echo "$out" | awk '/^BM_ParseFromMemory/ {print $2}')
    f=$(echo "$out" | awk '/^BM_ParseFile/ {print $2}')
    mem[$b]+="$m "
    fil[$b]+="$f "
    line+=" [$b] memory $m ms, file $f ms;"
  done
  # xmllint: the best of ten runs' wall time in ms, within this round.
  best=
  for k in $(seq 1 10); do
    s=$(date +%s%N); xmllint --noout --stream "$file"; e=$(date +%s%N)
    t=$(( (e - s) / 1000 )); [ -z "$best" ] || [ "$t" -lt "$best" ] && best=$t
  done
  ref+=("$(awk -v t="$best" 'BEGIN {printf "%.3f", t / 1000}')")
  echo "$line xmllint --stream ${ref[-1]} ms"
done
echo "load: $(uptime)"
r=$(printf '%s\n' "${ref[@]}" | median)
for b in "${dirs[@]}"; do
  m=$(echo ${mem[$b]} | tr ' ' '\n' | median); f=$(echo ${fil[$b]} | tr ' ' '\n' | median)
  echo "median [$b]: memory $m ms, file $f ms, xmllint --stream $r ms"
  awk -v m="$m" -v f="$f" -v r="$r" 'BEGIN {printf "  file / memory %.2f, memory / xmllint %.2f\n", f / m, m / r}'
done
