#!/usr/bin/env python3
"""Writes the store pages of tools/content/store_pages.json into the bundled word document.

The game reads three web pages from the "word_message" table of assets/json/word.json: the store
page (row 3: the second piece of every share text, and the page the boot opens when the app must
be updated), the store review page (row 5) and the licence page (row 22). They are settings of the
release rather than texts to translate, so they are kept in one small file, store_pages.json, and
this script puts them into the document in its canonical layout. Fill in the app's real pages
there before a release, run the script, and raise the word document's version in master.json so
that players who stored the old one download the new one.

    tools/content/apply_store_pages.py            write the pages into assets/json/word.json
    tools/content/apply_store_pages.py --check    only report; exit 1 if the document differs
"""

import argparse
import json
import pathlib
import sys
from urllib.parse import urlsplit

import format_master

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]
# The word_message row of each page (the row id is the game's word number + 1).
PAGE_ROWS = {"store_page": 3, "review_page": 5, "licence_page": 22}


def read_pages(path):
    pages = json.loads(path.read_text(encoding="utf-8"))
    for name in PAGE_ROWS:
        url = pages.get(name)
        parts = urlsplit(url) if isinstance(url, str) else None
        if parts is None or parts.scheme not in ("http", "https") or not parts.netloc:
            raise ValueError(f"{path}: \"{name}\" must be an http or https URL, not {url!r}")
    return pages


def apply_pages(document, pages):
    """Sets each page's row; returns the names of the pages that changed."""
    rows = {row.get("key_0"): row for row in document["gameMaster"]["word_message"][2:]}
    changed = []
    for name, row_id in PAGE_ROWS.items():
        row = rows.get(row_id)
        if row is None:
            raise ValueError(f"word_message has no row {row_id} for the {name}")
        if row["key_1"] != pages[name]:
            row["key_1"] = pages[name]
            changed.append(name)
    return changed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="report only, change nothing")
    parser.add_argument("--pages", type=pathlib.Path,
                        default=REPOSITORY / "tools" / "content" / "store_pages.json")
    parser.add_argument("--assets", type=pathlib.Path, default=REPOSITORY / "assets")
    args = parser.parse_args()
    word_path = args.assets / "json" / "word.json"
    try:
        pages = read_pages(args.pages)
        document = json.loads(word_path.read_text(encoding="utf-8"))
        changed = apply_pages(document, pages)
    except (OSError, ValueError, KeyError) as error:
        print(f"apply_store_pages: {error}", file=sys.stderr)
        return 1
    if not changed:
        print(f"{word_path}: the pages of {args.pages.name} are in place")
        return 0
    if args.check:
        print(f"{word_path}: differs from {args.pages.name} in {', '.join(changed)} "
              "(run tools/content/apply_store_pages.py)")
        return 1
    word_path.write_text(format_master.render_document(
        document, format_master.DOCUMENT_TABLES["word.json"]), encoding="utf-8")
    print(f"{word_path}: wrote {', '.join(changed)}; raise the word version in master.json")
    return 0


if __name__ == "__main__":
    sys.exit(main())
