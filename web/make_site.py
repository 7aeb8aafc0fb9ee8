#!/usr/bin/python3
"""Puts the browser build's site together: the page and its script, the game module (.js and
.wasm), the master documents, the assets in two packs (the boot pack the loading screen needs, with
the font and the sounds, and the game pack with the screens' pictures, unpacked while the loading
screen shows), the web app manifest's icons, the service worker with the file list, and gzip and
brotli copies of what compresses. Prints what each file weighs. Run by scripts/web.sh.

Usage: web/make_site.py --module DIR --assets DIR --font FILE --out DIR
"""

import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

from PIL import Image

SHELL = pathlib.Path(__file__).resolve().parent / "shell"
# Where the game finds its content and its default font in the module's file system.
ASSETS_MOUNT = "/assets"
FONT_PATH = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"
# The assets the loading screen and the boot need; everything else waits in the game pack.
BOOT_FOLDERS = ("csb", "plist", "sound", "tmx", "material/loading", "material/common")
COMPRESSED_SUFFIXES = {".js", ".wasm", ".html", ".css", ".json", ".webmanifest", ".pack"}
# A copy that saves less than this share of the bytes is not worth a second file.
WORTHWHILE_SAVING = 0.1
# Written by this script, so a rebuild may clear the folder it wrote before.
STAMP = ".vorpel-site"


def is_boot_asset(relative):
    return any(relative == folder or relative.startswith(folder + "/") for folder in BOOT_FOLDERS)


def write_pack(out, name, entries):
    """entries: (path in the module's file system, file on disk); writes NAME.pack and NAME.json."""
    files = []
    offset = 0
    with open(out / f"{name}.pack", "wb") as pack:
        for target, source in entries:
            data = source.read_bytes()
            pack.write(data)
            files.append({"path": target, "start": offset, "end": offset + len(data)})
            offset += len(data)
    (out / f"{name}.json").write_text(json.dumps(files, separators=(",", ":")))


def make_packs(out, assets, font):
    boot, game = [], []
    for source in sorted(path for path in assets.rglob("*") if path.is_file()):
        relative = source.relative_to(assets).as_posix()
        if relative.startswith("json/"):
            continue
        (boot if is_boot_asset(relative) else game).append((f"{ASSETS_MOUNT}/{relative}", source))
    boot.append((FONT_PATH, font))
    write_pack(out, "boot", boot)
    write_pack(out, "game", game)


def make_icons(out, assets):
    """The planet of the loading screen on the game's night sky; a maskable one with room round it."""
    planet = Image.open(assets / "material/loading/planet.png").convert("RGBA")
    icons = out / "icons"
    icons.mkdir()
    for name, size, planet_share in (("icon-192.png", 192, 0.92), ("icon-512.png", 512, 0.92),
                                     ("icon-maskable-512.png", 512, 0.62)):
        sky = Image.new("RGBA", (size, size))
        top, bottom = (10, 14, 40), (56, 30, 92)
        for row in range(size):
            share = row / max(size - 1, 1)
            colour = tuple(round(a + (b - a) * share) for a, b in zip(top, bottom)) + (255,)
            sky.paste(colour, (0, row, size, row + 1))
        side = round(size * planet_share)
        scaled = planet.resize((side, side), Image.LANCZOS)
        sky.alpha_composite(scaled, ((size - side) // 2, (size - side) // 2))
        sky.convert("RGB").save(icons / name, optimize=True)
        if size == 192:
            # Browsers ask for it at the root for pages that name no icon (a document's own view).
            sky.convert("RGB").save(out / "favicon.ico", sizes=[(32, 32), (48, 48)])


def compress(out):
    brotli = shutil.which("brotli")
    for path in sorted(out.rglob("*")):
        if not path.is_file() or path.suffix not in COMPRESSED_SUFFIXES:
            continue
        data = path.read_bytes()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) > len(data) * (1 - WORTHWHILE_SAVING):
            continue
        path.with_name(path.name + ".gz").write_bytes(packed)
        if brotli:
            subprocess.run([brotli, "-q", "11", "-f", "-o", str(path) + ".br", str(path)],
                           check=True)


def write_worker(out):
    """sw.js with every file the game loads and a version that changes with any of them."""
    files = sorted(path.relative_to(out).as_posix() for path in out.rglob("*")
                   if path.is_file() and path.suffix not in {".gz", ".br"}
                   and path.name not in {STAMP, "sw.js"})
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update((out / name).read_bytes())
    listed = ["./"] + files
    worker = (SHELL / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(listed, indent=2))
    (out / "sw.js").write_text(worker)


def clear(out):
    if out.exists():
        if any(out.iterdir()) and not (out / STAMP).exists():
            sys.exit(f"make_site: {out} holds files this script did not write; choose another folder")
        shutil.rmtree(out)
    out.mkdir(parents=True)
    (out / STAMP).write_text("Written by web/make_site.py; cleared by the next build.\n")


def report(out):
    print(f"{'file':<28}{'bytes':>12}{'gzip':>12}")
    for path in sorted(out.rglob("*")):
        if not path.is_file() or path.suffix in {".gz", ".br"} or path.name == STAMP:
            continue
        packed = path.with_name(path.name + ".gz")
        packed_size = packed.stat().st_size if packed.exists() else path.stat().st_size
        print(f"{path.relative_to(out).as_posix():<28}{path.stat().st_size:>12}{packed_size:>12}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True, type=pathlib.Path,
                        help="folder holding vorpel-web.js and vorpel-web.wasm")
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--font", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()

    out = args.out.resolve()
    clear(out)
    for name in ("vorpel-web.js", "vorpel-web.wasm"):
        shutil.copy2(args.module / name, out / name)
    for name in ("index.html", "vorpel.js", "vorpel.css", "manifest.webmanifest"):
        shutil.copy2(SHELL / name, out / name)
    shutil.copytree(args.assets / "json", out / "json")
    make_packs(out, args.assets, args.font)
    make_icons(out, args.assets)
    write_worker(out)
    compress(out)
    report(out)


if __name__ == "__main__":
    main()
