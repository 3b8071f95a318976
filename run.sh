#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests and benchmarks), and starts
# Velmora 3D.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
velmora_env
velmora_install
velmora_build velmora3d
exec ./build/velmora3d "$@"
