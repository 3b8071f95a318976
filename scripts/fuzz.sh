#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan, UBSan, libFuzzer) into build-fuzz/ and runs each
# over its seed corpus for a bounded number of runs. Skipped when clang is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${VELMORA_FUZZ_RUNS:-20000}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzz targets skipped"
  exit 0
fi
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$san" \
  -DVELMORA_WITH_QT=OFF -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_FUZZ=ON \
  -DVELMORA_FOLDERS="platform;eval;mesh;files;formula" >/dev/null
cmake --build build-fuzz -j"$(nproc)"
shopt -s nullglob
status=0
for target in build-fuzz/fuzz/*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="fuzz/corpus/$name"
  work=$(mktemp -d)
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  # The dual-path target also tries texts beyond the parser's 64 KiB limit (the parser
  # target makes its long texts from short inputs).
  max_len=4096
  case "$name" in fuzz_dual_path) max_len=80000 ;; esac
  echo "fuzz: $name ($runs runs, inputs up to $max_len bytes)"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$target" -runs="$runs" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/" "$work" "${seeds[@]}" > "$work/log" 2>&1; then
    tail -n 40 "$work/log"
    echo "fuzz: $name FAILED"
    status=1
  fi
  rm -rf "$work"
done
exit $status
