#!/usr/bin/env python3
"""The balance report: its table holds what the game printed, its summary is computed from that
table, slower computer racers raise the win rate, and players' analytics are read into rows.
Usage: balance_test.py SOURCE_DIR GAME"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE, GAME = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE, "scripts"))
import balance  # noqa: E402


def report(out, *args):
    subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "balance.py"), "--game", GAME, "--out", out,
                    "--jobs", "2", *args], check=True, capture_output=True, text=True)
    with open(os.path.join(out, "balance.jsonl"), encoding="utf-8") as f:
        rows = [json.loads(line) for line in f]
    with open(os.path.join(out, "summary.json"), encoding="utf-8") as f:
        summary = json.load(f)
    return rows, summary


class BalanceReport(unittest.TestCase):
    def test_the_table_holds_the_games_own_lines_and_the_summary_is_drawn_from_it(self):
        with tempfile.TemporaryDirectory() as out:
            rows, summary = report(out, "--levels", "2-3", "--seeds", "1-2", "--session-matches", "2")
            self.assertTrue(os.path.getsize(os.path.join(out, "index.html")) > 10000)
            per_level = [r for r in rows if not r.get("session")]
            self.assertEqual(sorted((r["level"], r["sample"]) for r in per_level), [(2, 1), (2, 2), (3, 1), (3, 2)])
            self.assertEqual(sum(1 for r in rows if r.get("session")), 4, "two launches of two matches")
            # Each row is the line the game prints for that level and seed, replayed here.
            for row in per_level:
                with tempfile.TemporaryDirectory() as home:
                    out_line = subprocess.run(
                        [GAME, "--headless", "--autoplay", "--levels", "1", "--level", str(row["level"]), "--seed",
                         str(row["seed"]), "--data-dir", home + "/d", "--config-dir", home + "/c",
                         "--asset-dir", os.path.join(SOURCE, "data")],
                        check=True, capture_output=True, text=True).stdout.strip().splitlines()[-1]
                printed = json.loads(out_line)
                self.assertEqual({k: row[k] for k in printed}, printed)
            for entry in summary["tuning"]:
                group = [r for r in per_level if r["level"] == entry["level"]]
                wins = sum(1 for r in group if r["winner"] == 0)
                self.assertEqual(entry["matches"], len(group))
                self.assertEqual(entry["wins"], wins)
                self.assertAlmostEqual(entry["coins"], sum(r["coins"] for r in group) / len(group))
                self.assertEqual(entry["time_max"], max(r["time"] for r in group))
            with open(os.path.join(out, "balance.csv"), encoding="utf-8") as f:
                self.assertEqual(len(f.readlines()), len(rows) + 1)

    def test_slower_computer_racers_raise_the_win_rate(self):
        with open(os.path.join(SOURCE, "data", "tuning.json"), encoding="utf-8") as f:
            tuning = json.load(f)
        with tempfile.TemporaryDirectory() as out:
            paths = {}
            for name, speed in (("fast", 9.0), ("slow", 1.5)):  # the player runs at 6.5
                tuning["computer_racer"]["speed_by_level"] = {"first": speed, "base": speed, "per_level": 0.0,
                                                              "max": speed}
                paths[name] = os.path.join(out, name + ".json")
                with open(paths[name], "w", encoding="utf-8") as f:
                    json.dump(tuning, f)
            _, summary = report(out, "--levels", "2-5", "--seeds", "1-2", "--session-matches", "0",
                                "--tuning", paths["fast"], "--against", paths["slow"])
            fast, slow = summary["fast.json"], summary["slow.json (against)"]
            rate = lambda table: sum(e["wins"] for e in table) / sum(e["matches"] for e in table)
            self.assertLess(rate(fast), 1.0, "computer racers faster than the player win some")
            self.assertGreater(rate(slow), rate(fast))
            for f_entry, s_entry in zip(fast, slow):
                self.assertGreaterEqual(s_entry["win_rate"], f_entry["win_rate"], f"level {f_entry['level']}")

    def test_players_analytics_become_rows_with_their_ads(self):
        events = [
            ("2027-01-01 10:00:00", "level_start", {"level": "4", "stage": "1"}),
            ("2027-01-01 10:00:20", "level_start", {"level": "4", "stage": "2"}),
            ("2027-01-01 10:00:40", "ad_impression", {"ad_format": "interstitial"}),
            ("2027-01-01 10:00:50", "level_fail", {"level": "4", "reason": "fail"}),
            ("2027-01-01 10:01:00", "ad_impression", {"ad_format": "Open Ads"}),
            ("2027-01-01 10:01:05", "ad_impression", {"ad_format": "bannerView"}),
            ("2027-01-01 10:01:10", "level_start", {"level": "4", "stage": "1"}),
            ("2027-01-01 10:01:50", "level_complete", {"level": "4", "duration": "38", "retry": "2"}),
            ("2027-01-01 10:02:00", "level_fail", {"level": "5", "reason": "quit"}),
        ]
        with tempfile.TemporaryDirectory() as out:
            path = os.path.join(out, "analytics.jsonl")
            with open(path, "w", encoding="utf-8") as f:
                for stamp, name, params in events:
                    f.write(json.dumps({"time": stamp, "name": name,
                                        "params": [{"name": k, "value": v} for k, v in params.items()]}) + "\n")
                f.write("not json\n")
            rows = balance.read_analytics([path])
        self.assertEqual([(r["level"], r["winner"], r["time"]) for r in rows], [(4, 1, 50.0), (4, 0, 38.0)])
        self.assertEqual(rows[0]["ads"], {"interstitial": 1, "rewarded": 0, "app_open": 0})
        self.assertEqual(rows[1]["ads"], {"interstitial": 0, "rewarded": 0, "app_open": 1})


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
