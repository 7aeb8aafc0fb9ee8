#!/usr/bin/env python3
"""Draws the pacing of a vorpel-sim run from its CSV files.

    vorpel-sim --days 30 --csv run.csv --events-csv events.csv
    /usr/bin/python3 tools/content/plot_pacing.py run.csv events.csv pacing.png

Four panels over the run's days: the star total and the income (stars a second while playing),
both on a log scale; the planet grade; the residents met so far; the newcomers and guests of
each day. Grade-ups are marked across every panel, arrivals and departures on the residents'.
Needs python3-matplotlib (Debian's package; a designer's tool, not part of the game build);
exits with status 3 when it is missing, so vorpel-sim --plot can say so.
"""
import argparse
import csv
import sys

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    print("plot_pacing: matplotlib is missing; install Debian's python3-matplotlib",
          file=sys.stderr)
    sys.exit(3)


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as file:
        return list(csv.DictReader(file))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("hourly", help="the CSV of --csv")
    parser.add_argument("events", help="the CSV of --events-csv")
    parser.add_argument("output", help="the PNG to write")
    parser.add_argument("--title", default="vorpel-sim run", help="the figure's title")
    args = parser.parse_args()
    try:
        hours = read_rows(args.hourly)
        events = read_rows(args.events)
    except (OSError, csv.Error) as error:
        sys.exit(f"plot_pacing: {error}")
    if not hours:
        sys.exit(f"plot_pacing: {args.hourly} holds no rows")
    try:
        day = [float(row["hour"]) / 24.0 for row in hours]
        total = [int(row["star_total"]) for row in hours]
        income = [int(row["stars_per_second"]) for row in hours]
        grade = [int(row["grade"]) for row in hours]
        met = [int(row["met"]) for row in hours]
        marks = [(float(row["hour"]) / 24.0, row["event"], row["detail"]) for row in events]
    except (KeyError, ValueError) as error:
        sys.exit(f"plot_pacing: unexpected CSV contents ({error})")

    days = max(1, int(-(-day[-1] // 1)))
    newcomers = [0] * days
    guests = [0] * days
    for when, kind, _ in marks:
        index = min(days - 1, int(when))
        if kind == "newcomer":
            newcomers[index] += 1
        elif kind == "guest":
            guests[index] += 1

    figure, (stars, grades, residents, daily) = plt.subplots(
        4, 1, sharex=True, figsize=(11, 10), height_ratios=[3, 1.3, 1.6, 1.6])
    figure.suptitle(args.title)

    stars.plot(day, [t if t > 0 else None for t in total], label="star total")
    playing = [(d, i) for d, i in zip(day, income) if i > 0]
    stars.plot([d for d, _ in playing], [i for _, i in playing], ".", markersize=3,
               label="income while playing (stars/s)")
    stars.set_yscale("log")
    stars.set_ylabel("stars")
    stars.legend(loc="upper left")

    grades.step(day, grade, where="post", color="tab:purple")
    grades.set_ylabel("grade")
    grades.set_yticks(range(1, max(grade) + 1))

    residents.step(day, met, where="post", color="tab:green", label="residents met")
    for when, kind, _ in marks:
        if kind in ("newcomer", "return", "guest"):
            residents.plot(when, 0, "^", color="tab:green" if kind != "guest" else "tab:orange",
                           markersize=4)
        elif kind == "departure":
            residents.plot(when, 0, "v", color="tab:red", markersize=4)
    residents.set_ylabel("met")
    residents.legend(loc="lower right")

    centres = [d + 0.5 for d in range(days)]
    daily.bar(centres, newcomers, width=0.8, label="newcomers")
    daily.bar(centres, guests, width=0.8, bottom=newcomers, label="guests")
    daily.set_ylabel("per day")
    daily.set_xlabel("day")
    daily.legend(loc="upper right")

    for when, kind, detail in marks:
        if kind == "grade":
            for panel in (stars, grades, residents, daily):
                panel.axvline(when, color="grey", linewidth=0.6, linestyle=":")
            grades.annotate(detail.split()[-1], (when, 1), fontsize=7, color="grey")
    for panel in (stars, grades, residents, daily):
        panel.grid(axis="y", alpha=0.3)
    figure.tight_layout()
    try:
        figure.savefig(args.output, dpi=90)
    except OSError as error:
        sys.exit(f"plot_pacing: {error}")


if __name__ == "__main__":
    main()
