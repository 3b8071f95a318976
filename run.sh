#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velmora 3D.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
velmora_env
velmora_install
velmora_build
exec ./build/velmora3d "$@"
