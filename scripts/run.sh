#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the
# editor. Arguments go to the program (for example a .flarion document).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release --target Flarions
exec ./build/release/bin/Flarions "$@"
