#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: each fuzz target for a bounded number
# of runs under ASan/UBSan, then the CTest suite (under xvfb-run when there is no display).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
velmora_env
velmora_install
velmora_build

fuzz_status=0
bash scripts/fuzz.sh || fuzz_status=$?

if [ -n "${DISPLAY:-}" ]; then
  ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
else
  unset WAYLAND_DISPLAY
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
fi
if [ "$fuzz_status" -ne 0 ]; then
  echo "fuzz targets failed"
  exit "$fuzz_status"
fi
