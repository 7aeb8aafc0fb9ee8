#!/usr/bin/env python3
# Plays the tutorial's first steps in a real X window with real X input: starts vorpel in window
# mode on a fresh data directory on the display xvfb-run gives, finds its window with xdotool,
# clicks through the first message's pages and then the planet under the pointing hand, and
# checks every step in pictures of the X window (xwd) and in the save. Run by 95-window.sh, with
# the problem-line patterns of lib.sh in its environment.
# Usage: window_play.py GAME DATA_DIR WORK_DIR WIDTHxHEIGHT
import os
import re
import sqlite3
import struct
import subprocess
import sys
import time

from PIL import Image, ImageChops

# Places on the design screen (960 units wide, y up).
DESIGN_WIDTH = 960
# The planet's centre, where the tutorial's hand points.
PLANET = (490, 1040)
# Inside the message window's panel, below its text: a tap there while the window is open only
# turns its page (the window takes every tap first).
PANEL_SPOT = (480, 700)
# The message window's panel and its text, as (left, bottom, right, top).
PANEL_BOX = (60, 650, 900, 900)
TEXT_BOX = (100, 700, 900, 960)
# The header's star count.
STAR_COUNT_BOX = (330, 1630, 630, 1700)

# The panel is navy: a pixel counts as panel within these channel ranges. The sky behind it is
# a darker purple and the planet grey, so the share of such pixels tells whether it is open.
PANEL_RED, PANEL_GREEN, PANEL_BLUE = range(0, 60), range(30, 61), range(90, 131)
PANEL_OPEN_SHARE = 0.3
PANEL_GONE_SHARE = 0.1

# A pixel counts as changed when its grey level moves by more than this; a picture is settled
# when the next one changes less than SETTLED_SHARE of it (the pointing hand keeps moving).
CHANGE_LEVEL = 24
SETTLED_LEVEL = 8
SETTLED_SHARE = 0.03
STEP_SECONDS = 0.2
# The message window's opening, page-turn and closing animations take less than this.
ANIMATION_SECONDS = 1.0
# A message longer than this many pages means the clicks do not close it.
MAX_PAGES = 12

# The lines that tell of a problem and the ordinary detail lines among them, as every smoke check
# reads them: lib.sh beside this script exports the two patterns.
PROBLEM = re.compile(os.environ["SMOKE_PROBLEM_LINES"], re.IGNORECASE)
ORDINARY = re.compile(os.environ["SMOKE_ORDINARY_LINES"])


class Failure(Exception):
    pass


def run(command, timeout=10.0):
    result = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise Failure(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return result.stdout


class Picture:
    """One picture of the window, decoded from xwd's dump (ZPixmap, 24 bits deep in 32)."""

    def __init__(self, image):
        self.image = image

    @staticmethod
    def from_xwd(dump):
        if len(dump) < 100:
            raise Failure("xwd gave no picture")
        header = struct.unpack(">25I", dump[:100])
        header_size, pixmap_format, depth, width, height = header[0], *header[2:6]
        byte_order, bits_per_pixel, bytes_per_line, colours = header[7], *header[11:13], header[19]
        if (pixmap_format, depth, bits_per_pixel) != (2, 24, 32):
            raise Failure(f"xwd gave an unexpected picture: format {pixmap_format}, depth {depth}, "
                          f"{bits_per_pixel} bits a pixel")
        pixels = dump[header_size + colours * 12:]
        if len(pixels) < bytes_per_line * height:
            raise Failure("xwd's picture is cut short")
        raw_mode = "BGRX" if byte_order == 0 else "XRGB"
        return Picture(Image.frombuffer("RGB", (width, height), pixels, "raw", raw_mode,
                                        bytes_per_line, 1).copy())

    def is_drawn(self):
        """Many colours, none covering nearly all of the picture: not a blank window."""
        colours = self.image.getcolors(maxcolors=self.image.width * self.image.height)
        commonest = max(count for count, _ in colours)
        return len(colours) >= 32 and commonest < 0.9 * self.image.width * self.image.height

    def changed_share(self, other, box=None, level=CHANGE_LEVEL):
        """The share of pixels (of the box, in window pixels, if given) that differ visibly."""
        mine, theirs = self.image, other.image
        if box is not None:
            mine, theirs = mine.crop(box), theirs.crop(box)
        difference = ImageChops.difference(mine, theirs).convert("L")
        changed = difference.point(lambda value: 255 if value > level else 0).histogram()[255]
        return changed / (mine.width * mine.height)

    def panel_share(self, box):
        panel = self.image.crop(box)
        colours = panel.getcolors(panel.width * panel.height)
        navy = sum(count for count, (red, green, blue) in colours
                   if red in PANEL_RED and green in PANEL_GREEN and blue in PANEL_BLUE)
        return navy / (panel.width * panel.height)


class GameWindow:
    """The game's process, its X window and its save."""

    def __init__(self, game, data_dir, work_dir, screen, seconds):
        self.work_dir = work_dir
        self.log_path = os.path.join(work_dir, "window.log")
        self.database = os.path.join(data_dir, "vorpel.db")
        environment = dict(os.environ)
        # The window must come from the display xvfb-run named; sound needs no device.
        environment.pop("SDL_VIDEODRIVER", None)
        environment["SDL_AUDIODRIVER"] = "dummy"
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(
                [game, "--verbose", "--screen", screen, "--data-dir", data_dir,
                 "--seconds", str(seconds)],
                stdout=log, stderr=subprocess.STDOUT, env=environment)
        self.window = None
        self.width = self.height = 0
        self.pictures = 0

    def stop(self):
        """Asks the game to end as Ctrl-C does (it saves on the way out); its exit status."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
                raise Failure("vorpel did not end within 20 s of being asked to")
        return self.process.returncode

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def wait_until(self, what, condition, seconds):
        """The first true value of condition(), polled until `seconds` have passed."""
        deadline = time.monotonic() + seconds
        while True:
            if self.process.poll() is not None:
                raise Failure(f"vorpel ended (status {self.process.returncode}) while waiting "
                              f"for {what}")
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure(f"no {what} within {seconds:.0f} s")
            time.sleep(STEP_SECONDS)

    def wait_for_log(self, line, seconds):
        self.wait_until(f'"{line}" in the log', lambda: line in self.log(), seconds)

    def find(self):
        """Waits for the game's window to be mapped and measures it."""
        def mapped_window():
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                capture_output=True, text=True, timeout=10)
            windows = found.stdout.split() if found.returncode == 0 else []
            return windows[0] if windows else None
        self.window = self.wait_until("mapped window", mapped_window, 30)
        geometry = run(["xdotool", "getwindowgeometry", "--shell", self.window])
        sizes = dict(line.split("=", 1) for line in geometry.split())
        self.width, self.height = int(sizes["WIDTH"]), int(sizes["HEIGHT"])

    def picture(self, name=None):
        dump = subprocess.run(["xwd", "-silent", "-id", self.window], capture_output=True,
                              timeout=10)
        if dump.returncode != 0:
            raise Failure(f"xwd failed: {dump.stderr.decode(errors='replace').strip()}")
        picture = Picture.from_xwd(dump.stdout)
        self.pictures += 1
        if name:
            self.keep(picture, name)
        return picture

    def drawn_picture(self):
        """A picture of the window if it shows something, else None."""
        picture = self.picture()
        return picture if picture.is_drawn() else None

    def keep(self, picture, name):
        """Saves a picture into the work directory, for a look when the check fails."""
        picture.image.save(os.path.join(self.work_dir, f"{self.pictures:02d}-{name}.png"))

    def settled_picture(self, name, seconds=10):
        """The picture once two in a row barely differ: fades and animations are over."""
        previous = [self.picture()]

        def settled():
            current = self.picture()
            still = current.changed_share(previous[0], level=SETTLED_LEVEL) < SETTLED_SHARE
            previous[0] = current
            return current if still else None
        picture = self.wait_until(f"settled picture ({name})", settled, seconds)
        self.keep(picture, name)
        return picture

    def box(self, design_box):
        """Window pixels (left, top, right, bottom) of a design box (left, bottom, right, top)."""
        left, bottom = self.to_window(design_box[:2])
        right, top = self.to_window(design_box[2:])
        return left, top, right, bottom

    def to_window(self, design_point):
        """Window pixels of a design point: scaled by the window's width, y flipped."""
        scale = self.width / DESIGN_WIDTH
        return round(design_point[0] * scale), round(self.height - design_point[1] * scale)

    def click(self, design_point):
        """A real pointer click: the pointer moves there, presses and releases a moment later."""
        x, y = self.to_window(design_point)
        run(["xdotool", "mousemove", "--window", self.window, str(x), str(y)])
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


def check_drawn(picture, what):
    if not picture.is_drawn():
        raise Failure(f"the {what} looks blank")


def wait_for_message(window, name):
    """Waits for the message window to be open and still (its opening animation is over)."""
    panel = window.box(PANEL_BOX)
    window.wait_until(f"message window ({name})",
                      lambda: window.picture().panel_share(panel) > PANEL_OPEN_SHARE, 15)
    time.sleep(ANIMATION_SECONDS)
    picture = window.settled_picture(name)
    check_drawn(picture, f"message window ({name})")
    return picture


def turn_pages_until_closed(window, first_page):
    """Clicks the open message window until it closes; the number of pages it had. Every click
    must change the window: the next page's text, or the window closing. A loaded machine draws
    fewer frames and the game's clock runs slower, so a click's animation may outlast
    ANIMATION_SECONDS: a window that is not whole after a click is closing, which the log
    confirms once its animation is over."""
    panel, text = window.box(PANEL_BOX), window.box(TEXT_BOX)
    open_share = first_page.panel_share(panel)
    page = first_page
    for pages in range(1, MAX_PAGES + 1):
        window.click(PANEL_SPOT)
        time.sleep(ANIMATION_SECONDS)
        after = window.settled_picture(f"click-{pages}")
        if after.panel_share(panel) < 0.8 * open_share:
            window.wait_for_log("TutorialMainScene: the pop-up of phase 1 is closed", 10)
            return pages
        if after.changed_share(page, text) < 0.02:
            raise Failure(f"click {pages} on the open message window changed nothing")
        page = after
    raise Failure(f"the message window was still open after {MAX_PAGES} clicks")


def play(game, data_dir, work_dir, screen):
    window = GameWindow(game, data_dir, work_dir, screen, seconds=90)
    try:
        window.find()
        # The window is mapped before its first frame is drawn.
        loading = window.wait_until("drawn loading screen", window.drawn_picture, 20)
        if "the boot is complete" in window.log():
            raise Failure("the boot was over before the loading screen was seen")
        window.keep(loading, "loading")
        window.wait_for_log("handing over to the tutorial main screen", 30)
        window.wait_for_log("TutorialMainScene: the tutorial starts at phase 1", 10)

        first_page = wait_for_message(window, "phase-1")
        if first_page.changed_share(loading) < 0.3:
            raise Failure("the window still looks like the loading screen after the boot")
        pages = turn_pages_until_closed(window, first_page)
        closed = window.settled_picture("hand")
        if closed.panel_share(window.box(PANEL_BOX)) > PANEL_GONE_SHARE:
            raise Failure("the message window is closed but still seen in the window")
        check_drawn(closed, "tutorial screen under the pointing hand")
        if window.saved_player("tutorialPhase") != 1:
            raise Failure("the clicks on the message window moved the tutorial on")

        window.click(PLANET)
        window.wait_until("phase 2 in the save after the planet click",
                          lambda: (window.saved_player("tutorialPhase") or 0) >= 2, 10)
        star_count = window.box(STAR_COUNT_BOX)
        window.wait_until(
            "star count changed by the planet click",
            lambda: window.picture("tapped").changed_share(closed, star_count) > 0.02, 5)
        second = wait_for_message(window, "phase-2")
        if second.changed_share(closed) < 0.05:
            raise Failure("phase 2's message window did not change the picture")
    finally:
        status = window.stop()
    if status != 0:
        raise Failure(f"vorpel ended with status {status}")
    problems = [line for line in window.log().splitlines()
                if PROBLEM.search(line) and not ORDINARY.search(line)]
    if problems:
        raise Failure("the log shows problems: " + " | ".join(problems[:5]))
    phase, taps = window.saved_player("tutorialPhase"), window.saved_player("tap_total")
    if (phase or 0) < 2 or (taps or 0) < 1:
        raise Failure(f"the save at the end holds phase {phase} and {taps} taps")
    print(f"95-window: in the window the first message's {pages} page(s) were clicked through, "
          f"the planet click started phase 2 (saved phase {phase:.0f}, {taps:.0f} tap(s))")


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
