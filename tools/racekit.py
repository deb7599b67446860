"""Headless runs of build/kestrova for the balance and career tools: a
profile prepared before the run (the selected car and its upgrade levels),
a race with one of the drivers, and what its events file says."""
import json
import os
import sqlite3
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.path.join(ROOT, "build", "kestrova")
# Blind press patterns: (period, hold) in seconds.
PATTERNS = {"press1.5/4": (4.0, 1.5), "press0.8/3": (3.0, 0.8)}
DRIVERS = ["bot", "autopilot", "none"] + list(PATTERNS)
CAR_COUNT = 14
GEM_PAY = 10  # diamonds a gem adds (its line carries the running total)


def parse_range(text):
    values = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            values.extend(range(int(a), int(b) + 1))
        elif part:
            values.append(int(part))
    return values


def write_garage(profile, car=1, upgrades=0, cars=CAR_COUNT):
    """Writes a garage document into a new profile: car `car` (from 1)
    unlocked and selected with all three upgrade levels at `upgrades`. The
    store's table is the one the game creates, so the game opens it as its own."""
    records = [{"SpeedLevel": upgrades if i == car - 1 else 0, "HandlingLevel": upgrades if i == car - 1 else 0,
                "ArmorLevel": upgrades if i == car - 1 else 0, "Locked": i not in (0, car - 1)} for i in range(cars)]
    doc = json.dumps({"DefaultCarIdx": car - 1, "cars": records}, separators=(",", ":"))
    db = sqlite3.connect(os.path.join(profile, "profile.db"))
    with db:
        db.execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")
        db.execute("PRAGMA user_version=1")
        db.execute("INSERT OR REPLACE INTO kv VALUES ('CarsModelJson', 3, ?)", (doc,))
    db.close()


def pattern_script(period, hold, limit):
    lines, t = [], 0.0
    while t < limit:
        lines += [f"wait {period - hold:g}", "press", f"wait {hold:g}", "release"]
        t += period
    return "\n".join(lines) + "\n"


def driver_args(driver, folder, limit):
    """The options that make `driver` race; a blind driver's script goes into `folder`."""
    if driver == "bot":
        return ["--bot"]
    if driver == "autopilot":
        return ["--autopilot"]
    script = os.path.join(folder, "driver.txt")
    with open(script, "w") as f:
        f.write(f"wait {limit}\n" if driver == "none" else pattern_script(*PATTERNS[driver], limit))
    return ["--script", script]


def run(args, binary=BINARY):
    return subprocess.run([binary, "--headless"] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          check=False).returncode


def read_events(path):
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def read_race(events):
    """The outcome of a race, the counts its objectives are made of and its
    pay by source (before the floor, the chase doubling and an ad)."""
    out = {"won": False, "time": None, "diamonds": None, "stars": 0, "objectives": None, "starBonus": 0,
           "overtakes": 0, "streak": 0, "closePasses": 0, "pay": {"overtakes": 0, "streaks": 0, "closePasses": 0,
                                                                  "gems": 0}}
    streak = 0
    for e in events:
        kind = e.get("event")
        if kind == "overtake":
            # A streak lasts until a time-out or a break line ends it; an
            # overtake's pay above the first 5 is the streak's part.
            streak = streak + 1 if e["result"] == "Success" else 0
            if e["result"] == "Success":
                out["overtakes"] += 1
                out["pay"]["overtakes"] += min(e["value"], 5)
                out["pay"]["streaks"] += max(e["value"] - 5, 0)
            out["streak"] = max(out["streak"], streak)
        elif kind == "closePass":
            out["closePasses"] += 1
            out["pay"]["closePasses"] += e.get("pay", 0)
        elif kind == "gem":
            out["pay"]["gems"] += GEM_PAY
        elif kind in ("success", "failure"):
            out.update(won=kind == "success", time=e["t"], diamonds=e.get("diamonds"),
                       stars=e.get("stars", 0), objectives=e.get("objectives"), starBonus=e.get("starBonus", 0))
            break
    return out
