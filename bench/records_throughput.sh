#!/usr/bin/env bash
# tavrel-cli records on one core (taskset -c 0): a generated file of records of
# docs/examples/accounts.cpy (every kind of field: zoned with each sign place, packed, binary of
# 2, 4, 8 and 16 bytes, COMP-5, IBM COMP-1/COMP-2, edited, text in code page 037, OCCURS
# DEPENDING ON) decoded
# into /dev/null as JSON Lines and as CSV, beside a straightforward Python decoder of the same
# layout (bench/records/python_decoder.py: struct, codecs, decimal), whose output must equal
# the command's (floats by value); MB/s of input records (best of the runs) and the ratio. Then
# the maximum resident memory for a 10 MB and the large file. The same for a file of batches of
# docs/examples/shipments.cpy (a header, details and a trailer, each record read in its own view
# with --segment), its line count checked.
# Usage: bash bench/records_throughput.sh [runs (default 3)] [build directory (default
#        build/release)] [MB (default 100)]
#        bash bench/records_throughput.sh --smoke TAVREL_CLI   (1 MB, one run: what ctest runs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ ${1:-} == --smoke ]]; then
    runs=1 megabytes=1 cli=$(realpath "$2") small_mb=1
else
    runs=${1:-3}
    build=${2:-build/release}
    megabytes=${3:-100}
    small_mb=10
    cd "$here/.."
    bash tools/deps.sh python3 util-linux time
    cli=$build/src/cli/tavrel-cli
    if [[ ! -x $cli ]]; then
        cmake --preset default >/dev/null
        cmake --build "$build" -j"$(nproc)" --target tavrel-cli >/dev/null
    fi
    cli=$(realpath "$cli")
fi
copybook=$here/../docs/examples/accounts.cpy
python=${PYTHON:-python3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$python" "$here/records/generate.py" "$work/large.dat" --mb "$megabytes"
"$python" "$here/records/generate.py" "$work/small.dat" --mb "$small_mb"
large_bytes=$(stat -c %s "$work/large.dat")
small_bytes=$(stat -c %s "$work/small.dat")
"$python" "$here/records/generate_segments.py" "$work/segments.dat" --mb "$megabytes"
"$python" "$here/records/generate_segments.py" "$work/segments-small.dat" --mb "$small_mb"
segments_bytes=$(stat -c %s "$work/segments.dat")
segments_copybook=$here/../docs/examples/shipments.cpy
segment_options=(--segment-field REC-TYPE --segment HD=HEADER-DATA --segment DT=DETAIL-DATA
    --segment TR=TRAILER-DATA)

# The outputs first: tavrel-cli's JSON Lines must be the Python decoder's, and its CSV must hold
# a header and one line per record.
"$cli" records --copybook "$copybook" "$work/small.dat" >"$work/cli.jsonl"
"$python" "$here/records/python_decoder.py" "$work/small.dat" >"$work/python.jsonl"
compared=$("$python" "$here/records/same_records.py" "$work/python.jsonl" "$work/cli.jsonl" \
    RATE RISK_FACTOR) || { echo "$compared"; echo "the outputs differ" >&2; exit 1; }
records=$(wc -l <"$work/cli.jsonl")
csv_lines=$("$cli" records --copybook "$copybook" --csv "$work/small.dat" | wc -l)
if ((csv_lines != records + 1)); then
    echo "CSV: $csv_lines lines for $records records and a header" >&2
    exit 1
fi

# Every record of the segments file is of a known type: one line each, nothing on standard error.
segment_records=$((segments_bytes / 97))
for form in "" --csv; do
    lines=$("$cli" records --copybook "$segments_copybook" "${segment_options[@]}" $form \
        "$work/segments.dat" 2>"$work/segments.err" | wc -l)
    if ((lines != segment_records + (${#form} > 0 ? 1 : 0))) || [[ -s $work/segments.err ]]; then
        echo "segments${form:+ $form}: $lines lines for $segment_records records" >&2
        cat "$work/segments.err" >&2
        exit 1
    fi
done

# Best wall-clock seconds of the runs of a command on core 0 (user and system time beside it:
# the machine may be shared).
best() {
    local best_line="" line
    local TIMEFORMAT='%R %U %S'
    for _ in $(seq "$runs"); do
        line=$({ time taskset -c 0 "$@" >/dev/null 2>"$work/stderr"; } 2>&1)
        if [[ -z $best_line || $(awk -v a="${line%% *}" -v b="${best_line%% *}" \
            'BEGIN { print (a < b) }') == 1 ]]; then
            best_line=$line
        fi
    done
    echo "$best_line"
}
rate() { awk -v bytes="$1" -v s="$2" 'BEGIN { printf "%.1f", bytes / 1e6 / (s > 0 ? s : 1e-9) }'; }

json=$(best "$cli" records --copybook "$copybook" "$work/large.dat")
csv=$(best "$cli" records --copybook "$copybook" --csv "$work/large.dat")
py=$(best "$python" "$here/records/python_decoder.py" "$work/small.dat")
seg_json=$(best "$cli" records --copybook "$segments_copybook" "${segment_options[@]}" \
    "$work/segments.dat")
seg_csv=$(best "$cli" records --copybook "$segments_copybook" "${segment_options[@]}" --csv \
    "$work/segments.dat")
# MB/s by wall-clock time and by CPU time (user + system): on a shared machine the second shows
# what the command itself does.
cpu() { awk -v line="$1" 'BEGIN { split(line, t, " "); print t[2] + t[3] }'; }
json_rate=$(rate "$large_bytes" "${json%% *}")
csv_rate=$(rate "$large_bytes" "${csv%% *}")
py_rate=$(rate "$small_bytes" "${py%% *}")
json_cpu=$(rate "$large_bytes" "$(cpu "$json")")
csv_cpu=$(rate "$large_bytes" "$(cpu "$csv")")
py_cpu=$(rate "$small_bytes" "$(cpu "$py")")
seg_json_rate=$(rate "$segments_bytes" "${seg_json%% *}")
seg_csv_rate=$(rate "$segments_bytes" "${seg_csv%% *}")
seg_json_cpu=$(rate "$segments_bytes" "$(cpu "$seg_json")")
seg_csv_cpu=$(rate "$segments_bytes" "$(cpu "$seg_csv")")

rss() {
    /usr/bin/time -v "$cli" records "$@" 2>&1 >/dev/null |
        awk -F': ' '/Maximum resident set size/ { print $2 }'
}
small_rss=$(rss --copybook "$copybook" "$work/small.dat")
large_rss=$(rss --copybook "$copybook" "$work/large.dat")
seg_small_rss=$(rss --copybook "$segments_copybook" "${segment_options[@]}" "$work/segments-small.dat")
seg_large_rss=$(rss --copybook "$segments_copybook" "${segment_options[@]}" "$work/segments.dat")

printf '%s records of %s (%s bytes, %s records of the small file), best of %s run(s), core 0\n' \
    "$(awk -v b="$large_bytes" 'BEGIN { printf "%.1f MB", b / 1e6 }')" \
    "docs/examples/accounts.cpy" "$large_bytes" "$records" "$runs"
row() {
    local times
    read -ra times <<<"$3"  # wall, user and system seconds
    printf '%-34s %8.1f %8s %8s %8s %10s %10s\n' "$1" "$(awk -v b="$2" 'BEGIN { print b / 1e6 }')" \
        "${times[@]}" "$4" "$5"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / (b > 0 ? b : 1e-9) }'; }
printf '%-34s %8s %8s %8s %8s %10s %10s\n' "" "MB" "wall s" "user s" "sys s" "MB/s wall" \
    "MB/s CPU"
row "tavrel-cli records (JSON Lines)" "$large_bytes" "$json" "$json_rate" "$json_cpu"
row "tavrel-cli records --csv" "$large_bytes" "$csv" "$csv_rate" "$csv_cpu"
row "Python decoder (JSON Lines)" "$small_bytes" "$py" "$py_rate" "$py_cpu"
row "shipments --segment (JSON Lines)" "$segments_bytes" "$seg_json" "$seg_json_rate" \
    "$seg_json_cpu"
row "shipments --segment --csv" "$segments_bytes" "$seg_csv" "$seg_csv_rate" "$seg_csv_cpu"
printf 'tavrel-cli JSON Lines / Python: %sx by wall-clock time, %sx by CPU time\n' \
    "$(ratio "$json_rate" "$py_rate")" "$(ratio "$json_cpu" "$py_cpu")"
printf 'maximum resident memory (JSON Lines): %s kB for %s MB, %s kB for %s MB\n' \
    "$small_rss" "$small_mb" "$large_rss" "$megabytes"
printf 'maximum resident memory (shipments --segment): %s kB for %s MB, %s kB for %s MB\n' \
    "$seg_small_rss" "$small_mb" "$seg_large_rss" "$megabytes"
printf 'outputs compared with the Python decoder: %s\n' "$compared"
