#!/usr/bin/env python3
# Plays the start of a fresh game in a real X window with real X input: starts vorpel in window
# mode on the display xvfb-run gives, finds its window with xdotool, clicks into it and checks
# what the window shows with xwd pictures and what the save holds. Run by 95-window.sh.
# Usage: window_play.py GAME DATA_DIR WORK_DIR WIDTHxHEIGHT
import os
import re
import sqlite3
import struct
import subprocess
import sys
import time

from PIL import Image, ImageChops

DESIGN_WIDTH = 960
# The planet's centre on the design screen (y up), where the tutorial's hand points.
PLANET = (490, 1040)
# A spot of empty sky, far from the planet and every button: a tap there only turns pop-up pages.
EMPTY_SKY = (150, 560)
# A pixel counts as changed when its grey level moves by more than this.
CHANGE_LEVEL = 24
STEP_SECONDS = 0.2
# The header's height on the design screen; the star count is in it.
HEADER_HEIGHT = 220
# Console lines that tell of a failure (the console shows the player's account and the problems).
PROBLEM = re.compile(r"error|cannot|fail|refused|sanitizer", re.IGNORECASE)
# The boot's fade into the next screen, with a margin.
FADE_SECONDS = 1.5


class Failure(Exception):
    pass


def run(command, timeout=10.0):
    result = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise Failure(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return result.stdout


class Picture:
    """One picture of the window, read from xwd's dump (ZPixmap, 32 bits a pixel)."""

    def __init__(self, image):
        self.image = image

    @staticmethod
    def from_xwd(data):
        if len(data) < 100:
            raise Failure("xwd gave no picture")
        fields = struct.unpack(">25I", data[:100])
        header_size, pixmap_format, depth, width, height = fields[0], fields[2], fields[3], fields[4], fields[5]
        byte_order, bits_per_pixel, bytes_per_line, colours = fields[7], fields[11], fields[12], fields[19]
        if pixmap_format != 2 or bits_per_pixel != 32 or depth != 24:
            raise Failure(f"xwd gave an unexpected picture format {pixmap_format}/{depth}/{bits_per_pixel}")
        pixels = data[header_size + colours * 12:]
        if len(pixels) < bytes_per_line * height:
            raise Failure("xwd's picture is cut short")
        raw_mode = "BGRX" if byte_order == 0 else "XRGB"
        image = Image.frombuffer("RGB", (width, height), pixels, "raw", raw_mode, bytes_per_line, 1)
        return Picture(image.copy())

    def save(self, path):
        self.image.save(path)

    def distinct_colours(self):
        colours = self.image.getcolors(maxcolors=1 << 16)
        return (1 << 16) if colours is None else len(colours)

    def commonest_share(self):
        colours = self.image.getcolors(maxcolors=1 << 24)
        return max(count for count, _ in colours) / (self.image.width * self.image.height)

    def changed_share(self, other, box=None, level=CHANGE_LEVEL):
        """The share of pixels (of the box, in window pixels, if given) that differ visibly."""
        mine, theirs = self.image, other.image
        if box is not None:
            mine, theirs = mine.crop(box), theirs.crop(box)
        difference = ImageChops.difference(mine, theirs).convert("L")
        changed = difference.point(lambda value: 255 if value > level else 0).histogram()[255]
        return changed / (mine.width * mine.height)


class GameWindow:
    """The game's process and its X window."""

    def __init__(self, game, data_dir, work_dir, screen, extra_arguments, seconds):
        self.work_dir = work_dir
        self.log_path = os.path.join(work_dir, "window.log")
        self.database = os.path.join(data_dir, "vorpel.db")
        environment = dict(os.environ)
        # The window must come from the display xvfb-run named; sound needs no device.
        environment.pop("SDL_VIDEODRIVER", None)
        environment["SDL_AUDIODRIVER"] = "dummy"
        self.log_file = open(self.log_path, "w")
        self.process = subprocess.Popen(
            [game, "--screen", screen, "--data-dir", data_dir, "--seconds", str(seconds)]
            + extra_arguments,
            stdout=self.log_file, stderr=subprocess.STDOUT, env=environment)
        self.window = None
        self.width = self.height = 0
        self.pictures = 0

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log_file.close()

    def log(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def wait_until(self, what, condition, seconds):
        deadline = time.monotonic() + seconds
        while True:
            if self.process.poll() is not None:
                raise Failure(f"vorpel ended (status {self.process.returncode}) while waiting for {what}")
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure(f"no {what} after {seconds:.0f} s")
            time.sleep(STEP_SECONDS)

    def find(self):
        """Waits for the game's window to be mapped and measures it."""
        def mapped_window():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                   capture_output=True, text=True, timeout=10)
            return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None
        self.window = self.wait_until("mapped window", mapped_window, 30)
        geometry = run(["xdotool", "getwindowgeometry", "--shell", self.window])
        sizes = dict(line.split("=", 1) for line in geometry.split())
        self.width, self.height = int(sizes["WIDTH"]), int(sizes["HEIGHT"])
        return self.window

    def picture(self, name=None):
        dump = subprocess.run(["xwd", "-silent", "-id", self.window], capture_output=True, timeout=10)
        if dump.returncode != 0:
            raise Failure(f"xwd failed: {dump.stderr.decode(errors='replace').strip()}")
        picture = Picture.from_xwd(dump.stdout)
        self.pictures += 1
        if name:
            picture.save(os.path.join(self.work_dir, f"{self.pictures:02d}-{name}.png"))
        return picture

    def to_window(self, design_point):
        """Window pixels of a design point: scaled by the window's width, y flipped."""
        scale = self.width / DESIGN_WIDTH
        return round(design_point[0] * scale), round(self.height - design_point[1] * scale)

    def click(self, design_point):
        x, y = self.to_window(design_point)
        run(["xdotool", "mousemove", "--window", self.window, str(x), str(y)])
        # A press and a release a few frames apart, as a finger's tap.
        run(["xdotool", "mousedown", "1"])
        time.sleep(0.1)
        run(["xdotool", "mouseup", "1"])

    def saved_player(self, column):
        """A column of the save's player row; None while the save or the row is not there."""
        if not os.path.exists(self.database):
            return None
        try:
            database = sqlite3.connect(f"file:{self.database}?mode=ro", uri=True, timeout=2)
            try:
                row = database.execute(f"select {column} from player where id = 1").fetchone()
            finally:
                database.close()
        except sqlite3.Error:
            return None
        return None if row is None or row[0] is None else float(row[0])

    def settled_picture(self, name, seconds=10):
        """A picture once two in a row barely differ (fades and pop-up animations are over)."""
        previous = [self.picture()]

        def settled():
            current = self.picture()
            still = current.changed_share(previous[0], level=8) < 0.02
            previous[0] = current
            return current if still else None
        picture = self.wait_until(f"settled picture ({name})", settled, seconds)
        picture.save(os.path.join(self.work_dir, f"{self.pictures:02d}-{name}.png"))
        return picture


def drawn(picture):
    """The picture when it shows something: many colours, none covering nearly all of it."""
    return picture if picture.distinct_colours() >= 32 and picture.commonest_share() < 0.9 else None


def check_drawn(picture, what):
    if not drawn(picture):
        raise Failure(f"the {what} looks blank: {picture.distinct_colours()} colours, "
                      f"the commonest covers {picture.commonest_share():.0%}")


def check_console(window):
    """The console shows the player's account and every problem; none may have come up."""
    problems = [line for line in window.log().splitlines() if PROBLEM.search(line)]
    if problems:
        raise Failure("the console shows problems: " + " | ".join(problems[:5]))


def wait_for_main_screen(window, work_dir):
    """The first drawn picture is the loading screen; the boot then fades into the next screen."""
    window.find()
    # The window is mapped before its first frame is drawn.
    loading = window.wait_until("drawn loading screen", lambda: drawn(window.picture()), 20)
    if "the boot is complete" in window.log():
        raise Failure("the boot was over before the loading screen was seen")
    loading.save(os.path.join(work_dir, "loading.png"))
    window.wait_until("hand-over after the boot",
                      lambda: "the boot is complete; handing over" in window.log(), 30)
    time.sleep(FADE_SECONDS)
    entry = window.settled_picture("entry")
    check_drawn(entry, "screen after the boot")
    if entry.changed_share(loading) < 0.3:
        raise Failure("the window still shows the loading screen after the boot")
    return entry


def play(game, data_dir, work_dir, screen):
    window = GameWindow(game, data_dir, work_dir, screen, ["--skip-tutorial"], 90)
    try:
        before = wait_for_main_screen(window, work_dir)
        window.click(PLANET)
        header = (0, 0, window.width, round(HEADER_HEIGHT * window.width / DESIGN_WIDTH))
        tapped = window.wait_until(
            "star count changed by the planet tap",
            lambda: (lambda after: after if after.changed_share(before, header) > 0.005 else None)(
                window.picture()), 5)
        tapped.save(os.path.join(work_dir, "tapped.png"))
        check_drawn(tapped, "main screen after the planet tap")
    finally:
        window.close()
    if window.process.returncode != 0:
        raise Failure(f"vorpel ended with status {window.process.returncode}")
    check_console(window)
    taps = window.saved_player("tap_total")
    if not taps:
        raise Failure("the save counts no planet tap")
    print(f"95-window: the window showed the main screen; the planet tap was counted ({taps:.0f})")


def main():
    game, data_dir, work_dir, screen = sys.argv[1:5]
    try:
        play(game, data_dir, work_dir, screen)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"95-window: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
