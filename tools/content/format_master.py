#!/usr/bin/env python3
"""Rewrites the bundled master documents in their canonical layout and checks their shape.

The master documents in assets/json/ are edited by hand. This tool keeps them in one layout
(each structure object and each row on a line of its own, members in column order) so that
diffs stay small, and refuses a document whose shape the game would reject: a table without its
two structure objects, a row that lacks a column, a declared type the game does not know, a
text column holding a number or a number column holding a text. The content itself (whether
the numbers make a good game) is checked by vorpel-master and by simulate_balance.py.

    tools/content/format_master.py            rewrite every document in assets/json/
    tools/content/format_master.py --check    only report; exit 1 if a file would change
"""

import argparse
import json
import pathlib
import sys

DOCUMENT_TABLES = {
    "master.json": ["base", "submaster"],
    "setting.json": ["chara", "charaCount", "planet", "settings"],
    "word.json": ["word_badge", "word_chara", "word_message", "word_phrase", "word_planet",
                  "word_tutorial"],
    "install_app.json": ["application"],
}

TEXT_TYPE = "TEXT NOT NULL"
NUMBER_TYPES = {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "REAL NOT NULL"}


class ShapeError(Exception):
    pass


def structure_values(table, structure, what):
    if not isinstance(structure, dict) or not isinstance(structure.get("num"), int):
        raise ShapeError(f"{table}: the {what} structure needs a whole number \"num\"")
    values = []
    for index in range(structure["num"]):
        value = structure.get(f"key_{index}")
        if not isinstance(value, str):
            raise ShapeError(f"{table}: the {what} structure lacks the text key_{index}")
        values.append(value)
    return values


def check_row(table, names, types, row, position):
    if not isinstance(row, dict):
        raise ShapeError(f"{table}: element {position} is not an object")
    row_id = row.get("key_0", "?")
    for index, (name, declared) in enumerate(zip(names, types)):
        key = f"key_{index}"
        if key not in row:
            raise ShapeError(f"{table}: row {row_id} lacks {key} ({name})")
        value = row[key]
        if declared == TEXT_TYPE and not isinstance(value, str):
            raise ShapeError(f"{table}: row {row_id} column {index} ({name}) must be a text")
        if declared in NUMBER_TYPES and (isinstance(value, bool)
                                         or not isinstance(value, (int, float))):
            raise ShapeError(f"{table}: row {row_id} column {index} ({name}) must be a number")


def check_table(table, elements):
    if not isinstance(elements, list) or len(elements) < 2:
        raise ShapeError(f"{table}: needs the column-name and column-type structures")
    names = structure_values(table, elements[0], "column-name")
    types = structure_values(table, elements[1], "column-type")
    if len(names) != len(types):
        raise ShapeError(f"{table}: {len(names)} column names but {len(types)} column types")
    if not names or names[0] != "id":
        raise ShapeError(f"{table}: column 0 must be named id")
    for index, declared in enumerate(types):
        if declared != TEXT_TYPE and declared not in NUMBER_TYPES:
            raise ShapeError(f"{table}: column {index} has the unknown type \"{declared}\"")
    ids = set()
    for position, row in enumerate(elements[2:], start=2):
        check_row(table, names, types, row, position)
        if row["key_0"] in ids:
            raise ShapeError(f"{table}: id {row['key_0']} appears twice")
        ids.add(row["key_0"])
    return len(names)


def ordered_object(obj, count, with_num):
    ordered = {"num": count} if with_num else {}
    for index in range(count):
        ordered[f"key_{index}"] = obj[f"key_{index}"]
    return ordered


def one_line(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(", ", ": "))


def render_document(document, tables):
    lines = ["{", '  "gameMaster": {']
    for table_number, table in enumerate(tables):
        elements = document["gameMaster"][table]
        count = check_table(table, elements)
        lines.append(f'    "{table}": [')
        rendered = [ordered_object(elements[0], count, True),
                    ordered_object(elements[1], count, True)]
        rendered += [ordered_object(row, count, False) for row in elements[2:]]
        for index, obj in enumerate(rendered):
            comma = "," if index + 1 < len(rendered) else ""
            lines.append(f"      {one_line(obj)}{comma}")
        lines.append("    ]" + ("," if table_number + 1 < len(tables) else ""))
    lines += ["  }", "}", ""]
    return "\n".join(lines)


def render_file(path):
    document = json.loads(path.read_text(encoding="utf-8"))
    game_master = document.get("gameMaster") if isinstance(document, dict) else None
    if not isinstance(game_master, dict):
        raise ShapeError("the root object has no \"gameMaster\" object")
    tables = DOCUMENT_TABLES[path.name]
    for table in tables:
        if table not in game_master:
            raise ShapeError(f"\"gameMaster\" has no table \"{table}\"")
    return render_document(document, tables)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="report only, change nothing")
    parser.add_argument("--assets", default=pathlib.Path(__file__).resolve().parents[2] / "assets",
                        type=pathlib.Path, help="the assets folder (default: the repository's)")
    args = parser.parse_args()
    failed = False
    for name in DOCUMENT_TABLES:
        path = args.assets / "json" / name
        try:
            text = render_file(path)
        except (OSError, ValueError, ShapeError) as error:
            print(f"{path}: {error}", file=sys.stderr)
            failed = True
            continue
        if path.read_text(encoding="utf-8") != text:
            if args.check:
                print(f"{path}: not in the canonical layout (run format_master.py)")
                failed = True
            else:
                path.write_text(text, encoding="utf-8")
                print(f"{path}: rewritten")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
