#!/usr/bin/env bash
# The program's command line: help, version, a headless run, and the clear stop on a
# settings file that cannot be read. Usage: cli_test.sh PATH_TO_PELLIWICK
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --help | grep -q -- "--data-dir DIR" || fail "--help does not list --data-dir"
"$bin" --version | grep -qE '^pelliwick [0-9]+\.[0-9]+' || fail "--version"
"$bin" --bogus >/dev/null 2>&1 && fail "an unknown flag should fail"
out=$("$bin" --preview-ad bogus 2>&1)
[ $? -eq 2 ] || fail "an unknown ad format must exit 2"
echo "$out" | grep -q "interstitial, rewarded, banner, mrec, app_open" || fail "the formats are not listed: $out"

"$bin" --headless --frames 30 --data-dir "$dir/data" --config-dir "$dir/config" 2>/dev/null || fail "headless run"
[ -f "$dir/data/prefs.db" ] || fail "the save store is not in the data dir"
grep -q '"open_app"' "$dir/data/analytics.jsonl" 2>/dev/null || true  # start-up may not reach it in 30 frames

# A headless run is a simulation: the same flags, seed and remote settings give the same log and
# the same events (apart from their local time stamps), and the remote settings always arrive
# within the start-up wait, so "open_app" lands every time.
mkdir -p "$dir/rc"
echo '{"inter_time": 40}' > "$dir/rc/remote_config.json"
for i in 1 2; do
  "$bin" --headless --frames 1800 --seed 3 --data-dir "$dir/rep$i" --config-dir "$dir/rc" 2>"$dir/rep$i.log" ||
    fail "repeatable run $i"
  sed 's/"time":"[^"]*"//' "$dir/rep$i/analytics.jsonl" > "$dir/rep$i.events"
  grep -q '"open_app"' "$dir/rep$i.events" || fail "run $i did not log open_app"
done
cmp -s "$dir/rep1.log" "$dir/rep2.log" || fail "two runs with the same seed logged differently: $(diff "$dir/rep1.log" "$dir/rep2.log")"
cmp -s "$dir/rep1.events" "$dir/rep2.events" || fail "two runs with the same seed sent different events"
# 30 s is past the loading screen: the hand-over to the home panel sends the first-loading event.
grep -q '"first_loading_complete"' "$dir/rep1.events" || fail "the loading screen did not finish in 30 s"

# --lang makes the device report that language, even after an earlier run stored another one.
"$bin" --lang XX --headless --frames 1 >/dev/null 2>&1 && fail "--lang XX should fail"
out=$("$bin" --open-panel nothing --headless --frames 1 2>&1) && fail "--open-panel with an unknown panel should fail"
# The error names every panel that --help offers.
for panel in loading home shop setting rate network adsblock; do
  "$bin" --help | grep -A1 -- "--open-panel" | grep -qw "$panel" || fail "--help does not list the panel $panel"
  echo "$out" | grep -qw "$panel" || fail "the --open-panel error does not list $panel: $out"
done

# A bot run that cannot go on (offline, the loading screen waits for the network) says so and
# fails instead of running for good.
out=$(timeout 60 "$bin" --headless --offline --autoplay --levels 2 --data-dir "$dir/offline" 2>&1)
code=$?
[ $code -eq 3 ] || fail "a blocked bot run must exit 3, not $code"
echo "$out" | grep -q "The bot is blocked: the loading screen has not finished" || fail "the blocked run did not say so: $out"
for code in jp VI; do
  "$bin" --headless --frames 3 --lang $code --data-dir "$dir/lang" --config-dir "$dir/config" 2>"$dir/lang.log" ||
    fail "--lang $code run"
done
grep -q "System Language: Vietnamese" "$dir/lang.log" || fail "--lang VI after a Japanese run: $(cat "$dir/lang.log")"

# The bot: its flags, and the same seed printing the same match lines.
"$bin" --help | grep -q -- "--autoplay" || fail "--help does not list --autoplay"
"$bin" --headless --autoplay --levels 0 >/dev/null 2>&1 && fail "--levels 0 should fail"
for i in 1 2; do
  "$bin" --headless --autoplay --levels 1 --frames 1200 --seed 5 --data-dir "$dir/bot$i" --config-dir "$dir/rc" \
    >"$dir/bot$i.out" 2>/dev/null || fail "autoplay run $i"
done
cmp -s "$dir/bot1.out" "$dir/bot2.out" || fail "two bot runs with the same seed printed differently"

# The whole app as a player meets it, from the loading screen: the bot presses start on the home
# panel, plays, answers the skin offer after a win; a won level is followed by the next, a lost
# one is played again, and the stored "Level" counts the wins.
"$bin" --headless --autoplay --levels 6 --seed 1 --data-dir "$dir/flow" --config-dir "$dir/rc" --prefs \
  >"$dir/flow.out" 2>/dev/null || fail "six bot matches from the loading screen"
python3 - "$dir/flow.out" <<'PY' || fail "the levels after wins and losses: $(cat "$dir/flow.out")"
import json, sys
lines = [l for l in open(sys.argv[1]) if l.startswith("{")]
matches = [json.loads(l) for l in lines]
assert len(matches) == 6, matches
for a, b in zip(matches, matches[1:]):
    assert b["level"] == a["level"] + (1 if a["winner"] == 0 else 0), (a, b)
wins = sum(m["winner"] == 0 for m in matches)
stored = [l.split("\t") for l in open(sys.argv[1]) if l.startswith("Level\t")]
assert stored and int(stored[0][2]) == wins, (stored, wins)
assert any(m["winner"] != 0 for m in matches) or wins == 6
PY

mkdir -p "$dir/bad"
echo '{ "window": ' > "$dir/bad/settings.json"
out=$("$bin" --headless --frames 1 --data-dir "$dir/data" --config-dir "$dir/bad" 2>&1)
status=$?
[ $status -ne 0 ] || fail "a broken settings file must stop the app"
echo "$out" | grep -q "$dir/bad/settings.json" || fail "the message must name the file: $out"

"$bin" --print-settings --data-dir "$dir/data" --config-dir "$dir/config" | grep -q '"mediation_key"' ||
  fail "--print-settings"
# --level starts a run at that level without storing it; --prefs prints the store after the run.
out=$("$bin" --headless --frames 60 --level 7 --prefs --data-dir "$dir/lv" --config-dir "$dir/config" 2>"$dir/lv.log") ||
  fail "--level --prefs run"
grep -q "level 7: generated course" "$dir/lv.log" || fail "--level 7 did not build level 7: $(cat "$dir/lv.log")"
echo "$out" | grep -qP '^PlayerData\tstring\t\{"coinCollected":0,"skinUsed":0,"skinCollected":\[0\]\}$' ||
  fail "--prefs does not show the progress record: $out"
echo "$out" | grep -qP '^NoAds\tint\t0$' || fail "--prefs does not show int keys: $out"
echo "$out" | grep -q '^Level' && fail "--level must not store the level"
"$bin" --level 0 --headless --frames 1 >/dev/null 2>&1 && fail "--level 0 should be refused"

# --end-match ends the first match: a win stores the next level.
out=$("$bin" --headless --frames 150 --end-match win --prefs --data-dir "$dir/end" --config-dir "$dir/config" 2>/dev/null) ||
  fail "--end-match run"
echo "$out" | grep -qP '^Level\tint\t1$' || fail "--end-match win did not store level 1: $out"
"$bin" --end-match maybe --headless --frames 1 >/dev/null 2>&1 && fail "--end-match maybe should be refused"
echo "ok"
