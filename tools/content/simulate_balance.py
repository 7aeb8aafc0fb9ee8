#!/usr/bin/env python3
"""Plays the bundled master data with a simple model of a player and prints when each planet
grade is reached, so that a change to prices or production can be judged before shipping.

It reads assets/json/setting.json exactly as the game's column numbers do and models:
one long first session (the tutorial and a little more), then a few short sessions a day; taps
at a steady pace while playing; residents moving in when their grade and star total allow (with
their chance per tap), falling asleep and being woken for the wake-up bonus; the UFO fever when
the channel is open at the start of a session; production while away, with residents falling
asleep one by one on the background schedule and the away-time efficiency applied. Stars are
spent greedily on the level-up or badge that adds the most production per star, except that the
next grade is saved for once its progress bar is full. Guests, time windows and installed-app
conditions are ignored; the result is a rough guide, not a promise.

    tools/content/simulate_balance.py [--days 7] [--assets DIR]
"""

import argparse
import json
import pathlib
import random

# Column numbers the game reads (see docs/content.md).
P_TAP, P_WAKE, P_SLEEP_RANDOM, P_SLEEP_FIXED = 1, 2, 5, 6
P_BG_OFFSET, P_BG_WINDOW, P_BG_GAP, P_UNLOCK, P_PRICE = 7, 8, 9, 20, 21
C_KIND, C_BASE, C_RATE, C_LV_PRICE, C_LV_GROWTH = 1, 3, 4, 8, 9
C_CHANCE, C_NEED_STAR, C_NEED_GRADE, C_STAY = 18, 19, 20, 29
C_BADGES = [(33, 34, 35), (36, 37, 38), (39, 40, 41), (42, 43, 44)]
S_FEVER_SEC, S_UFO_INTERVAL, S_FEVER_TAP, S_FEVER_AUTO, S_AWAY = 1, 2, 3, 4, 5


def load_tables(assets):
    document = json.loads((assets / "json" / "setting.json").read_text(encoding="utf-8"))
    tables = {}
    for name, elements in document["gameMaster"].items():
        count = elements[0]["num"]
        rows = [[row[f"key_{i}"] for i in range(count)] for row in elements[2:]]
        tables[name] = {row[0]: row for row in rows}
    return tables


class Player:
    def __init__(self, tables, seed):
        self.planets = tables["planet"]
        self.charas = tables["chara"]
        self.settings = tables["settings"][1]
        self.random = random.Random(seed)
        self.stars = 0.0
        self.total = 0.0
        self.grade = 1
        self.levels = {}
        self.badges = {}
        self.clock = 0.0
        self.reached = {1: 0.0}
        self.next_ufo = 0.0
        self.taps_toward_arrival = 0.0

    # Production, as the game computes it.
    def chara_production(self, chara_id):
        row = self.charas[chara_id]
        base = float(row[C_BASE])
        if base == 0:
            return 0.0
        production = base * self.levels[chara_id]
        owned = self.badges[chara_id]
        if owned:
            factor = float(row[C_BADGES[max(owned) - 1][2]])
            if factor > 0:
                production *= factor
        return production

    def production(self):
        total = sum(self.chara_production(i) for i in self.levels)
        bonus = sum(int(self.charas[i][C_RATE]) for i in self.levels
                    if self.chara_production(i) == 0)
        return total * (bonus + 100) / 100 if bonus > 0 else total

    def earn(self, amount):
        self.stars += amount
        self.total += amount

    # Spending.
    def offers(self):
        for chara_id, level in self.levels.items():
            row = self.charas[chara_id]
            if row[C_KIND] != "N":
                continue
            base_price = int(row[C_LV_PRICE])
            price = int(base_price * float(row[C_LV_GROWTH]) ** level)
            yield price, ("level", chara_id)
            owned = self.badges[chara_id]
            for number, (need, rate, _factor) in enumerate(C_BADGES, start=1):
                if int(row[need]) == -1 or number in owned:
                    continue
                if level >= int(row[need]) and (number == 1 or number - 1 in owned):
                    yield int(base_price * float(row[rate])), ("badge", chara_id, number)
                break

    def gain(self, offer):
        before = self.production()
        kind, chara_id = offer[0], offer[1]
        if kind == "level":
            self.levels[chara_id] += 1
        else:
            self.badges[chara_id].append(offer[2])
        after = self.production()
        if kind == "level":
            self.levels[chara_id] -= 1
        else:
            self.badges[chara_id].pop()
        return after - before

    def spend(self):
        next_row = self.planets.get(self.grade + 1)
        if next_row and self.total >= next_row[P_UNLOCK]:
            if self.stars >= next_row[P_PRICE]:
                self.stars -= next_row[P_PRICE]
                self.grade += 1
                self.reached[self.grade] = self.clock
            return
        while True:
            affordable = [(price, offer) for price, offer in self.offers() if price <= self.stars]
            if not affordable:
                return
            price, offer = max(affordable, key=lambda item: self.gain(item[1]) / max(item[0], 1))
            self.stars -= price
            if offer[0] == "level":
                self.levels[offer[1]] += 1
            else:
                self.badges[offer[1]].append(offer[2])

    # Moving in: every plain tap rolls the chance of the first candidate that qualifies.
    def candidate(self):
        for chara_id, row in self.charas.items():
            if chara_id in self.levels or row[C_KIND] not in ("N", "T"):
                continue
            if self.grade >= int(row[C_NEED_GRADE]) and self.total >= int(row[C_NEED_STAR]):
                return chara_id
        return None

    def tap(self, taps, tap_factor):
        planet = self.planets[self.grade]
        self.earn(taps * int(planet[P_TAP]) * tap_factor)
        chara_id = self.candidate()
        if chara_id is None:
            return
        self.taps_toward_arrival += taps * (int(self.charas[chara_id][C_CHANCE]) + 1) / 100
        if self.taps_toward_arrival >= 1:
            self.taps_toward_arrival = 0
            self.levels[chara_id] = 1
            self.badges[chara_id] = []

    def play(self, seconds, taps_per_second):
        planet = self.planets[self.grade]
        sleep_every = int(planet[P_SLEEP_FIXED]) + int(planet[P_SLEEP_RANDOM]) / 2
        fever_left = 0.0
        if self.clock >= self.next_ufo and self.levels:
            fever_left = float(self.settings[S_FEVER_SEC])
            self.next_ufo = self.clock + float(self.settings[S_UFO_INTERVAL])
        for second in range(int(seconds)):
            in_fever = fever_left > 0
            fever_left -= 1
            tap_factor = float(self.settings[S_FEVER_TAP]) if in_fever else 1.0
            auto_factor = float(self.settings[S_FEVER_AUTO]) if in_fever else 1.0
            self.tap(taps_per_second, tap_factor)
            self.earn(self.production() * auto_factor)
            if self.levels and second % int(sleep_every) == int(sleep_every) - 1:
                self.earn(int(self.planets[self.grade][P_WAKE]))
            self.clock += 1
            self.spend()

    def away(self, seconds):
        planet = self.planets[self.grade]
        offset, window, gap = (int(planet[c]) for c in (P_BG_OFFSET, P_BG_WINDOW, P_BG_GAP))
        sleepers = list(self.levels)
        self.random.shuffle(sleepers)
        low, high = offset, offset + window
        stop_after = {}
        for chara_id in sleepers:
            drawn = self.random.uniform(0, high - low)
            stop_after[chara_id] = low + drawn
            low, high = max(low + drawn + gap, high), high + window
        raw = sum(self.chara_production(i) * min(stop_after[i], seconds) for i in sleepers)
        bonus = sum(int(self.charas[i][C_RATE]) for i in sleepers
                    if self.chara_production(i) == 0
                    and stop_after[i] >= min(stop_after.values(), default=0))
        raw *= (bonus + 100) / 100 if bonus else 1
        self.earn(int(raw * float(self.settings[S_AWAY]) / 100))
        self.clock += seconds
        self.spend()


def run(tables, days, seed):
    player = Player(tables, seed)
    day = 24 * 3600
    first_session = 25 * 60
    player.play(first_session, 3)
    sessions = [8 * 3600, 12.5 * 3600, 18 * 3600, 22 * 3600]
    start_of_day = 19 * 3600
    for day_number in range(days):
        for session_start in sessions:
            at = day_number * day + session_start + start_of_day
            if at <= player.clock:
                continue
            player.away(at - player.clock)
            player.play(4 * 60, 2)
    return player


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--days", type=int, default=7)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--assets", default=pathlib.Path(__file__).resolve().parents[2] / "assets",
                        type=pathlib.Path)
    args = parser.parse_args()
    player = run(load_tables(args.assets), args.days, args.seed)
    print("first session: 25 min at 3 taps/s; then four 4-minute sessions a day at 2 taps/s")
    for grade, at in sorted(player.reached.items()):
        print(f"grade {grade:2d} reached after {at / 3600:7.2f} h (day {int(at // 86400) + 1})")
    print(f"after {args.days} days: {len(player.levels)} residents, "
          f"{player.production():,.0f} stars/s, star total {player.total:,.0f}")


if __name__ == "__main__":
    main()
