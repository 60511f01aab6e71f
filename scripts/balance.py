#!/usr/bin/env python3
"""The balance report: the bot plays a range of levels and seeds headless (or players' stored
analytics are read), and one self-contained HTML page draws what a designer tunes by: win rate,
match length, coins against the shop's price, what the player meets, ads per ten minutes, and
the matches that stalled or ran long. The raw table goes beside it as JSON lines and CSV.

Run it through scripts/balance.sh, which installs matplotlib and builds the game first."""

import argparse
import base64
import concurrent.futures
import csv
import html
import io
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CASUAL_MIN, CASUAL_MAX = 30, 90  # seconds a casual level should take
LONG_MATCH = 240  # seconds past which a match counts as running long
MATCH_TIMEOUT = 300  # wall seconds one bot process gets before it counts as stalled
MET_KINDS = ["animal_boss", "small_animal", "rainbow_boss", "doll_stage", "ads_point", "trap", "booster"]
AD_KINDS = ["interstitial", "rewarded", "app_open"]


def parse_range(text):
    """'1-20', '3' or '1,4,7-9' as a sorted list of whole numbers."""
    values = set()
    for part in text.split(","):
        part = part.strip()
        if not part:
            continue
        m = re.fullmatch(r"(\d+)(?:-(\d+))?", part)
        if not m:
            raise argparse.ArgumentTypeError(f"not a number or range: {part!r} (use 1-20 or 1,3,5)")
        lo = int(m.group(1))
        hi = int(m.group(2) or lo)
        if hi < lo or lo < 1:
            raise argparse.ArgumentTypeError(f"empty range: {part!r}")
        values.update(range(lo, hi + 1))
    if not values:
        raise argparse.ArgumentTypeError("empty range")
    return sorted(values)


def shop_price():
    """The price of one skin in the shop, read from the shop's own source."""
    try:
        with open(os.path.join(ROOT, "src/screens/PanelShop.h"), encoding="utf-8") as f:
            m = re.search(r"kUnlockPrice\s*=\s*(\d+)", f.read())
            if m:
                return int(m.group(1))
    except OSError:
        pass
    return 5000


# --- Playing -------------------------------------------------------------------------------

def asset_dir_with(tuning, work):
    """A copy of data/ with `tuning` as its tuning.json, or data/ itself."""
    data = os.path.join(ROOT, "data")
    if not tuning:
        return data
    with open(tuning, encoding="utf-8") as f:
        json.load(f)  # a broken file is named now, not as 100 failed matches
    folder = tempfile.mkdtemp(prefix="assets-", dir=work)
    for name in os.listdir(data):
        src = os.path.join(data, name)
        if os.path.isfile(src):
            shutil.copyfile(src, os.path.join(folder, name))
    shutil.copyfile(tuning, os.path.join(folder, "tuning.json"))
    return folder


def game_seed(sample, level):
    """The seed of one sample of a level. A fixed seed draws the same generated course for every
    level of one kind, so each level's samples get seeds of their own."""
    return sample * 1000 + level


def run_game(game, assets, work, args):
    """The game headless in a fresh data folder; (stdout lines, failure or "")."""
    home = tempfile.mkdtemp(prefix="run-", dir=work)
    cmd = [game, "--headless", "--autoplay", "--data-dir", os.path.join(home, "data"),
           "--config-dir", os.path.join(home, "config"), "--asset-dir", assets] + args
    try:
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=MATCH_TIMEOUT, check=False)
    except subprocess.TimeoutExpired:
        return [], "timeout"
    finally:
        shutil.rmtree(home, ignore_errors=True)
    lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    failed = ""
    if out.returncode != 0 or not lines:
        tail = (out.stderr.strip().splitlines() or ["no output"])[-1]
        failed = f"exit {out.returncode}: {tail}"
    return lines, failed


def play_one(game, assets, level, sample, work):
    """One match at `level`; its record as a dict."""
    seed = game_seed(sample, level)
    lines, failed = run_game(game, assets, work, ["--levels", "1", "--level", str(level), "--seed", str(seed)])
    if failed:
        return [{"level": level, "sample": sample, "seed": seed, "winner": -1, "time": None, "stalled": failed}]
    row = lines[0]
    row.update(sample=sample, seed=seed, stalled="no winner" if row.get("winner", -1) < 0 else "")
    return [row]


def play_session(game, assets, sample, matches, work):
    """A player's first launch: from the loading screen, `matches` matches in a row. Ads are
    paced over a launch (the app-open ad at the start, interstitials by time), so their rate is
    measured here rather than over matches started each on their own."""
    lines, failed = run_game(game, assets, work, ["--levels", str(matches), "--seed", str(sample)])
    for row in lines:
        row.update(sample=sample, seed=sample, session=True, stalled="no winner" if row.get("winner", -1) < 0 else "")
    return lines or [{"level": 1, "sample": sample, "seed": sample, "session": True, "winner": -1, "time": None,
                      "stalled": failed}]


class Progress:
    """A one-line progress bar on the terminal: matches done and the time left."""

    def __init__(self, total, stream=sys.stderr):
        self.total, self.done, self.start, self.stream = total, 0, time.monotonic(), stream
        self.tty = stream.isatty()

    def step(self, count=1):
        self.done += count
        spent = time.monotonic() - self.start
        left = spent / self.done * (self.total - self.done)
        width = 30
        filled = int(width * self.done / self.total)
        text = (f"[{'#' * filled}{'.' * (width - filled)}] {self.done}/{self.total} matches, "
                f"{int(left) // 60}:{int(left) % 60:02d} left")
        if self.tty:
            self.stream.write("\r" + text)
            if self.done == self.total:
                self.stream.write("\n")
        elif self.done == self.total or self.done % max(1, self.total // 10) == 0:
            self.stream.write(text + "\n")
        self.stream.flush()


SESSION_MATCHES = 10  # matches a player plays in one launch, for the ad rate


def play_all(game, tunings, levels, samples, jobs, work, session_matches=SESSION_MATCHES):
    """Every (tuning, level, sample) match, and one launch of `session_matches` matches per
    (tuning, sample); rows carry their tuning's label."""
    tasks = []
    for label, path in tunings:
        assets = asset_dir_with(path, work)
        if session_matches > 0:
            tasks += [(label, play_session, (game, assets, sample, session_matches, work), session_matches)
                      for sample in samples]
        tasks += [(label, play_one, (game, assets, level, sample, work), 1) for level in levels for sample in samples]
    progress = Progress(sum(t[3] for t in tasks))
    rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(fn, *fn_args): (label, weight) for label, fn, fn_args, weight in tasks}
        for future in concurrent.futures.as_completed(futures):
            label, weight = futures[future]
            for row in future.result():
                row["tuning"] = label
                rows.append(row)
            progress.step(weight)
    order = [t for t, _ in tunings]
    rows.sort(key=lambda r: (order.index(r["tuning"]), bool(r.get("session")), r["sample"], r["level"]))
    return rows


# --- Players' analytics ----------------------------------------------------------------------

def params_of(event):
    return {p.get("name"): p.get("value") for p in event.get("params", [])}


def ad_kind(fmt):
    fmt = (fmt or "").lower()
    if "open" in fmt:
        return "app_open"
    if "inter" in fmt:
        return "interstitial"
    if "reward" in fmt:
        return "rewarded"
    return None  # banners and medium rectangles stay on screen: not counted as interruptions


def read_analytics(paths):
    """Rows like the bot's from stored analytics files: one per level won ("level_complete") or
    lost ("level_fail"), each with the full-screen ad impressions since the previous one."""
    rows = []
    for index, path in enumerate(paths):
        ads = dict.fromkeys(AD_KINDS, 0)
        start = None
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                try:
                    event = json.loads(line)
                except ValueError:
                    print(f"balance: {path}:{number}: not a JSON line, skipped", file=sys.stderr)
                    continue
                name, params = event.get("name"), params_of(event)
                stamp = parse_stamp(event.get("time"))
                if name == "level_start" and str(params.get("stage")) == "1":
                    start = stamp
                elif name == "ad_impression":
                    kind = ad_kind(params.get("ad_format"))
                    if kind:
                        ads[kind] += 1
                elif name in ("level_complete", "level_fail"):
                    if name == "level_fail" and params.get("reason") == "quit":
                        continue
                    won = name == "level_complete"
                    if won:
                        length = float(params.get("duration", 0))
                    else:
                        length = (stamp - start) if (stamp is not None and start is not None) else None
                    rows.append({"tuning": "players", "level": int(params.get("level", 0)), "sample": index + 1,
                                 "winner": 0 if won else 1, "time": length, "ads": ads, "stalled": ""})
                    ads = dict.fromkeys(AD_KINDS, 0)
                    start = None
    return rows


def parse_stamp(text):
    try:
        return time.mktime(time.strptime(text, "%Y-%m-%d %H:%M:%S"))
    except (TypeError, ValueError):
        return None


# --- Numbers ---------------------------------------------------------------------------------

def wilson(wins, n, z=1.645):
    """The 90 % interval of a win rate from `wins` of `n`."""
    if n == 0:
        return 0.0, 0.0
    p = wins / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def by_level(rows):
    levels = {}
    for row in rows:
        levels.setdefault(row["level"], []).append(row)
    return dict(sorted(levels.items()))


def summarise(rows):
    """Per level: matches, wins, win rate with its interval, match time median/min/max, coins
    (finish, picked up), what the player met, knock-downs; and ads per ten minutes overall."""
    table = []
    for level, group in by_level(rows).items():
        played = [r for r in group if not r.get("stalled", "").startswith(("timeout", "exit"))]
        wins = sum(1 for r in played if r.get("winner") == 0)
        times = [r["time"] for r in played if r.get("time") is not None]
        lo, hi = wilson(wins, len(played))
        entry = {"level": level, "matches": len(played), "wins": wins,
                 "win_rate": wins / len(played) if played else 0.0, "win_low": lo, "win_high": hi,
                 "time_median": statistics.median(times) if times else None,
                 "time_min": min(times) if times else None, "time_max": max(times) if times else None,
                 "coins": mean(r.get("coins", 0) for r in played),
                 "coins_finish": mean(r.get("coins_finish", 0) for r in played),
                 "coins_pickup": mean(r.get("coins_pickup", 0) for r in played),
                 "knockdowns": mean(r.get("knockdowns", 0) for r in played)}
        for kind in MET_KINDS:
            entry["met_" + kind] = mean(r.get("met", {}).get(kind, 0) for r in played)
        table.append(entry)
    return table


def mean(values):
    values = list(values)
    return sum(values) / len(values) if values else 0.0


def ads_per_ten_minutes(rows):
    minutes = sum(r["time"] for r in rows if r.get("time")) / 60.0
    totals = {kind: sum(r.get("ads", {}).get(kind, 0) for r in rows) for kind in AD_KINDS}
    return {kind: (10.0 * n / minutes if minutes > 0 else 0.0) for kind, n in totals.items()}, minutes


def troubles(rows):
    """Matches that stalled (no winner, or the process hung or failed) or ran past LONG_MATCH."""
    found = []
    for r in rows:
        if r.get("tuning") == "players":
            continue
        if r.get("stalled"):
            found.append((r, r["stalled"]))
        elif r.get("time") is not None and r["time"] > LONG_MATCH:
            found.append((r, f"ran {r['time']:.0f} s"))
    return found


def levels_to_skins(table, price, skins=7):
    """Cumulative coins over the levels in order (each level's mean), and the level at which
    each further skin becomes affordable."""
    total, cumulative, reached = 0.0, [], []
    for entry in table:
        total += entry["coins"]
        cumulative.append(total)
        while len(reached) < skins and total >= price * (len(reached) + 1):
            reached.append(entry["level"])
    return cumulative, reached


# --- Drawing ---------------------------------------------------------------------------------

def figure():
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import MaxNLocator
    fig, ax = plt.subplots(figsize=(9, 3.8), dpi=100)
    ax.grid(True, alpha=0.3)
    ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    return fig, ax


def svg_of(fig):
    import matplotlib.pyplot as plt
    out = io.StringIO()
    fig.tight_layout()
    fig.savefig(out, format="svg")
    plt.close(fig)
    text = out.getvalue()
    return text[text.find("<svg"):]


COLOURS = ["#2f6db5", "#d9822b", "#3a9b5c", "#b53a5b"]


def offsets(count, width=0.8):
    step = width / count
    return [(i - (count - 1) / 2) * step for i in range(count)], step


def plot_win_rate(tables):
    fig, ax = figure()
    shifts, width = offsets(len(tables))
    for i, (label, table) in enumerate(tables):
        xs = [e["level"] + shifts[i] for e in table]
        rates = [100 * e["win_rate"] for e in table]
        low = [100 * (e["win_rate"] - e["win_low"]) for e in table]
        high = [100 * (e["win_high"] - e["win_rate"]) for e in table]
        ax.bar(xs, rates, width=width, color=COLOURS[i % 4], alpha=0.8, label=label)
        ax.errorbar(xs, rates, yerr=[low, high], fmt="none", ecolor="#333", elinewidth=0.8, capsize=2)
    ax.set_title("Bot's win rate by level (bars: 90 % interval over seeds)")
    ax.set_xlabel("level")
    ax.set_ylabel("matches won (%)")
    ax.set_ylim(0, 125)
    ax.set_yticks(range(0, 101, 20))
    ax.legend(loc="upper right", ncol=2)
    return svg_of(fig)


def plot_match_time(tables):
    fig, ax = figure()
    ax.axhspan(CASUAL_MIN, CASUAL_MAX, color="#3a9b5c", alpha=0.12, label=f"{CASUAL_MIN}–{CASUAL_MAX} s casual level")
    shifts, _ = offsets(len(tables), 0.5)
    for i, (label, table) in enumerate(tables):
        rows = [e for e in table if e["time_median"] is not None]
        xs = [e["level"] + shifts[i] for e in rows]
        med = [e["time_median"] for e in rows]
        low = [e["time_median"] - e["time_min"] for e in rows]
        high = [e["time_max"] - e["time_median"] for e in rows]
        ax.errorbar(xs, med, yerr=[low, high], fmt="o", ms=4, color=COLOURS[i % 4], elinewidth=1, capsize=2,
                    label=f"{label}: median, range")
    ax.set_title("Match length by level")
    ax.set_xlabel("level")
    ax.set_ylabel("match time (s of play)")
    ax.set_ylim(bottom=0)
    ax.legend(loc="upper left")
    return svg_of(fig)


def plot_coins(tables):
    fig, ax = figure()
    shifts, width = offsets(len(tables))
    for i, (label, table) in enumerate(tables):
        xs = [e["level"] + shifts[i] for e in table]
        finish = [e["coins_finish"] for e in table]
        pickup = [e["coins_pickup"] for e in table]
        ax.bar(xs, finish, width=width, color=COLOURS[i % 4], alpha=0.85, label=f"{label}: finish")
        ax.bar(xs, pickup, width=width, bottom=finish, color=COLOURS[i % 4], alpha=0.4, hatch="//",
               label=f"{label}: picked up")
    ax.set_title("Coins earned per match (mean over seeds), by source")
    ax.set_xlabel("level")
    ax.set_ylabel("coins per match")
    ax.legend(loc="upper left", fontsize=8)
    return svg_of(fig)


def plot_cumulative(tables, price):
    fig, ax = figure()
    top = 0
    for i, (label, table) in enumerate(tables):
        cumulative, _ = levels_to_skins(table, price)
        ax.plot([e["level"] for e in table], cumulative, marker=".", color=COLOURS[i % 4], label=label)
        top = max([top] + cumulative)
    for k in range(1, 8):
        if price * k > top * 1.15 and k > 1:
            break
        ax.axhline(price * k, color="#999", lw=0.8, ls="--")
        ax.text(ax.get_xlim()[0], price * k, f" skin {k} ({price * k} coins)", va="bottom", fontsize=8, color="#555")
    ax.set_title(f"Cumulative coins over the levels against the shop's price ({price} coins a skin)")
    ax.set_xlabel("level")
    ax.set_ylabel("coins earned so far")
    ax.legend(loc="lower right")
    return svg_of(fig)


def plot_met(tables):
    fig, ax = figure()
    styles = {"knockdowns": ("knock-downs", "o"), "met_animal_boss": ("animal bosses", "s"),
              "met_small_animal": ("small animals", "^"), "met_rainbow_boss": ("rainbow bosses", "D"),
              "met_doll_stage": ("doll stages", "P"), "met_ads_point": ("pass-point ads", "X"),
              "met_trap": ("traps", "v")}
    for i, (label, table) in enumerate(tables):
        for j, (key, (name, marker)) in enumerate(styles.items()):
            values = [e[key] for e in table]
            if not any(values):
                continue
            ax.plot([e["level"] for e in table], values, marker=marker, ms=4, lw=1,
                    ls="-" if i == 0 else "--", color=f"C{j}", label=f"{name}" + (f" ({label})" if len(tables) > 1 else ""))
    ax.set_title("What the player meets per match, by level (mean over seeds)")
    ax.set_xlabel("level")
    ax.set_ylabel("count per match")
    ax.set_ylim(bottom=0)
    ax.legend(loc="upper left", fontsize=8, ncol=2)
    return svg_of(fig)


def plot_ads(rates):
    fig, ax = figure()
    shifts, width = offsets(len(rates))
    for i, (label, (per, _)) in enumerate(rates):
        xs = [k + shifts[i] for k in range(len(AD_KINDS))]
        ax.bar(xs, [per[k] for k in AD_KINDS], width=width, color=COLOURS[i % 4], label=label)
    ax.set_xticks(range(len(AD_KINDS)), ["interstitial", "rewarded", "app-open"])
    ax.set_title("Full-screen ads per ten minutes of play")
    ax.set_ylabel("ads per 10 min")
    ax.legend()
    return svg_of(fig)


# --- Readings --------------------------------------------------------------------------------

def read_win(table):
    if not table:
        return "No matches."
    overall = sum(e["wins"] for e in table) / max(1, sum(e["matches"] for e in table))
    hard = sorted(table, key=lambda e: (e["win_rate"], e["level"]))[:3]
    hard = [f"{e['level']} ({100 * e['win_rate']:.0f} %)" for e in hard if e["win_rate"] < overall]
    text = f"The bot wins {100 * overall:.0f} % of its matches."
    return text + (f" Hardest levels: {', '.join(hard)}." if hard else " No level stands out as harder.")


def read_time(table):
    rows = [e for e in table if e["time_median"] is not None]
    if not rows:
        return "No match finished."
    short = [e["level"] for e in rows if e["time_median"] < CASUAL_MIN]
    long_ = [e["level"] for e in rows if e["time_median"] > CASUAL_MAX]
    inside = len(rows) - len(short) - len(long_)
    text = f"{inside} of {len(rows)} levels have a median inside {CASUAL_MIN}–{CASUAL_MAX} s"
    if short:
        text += f"; shorter: {list_levels(short)}"
    if long_:
        text += f"; longer: {list_levels(long_)}"
    return text + "."


def read_coins(table):
    finish = mean(e["coins_finish"] for e in table)
    pickup = mean(e["coins_pickup"] for e in table)
    return f"A match pays {finish + pickup:.0f} coins on average: {finish:.0f} at the finish, {pickup:.0f} picked up."


def read_cumulative(table, price):
    _, reached = levels_to_skins(table, price)
    if not reached:
        return f"Over these levels the bot never saves the {price} coins of one skin."
    gaps = [reached[0] - table[0]["level"] + 1] + [b - a for a, b in zip(reached, reached[1:])]
    return (f"The first skin is affordable after level {reached[0]}; skins come about every "
            f"{mean(gaps):.1f} levels ({len(reached)} within these levels).")


def read_met(table):
    parts = []
    for key, name in (("met_animal_boss", "animal bosses"), ("met_rainbow_boss", "rainbow bosses"),
                      ("met_doll_stage", "doll stages"), ("met_ads_point", "pass-point ads"), ("met_trap", "traps")):
        where = [e["level"] for e in table if e[key] > 0]
        if where:
            parts.append(f"{name} from level {where[0]} ({len(where)} level{'s' if len(where) != 1 else ''})")
    knocks = max(table, key=lambda e: e["knockdowns"], default=None)
    text = "; ".join(parts) if parts else "No hazards met"
    if knocks and knocks["knockdowns"] > 0:
        text += f". Most knock-downs: level {knocks['level']} ({knocks['knockdowns']:.1f} a match)"
    return text + "."


def read_ads(per, minutes):
    return (f"Over {minutes:.1f} minutes of play from first launches: {per['interstitial']:.1f} interstitials, "
            f"{per['rewarded']:.1f} rewarded and {per['app_open']:.1f} app-open ads per ten minutes.")


def list_levels(levels):
    return ", ".join(str(x) for x in levels[:12]) + (" …" if len(levels) > 12 else "")


# --- The page --------------------------------------------------------------------------------

def section(title, svg, reading):
    return f"<section><h2>{html.escape(title)}</h2>{svg}<p class='reading'>{html.escape(reading)}</p></section>\n"


def read_each(labelled, read, *args):
    """One reading, or each tuning's reading after its name when two are compared."""
    if len(labelled) == 1:
        return read(labelled[0][1], *args)
    return " ".join(f"{label}: {read(value, *args)}" for label, value in labelled)


def page(title, subtitle, tables, rates, trouble, price):
    parts = [section("Win rate", plot_win_rate(tables), read_each(tables, read_win)),
             section("Match length", plot_match_time(tables), read_each(tables, read_time))]
    if any(e["coins"] for _, t in tables for e in t):
        parts.append(section("Coins per match", plot_coins(tables), read_each(tables, read_coins)))
        parts.append(section("Coins against the shop", plot_cumulative(tables, price),
                             read_each(tables, read_cumulative, price)))
    if any(e["knockdowns"] or any(e["met_" + k] for k in MET_KINDS) for _, t in tables for e in t):
        parts.append(section("Hazards met", plot_met(tables), read_each(tables, read_met)))
    parts.append(section("Ads", plot_ads(rates), read_each(rates, lambda r: read_ads(*r))))
    parts.append(trouble_section(trouble))
    style = ("body{font-family:sans-serif;max-width:960px;margin:2em auto;color:#222}"
             "h1{margin-bottom:0}.sub{color:#666;margin-top:.3em}section{margin:2em 0}"
             "svg{width:100%;height:auto}.reading{font-size:1.05em;margin:.2em 0 0 .5em}"
             "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:.2em .6em;text-align:left}"
             "code{background:#f3f3f3;padding:0 .2em}")
    return (f"<!doctype html><html lang='en'><head><meta charset='utf-8'><title>{html.escape(title)}</title>"
            f"<style>{style}</style></head><body><h1>{html.escape(title)}</h1>"
            f"<p class='sub'>{html.escape(subtitle)}</p>\n{''.join(parts)}</body></html>\n")


def trouble_section(trouble):
    if not trouble:
        return section("Stalled and long matches", "", f"No match stalled or ran past {LONG_MATCH} s.")
    rows = "".join(
        f"<tr><td>{html.escape(str(r['tuning']))}</td><td>{r['level']}</td><td>{r['seed']}</td>"
        f"<td>{html.escape(why)}</td><td><code>{html.escape(replay(r))}</code></td></tr>" for r, why in trouble)
    table = ("<table><tr><th>tuning</th><th>level</th><th>seed</th><th>what</th><th>replay in the window</th></tr>"
             f"{rows}</table>")
    return section("Stalled and long matches", table,
                   f"{len(trouble)} matches stalled or ran past {LONG_MATCH} s; replay each with its command.")


def replay(row):
    if row.get("session"):
        return (f"build/pelliwick --seed {row['seed']} --autoplay --data-dir \"$(mktemp -d)\"  "
                f"(a first launch; its match at level {row['level']})")
    return f"build/pelliwick --level {row['level']} --seed {row['seed']} --autoplay"


def write_table(rows, out_dir):
    with open(os.path.join(out_dir, "balance.jsonl"), "w", encoding="utf-8") as f:
        for row in rows:
            f.write(json.dumps(row, sort_keys=False) + "\n")
    columns = ["tuning", "session", "level", "sample", "seed", "winner", "time", "coins", "coins_finish", "coins_pickup", "knockdowns",
               "islands", "reached"] + ["met_" + k for k in MET_KINDS] + ["ads_" + k for k in AD_KINDS] + ["stalled"]
    with open(os.path.join(out_dir, "balance.csv"), "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f)
        writer.writerow(columns)
        for row in rows:
            flat = dict(row)
            flat.update({"met_" + k: row.get("met", {}).get(k, "") for k in MET_KINDS})
            flat.update({"ads_" + k: row.get("ads", {}).get(k, "") for k in AD_KINDS})
            writer.writerow([flat.get(c, "") for c in columns])


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0], prog="balance.sh")
    ap.add_argument("--levels", type=parse_range, default=parse_range("1-30"), help="levels to play (default 1-30)")
    ap.add_argument("--seeds", type=parse_range, default=parse_range("1-4"),
                    help="samples per level (default 1-4); sample S of level L plays seed S*1000+L")
    ap.add_argument("--tuning", metavar="FILE", help="play with this tuning file instead of data/tuning.json")
    ap.add_argument("--against", metavar="FILE", help="also play with this tuning file and draw both side by side")
    ap.add_argument("--analytics", metavar="FILE", nargs="+", help="draw players' stored analytics.jsonl files instead")
    ap.add_argument("--out", metavar="DIR", default=os.path.join(ROOT, "build", "balance"), help="where the page goes")
    ap.add_argument("--game", metavar="PATH", default=os.path.join(ROOT, "build", "pelliwick"))
    ap.add_argument("--session-matches", type=int, default=SESSION_MATCHES, metavar="N",
                    help=f"matches of the first launch per sample that the ad rate is measured on (default {SESSION_MATCHES}; 0: none)")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity")
                    else (os.cpu_count() or 2), help="matches played at once (default: one per core)")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    price = shop_price()

    if args.analytics:
        rows = read_analytics(args.analytics)
        if not rows:
            print("balance: no level_complete or level_fail events in those files", file=sys.stderr)
            return 1
        title = "Balance from players' analytics"
        subtitle = f"{len(rows)} levels played in {len(args.analytics)} file(s)"
        labelled = [("players", rows)]
    else:
        if not os.access(args.game, os.X_OK):
            print(f"balance: no game at {args.game} (build it with scripts/build.sh)", file=sys.stderr)
            return 2
        tunings = [("tuning" if not args.tuning else os.path.basename(args.tuning), args.tuning)]
        if args.against:
            tunings.append((os.path.basename(args.against) + " (against)", args.against))
            if tunings[0][0] == tunings[1][0].removesuffix(" (against)"):
                tunings[1] = ("against", args.against)
        with tempfile.TemporaryDirectory(prefix="pelliwick-balance-") as work:
            rows = play_all(args.game, tunings, args.levels, args.seeds, args.jobs, work, args.session_matches)
        title = "Balance report: the bot over levels and seeds"
        subtitle = (f"levels {args.levels[0]}–{args.levels[-1]}, samples {args.seeds[0]}–{args.seeds[-1]}, "
                    f"{len(rows)} matches (ads from one first launch of {args.session_matches} matches per sample); "
                    "tuning: " + " against ".join(
                        (path or "data/tuning.json") for _, path in tunings))
        labelled = [(label, [r for r in rows if r["tuning"] == label]) for label, _ in tunings]

    tables = [(label, summarise([r for r in group if not r.get("session")])) for label, group in labelled]
    sessions = [(label, [r for r in group if r.get("session")] or group) for label, group in labelled]
    rates = [(label, ads_per_ten_minutes(group)) for label, group in sessions]
    write_table(rows, args.out)
    with open(os.path.join(args.out, "summary.json"), "w", encoding="utf-8") as f:
        json.dump({label: table for label, table in tables}, f, indent=1)
    with open(os.path.join(args.out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page(title, subtitle, tables, rates, troubles(rows), price))
    print(f"balance: {os.path.join(args.out, 'index.html')} (table: balance.csv, balance.jsonl, summary.json)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
