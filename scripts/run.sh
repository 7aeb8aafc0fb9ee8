#!/usr/bin/env bash
# The run command: installs what is missing, builds, checks the bundled master content and loads
# it into a save database, printing each table with its row count.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build/run
scripts/build.sh "$build_dir"
data_dir=${VORPEL_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/vorpel}
"$build_dir/bin/vorpel-master" check assets
"$build_dir/bin/vorpel-master" load assets --data-dir "$data_dir"
