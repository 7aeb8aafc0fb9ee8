#!/usr/bin/env bash
# Checks the bundled master documents with the content tool and loads them into a temporary data
# directory as the boot would, so content that the game would reject never ships; the documents
# must be in their canonical layout and carry the store pages of tools/content/store_pages.json.
# Usage: scripts/smoke/10-master-check.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 10-master-check "$@"
tool="$build_dir/bin/vorpel-master"

python3 tools/content/format_master.py --check
python3 tools/content/apply_store_pages.py --check

"$tool" check assets

data_dir=$work
"$tool" load assets --data-dir "$data_dir"
test -s "$data_dir/vorpel.db"
