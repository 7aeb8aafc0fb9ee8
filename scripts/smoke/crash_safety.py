#!/usr/bin/env python3
"""Kills the game and the simulator with SIGKILL at random moments and checks what the next start
finds in vorpel.db.

Two groups of trials, each selectable on its own (--trials play|update|all):

play    vorpel-sim plays on one data directory and is killed at a random moment of play, then
        started again. While it plays, the save is read now and then: every read sees a completed
        save, so the counters that only grow (star_total, star_max, tap_total) must never be found
        below the last read after the kill.
update  vorpel is killed during a boot that stores master documents: a first boot on an empty data
        directory, and an update from the bundled content to a copy with newer version records
        and changed words. Then it starts offline (a refusing server) and online again.

After every kill: PRAGMA integrity_check is ok; each master document's tables are either absent
(the document was never stored) or hold all its rows, and the setting and word version records
name the content stored (old content with old versions, or new content with new ones); an
offline start either refuses (a document was never stored) or starts on complete tables; an
online start afterwards ends on the new content with the new versions.

Usage: crash_safety.py BUILD_DIR [--trials play|update|all] [--seed N]
"""

import argparse
import json
import os
import random
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
DOCUMENTS = ("master", "setting", "word", "install_app")
GROWING_COUNTERS = ("star_total", "star_max", "tap_total")
PLAY_TRIALS = 6
# How long a simulator's boot may take before its first save can be read (sanitizer builds are slow).
BOOT_SECONDS = 60
FIRST_BOOT_TRIALS = 7
UPDATE_TRIALS = 7
NEW_VERSION = "1.0.1"
NEW_WORD_MARK = " [updated]"


class TrialFailure(Exception):
    pass


def load_documents(folder):
    documents = {}
    for name in DOCUMENTS:
        with open(os.path.join(folder, "json", name + ".json"), encoding="utf-8") as source:
            documents[name] = json.load(source)
    return documents


def version_records(documents):
    records = {}
    for row in documents["master"]["gameMaster"]["submaster"][2:]:
        records[row["key_1"]] = row["key_2"]
    return records


def make_updated_content(folder):
    """The bundled content with newer setting and word versions and every word usage marked."""
    shutil.copytree(os.path.join(ASSETS, "json"), os.path.join(folder, "json"))
    documents = load_documents(folder)
    for row in documents["master"]["gameMaster"]["submaster"][2:]:
        row["key_2"] = NEW_VERSION
    for row in documents["word"]["gameMaster"]["word_message"][2:]:
        row["key_2"] = row["key_2"] + NEW_WORD_MARK
    for name in ("master", "word"):
        with open(os.path.join(folder, "json", name + ".json"), "w", encoding="utf-8") as target:
            json.dump(documents[name], target, ensure_ascii=False)
    return documents


def read_only(path):
    return sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=5)


def check_integrity(path):
    # Opened for writing, as the next start opens it: the journal a kill left behind is rolled
    # back first, which a read-only connection may not do.
    database = sqlite3.connect(path, timeout=5)
    try:
        verdict = database.execute("PRAGMA integrity_check").fetchone()[0]
    finally:
        database.close()
    if verdict != "ok":
        raise TrialFailure(f"integrity_check: {verdict}")


def table_counts(path):
    database = read_only(path)
    try:
        names = [row[0] for row in database.execute(
            "SELECT name FROM sqlite_master WHERE type = 'table'")]
        return {name: database.execute(f'SELECT count(*) FROM "{name}"').fetchone()[0]
                for name in names}
    finally:
        database.close()


def stored_versions(path):
    database = read_only(path)
    try:
        return dict(database.execute("SELECT name, version FROM submaster"))
    except sqlite3.Error:
        return {}
    finally:
        database.close()


def words_marked(path):
    database = read_only(path)
    try:
        usages = [row[0] for row in database.execute("SELECT usage FROM word_message")]
    finally:
        database.close()
    marked = [usage.endswith(NEW_WORD_MARK) for usage in usages]
    if any(marked) and not all(marked):
        raise TrialFailure("word_message holds old and new rows mixed")
    return bool(marked) and all(marked)


def document_tables(documents, name):
    """Table name -> row count, for the tables of one document."""
    return {table: len(rows) - 2 for table, rows in documents[name]["gameMaster"].items()}


def check_master_tables(path, document_sets):
    """Each document's tables are either all absent (never stored) or all complete, and hold the
    content of the document set its version record names. Returns, per document, the name of the
    set it holds, or None for a document never stored; None for everything when no master table
    was ever stored."""
    counts = table_counts(path)
    versions = stored_versions(path)
    sets = list(document_sets.items())
    held = {}
    for document in DOCUMENTS:
        expected = document_tables(sets[0][1], document)
        present = [table for table in expected if table in counts]
        if not present:
            held[document] = None
            continue
        for table, rows in expected.items():
            if counts.get(table) != rows:
                raise TrialFailure(f"table {table} of {document} has {counts.get(table)} rows, "
                                   f"not {rows}")
        if document == "word":
            held[document] = "new" if words_marked(path) else "old"
        else:
            # The other documents hold the same rows in both sets; the versions tell them apart.
            held[document] = sets[-1][0]
    if held["master"] is None:
        # The installed-apps document is requested beside the master document and may be
        # stored first; the setting and the words are requested only once the master is stored.
        if held["setting"] or held["word"]:
            raise TrialFailure(f"tables of {held} are stored without the master document")
        return held
    for record in ("setting", "word"):
        matching = [name for name, documents in sets
                    if version_records(documents)[record] == versions.get(record)]
        if held[record] is None:
            if matching:
                raise TrialFailure(f"the {record} version record names a document never stored")
        elif record == "word" and held[record] not in matching:
            raise TrialFailure(f"the word version record {versions.get(record)} is not that of "
                               f"the {held[record]} words stored")
        elif not matching:
            raise TrialFailure(f"the {record} version record {versions.get(record)} belongs to "
                               f"no document set")
    return held


def game_command(build_dir, data_dir, master_url, seconds):
    return [os.path.join(build_dir, "bin", "vorpel"), "--headless", "--data-dir", data_dir,
            "--master-url", master_url, "--seconds", str(seconds)]


def run_to_end(command):
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True, timeout=120)
    return result.returncode, result.stderr


def kill_after(command, delay):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(delay)
    process.send_signal(signal.SIGKILL)
    process.wait()


def refused_url():
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return f"http://127.0.0.1:{port}/"


def boot_seconds(build_dir, work, master_url):
    """How long one boot on these documents takes here, from an empty data directory."""
    data_dir = tempfile.mkdtemp(dir=work)
    started = time.monotonic()
    status, log = run_to_end(game_command(build_dir, data_dir, master_url, 2))
    if status != 0:
        raise TrialFailure(f"a boot on {master_url} exited {status}:\n{log}")
    return time.monotonic() - started


def restart_checks(build_dir, data_dir, document_sets, online_url):
    """An offline start, then an online one; both find complete tables."""
    path = os.path.join(data_dir, "vorpel.db")
    if os.path.exists(path):
        check_integrity(path)
        check_master_tables(path, document_sets)
    status, log = run_to_end(game_command(build_dir, data_dir, refused_url(), 2))
    stored = check_master_tables(path, document_sets) if os.path.exists(path) else {}
    if status == 0 and (not stored or None in stored.values()):
        raise TrialFailure(f"an offline start began a game on the tables of {stored}")
    if status not in (0, 3):
        raise TrialFailure(f"an offline start exited {status}:\n{log}")
    status, log = run_to_end(game_command(build_dir, data_dir, online_url, 2))
    if status != 0:
        raise TrialFailure(f"an online start exited {status}:\n{log}")
    check_integrity(path)
    latest = list(document_sets)[-1]
    held = check_master_tables(path, document_sets)
    if set(held.values()) != {latest} or stored_versions(path) != version_records(
            document_sets[latest]):
        raise TrialFailure(f"an online start did not fetch the update again: {held}")


def update_trials(build_dir, work, rng):
    old = load_documents(ASSETS)
    new_folder = tempfile.mkdtemp(dir=work)
    new = make_updated_content(new_folder)
    old_url = "file://" + ASSETS + "/"
    new_url = "file://" + new_folder + "/"
    first_boot = boot_seconds(build_dir, work, old_url)
    update_boot = first_boot
    failures = []
    for trial in range(FIRST_BOOT_TRIALS):
        data_dir = tempfile.mkdtemp(dir=work)
        delay = rng.uniform(0.0, first_boot)
        kill_after(game_command(build_dir, data_dir, old_url, 30), delay)
        try:
            restart_checks(build_dir, data_dir, {"old": old}, old_url)
        except (TrialFailure, sqlite3.Error) as failure:
            failures.append(f"first boot killed after {delay:.3f} s: {failure}")
    for trial in range(UPDATE_TRIALS):
        data_dir = tempfile.mkdtemp(dir=work)
        status, log = run_to_end(game_command(build_dir, data_dir, old_url, 2))
        if status != 0:
            raise TrialFailure(f"the bundled content did not boot:\n{log}")
        delay = rng.uniform(0.0, update_boot)
        kill_after(game_command(build_dir, data_dir, new_url, 30), delay)
        try:
            restart_checks(build_dir, data_dir, {"old": old, "new": new}, new_url)
        except (TrialFailure, sqlite3.Error) as failure:
            failures.append(f"update killed after {delay:.3f} s: {failure}")
    return FIRST_BOOT_TRIALS + UPDATE_TRIALS, failures


def read_counters(path):
    try:
        database = read_only(path)
    except sqlite3.Error:
        return None
    try:
        row = database.execute(
            f"SELECT {', '.join(GROWING_COUNTERS)} FROM player WHERE id = 1").fetchone()
        return tuple(int(value) for value in row) if row else None
    except sqlite3.Error:
        return None
    finally:
        database.close()


# The simulator continues a save only from its last play on, so each of its runs on the shared
# data directory starts a month after the one before: no run is longer than 30 days.
SIM_FIRST_START = 1704096000
SIM_RUN_SPACING = 31 * 24 * 3600


def sim_command(build_dir, data_dir, seed, days, run):
    start = SIM_FIRST_START + run * SIM_RUN_SPACING
    return [os.path.join(build_dir, "bin", "vorpel-sim"), "--assets", ASSETS, "--days", str(days),
            "--seed", str(seed), "--taps-per-second", "5", "--data-dir", data_dir,
            "--start", str(start)]


def play_trials(build_dir, work, rng):
    documents = {"old": load_documents(ASSETS)}
    data_dir = tempfile.mkdtemp(dir=work)
    path = os.path.join(data_dir, "vorpel.db")
    failures = []
    for trial in range(PLAY_TRIALS):
        # Play starts once the boot has stored the player row; the simulator prints its tables
        # only at the end of a run, so the save itself shows when the boot is done.
        process = subprocess.Popen(sim_command(build_dir, data_dir, trial, 30, 2 * trial),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        booted_by = time.monotonic() + BOOT_SECONDS
        last_read = read_counters(path)
        while last_read is None and process.poll() is None and time.monotonic() < booted_by:
            time.sleep(0.02)
            last_read = read_counters(path)
        if last_read is None or process.poll() is not None:
            process.kill()
            process.wait()
            raise TrialFailure("vorpel-sim did not start playing")
        until = time.monotonic() + rng.uniform(0.2, 1.5)
        while time.monotonic() < until:
            counters = read_counters(path)
            if counters is not None:
                last_read = counters
            time.sleep(0.02)
        if process.poll() is not None:
            raise TrialFailure("vorpel-sim ended before it was killed: the trial tested no kill")
        process.send_signal(signal.SIGKILL)
        process.wait()
        try:
            check_integrity(path)
            after = read_counters(path)
            if after is None or last_read is None:
                raise TrialFailure("the player row cannot be read")
            for name, before, now in zip(GROWING_COUNTERS, last_read, after):
                if now < before:
                    raise TrialFailure(f"{name} is {now} after the kill, below the {before} "
                                       f"of a completed save")
            check_master_tables(path, documents)
            status = subprocess.run(sim_command(build_dir, data_dir, trial, 0.01, 2 * trial + 1),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    text=True, timeout=120)
            if status.returncode != 0:
                raise TrialFailure(f"vorpel-sim did not start again:\n{status.stderr}")
            check_integrity(path)
            restarted = read_counters(path)
            if any(now < before for before, now in zip(after, restarted)):
                raise TrialFailure("a restart lowered the counters")
        except (TrialFailure, sqlite3.Error) as failure:
            failures.append(f"play trial {trial}: {failure}")
    return PLAY_TRIALS, failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--trials", choices=("play", "update", "all"), default="all")
    parser.add_argument("--seed", type=int, default=None)
    arguments = parser.parse_args()
    seed = arguments.seed if arguments.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    print(f"crash-safety: seed {seed} (--seed {seed} repeats these kill times)")

    work = tempfile.mkdtemp(prefix="vorpel-crash-")
    total = 0
    failures = []
    try:
        groups = ("play", "update") if arguments.trials == "all" else (arguments.trials,)
        for group in groups:
            started = time.monotonic()
            trials, found = (play_trials if group == "play" else update_trials)(
                arguments.build_dir, work, rng)
            total += trials
            failures += found
            print(f"crash-safety: {group}: {trials} trials, {len(found)} failed, "
                  f"{time.monotonic() - started:.1f} s")
    except TrialFailure as failure:
        failures.append(str(failure))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print(f"crash-safety: FAILED: {failure}", file=sys.stderr)
    if failures:
        return 1
    print(f"crash-safety: {total} kills, every restart found a whole save")
    return 0


if __name__ == "__main__":
    sys.exit(main())
