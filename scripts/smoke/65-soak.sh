#!/usr/bin/env bash
# A long headless autoplay with its memory sampled: six game hours of play, the tutorial included,
# on the simulated clock. What the game holds must not grow with the time played: the memory at the
# end stays within 1.25 times the memory after the first game hour, and the last half of the run
# grows by at most a tenth of that (residents met later bring their images, steps of up to 10 MB
# seen at varying moments). Run on the normal tree only: the sanitizer's own bookkeeping grows with
# every allocation. VORPEL_SOAK_HOURS=48 measures the long run the figures are taken from.
# Usage: scripts/smoke/65-soak.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 65-soak "$@"
hours=${VORPEL_SOAK_HOURS:-6}

python3 - "$build_dir/bin/vorpel" "$hours" "$work" <<'PY'
import re, subprocess, sys, time

game, hours, work = sys.argv[1], float(sys.argv[2]), sys.argv[3]
log = open(f"{work}/soak.log", "w")
run = subprocess.Popen([game, "--headless", "--autoplay", "--verbose", "--data-dir",
                        f"{work}/data", "--seconds", str(int(hours * 3600))],
                       stdout=log, stderr=subprocess.STDOUT)
samples = []  # (seconds since the start, resident kB)
started = time.monotonic()
while run.poll() is None:
    try:
        with open(f"/proc/{run.pid}/status") as status:
            rss = int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))
        samples.append((time.monotonic() - started, rss))
    except (OSError, AttributeError):
        pass
    time.sleep(0.25)
if run.returncode != 0 or len(samples) < 8:
    sys.exit(f"65-soak: the run ended with status {run.returncode} after {len(samples)} samples")
# The game plays at a steady pace, so a share of the wall time is the same share of game time.
length = samples[-1][0]
# Each reading is the median of the samples within 2% of the run around it, so one moment of a
# save or a screen change being built does not stand for the whole stretch.
def at(share):
    near = sorted(rss for seconds, rss in samples if abs(seconds - share * length) <= 0.02 * length)
    return near[len(near) // 2]
first_hour, middle, end = at(1 / hours), at(0.5), at(1.0)
print(f"65-soak: {hours:g} game hours in {length:.0f} s: {first_hour / 1024:.1f} MB after the "
      f"first hour, {middle / 1024:.1f} MB half way, {end / 1024:.1f} MB at the end")
if end > 1.25 * first_hour:
    sys.exit("65-soak: the memory at the end is more than 1.25 times that after the first hour")
if end - middle > 0.1 * first_hour:
    sys.exit("65-soak: the last half of the run grew by more than a tenth of the first hour's")
PY
