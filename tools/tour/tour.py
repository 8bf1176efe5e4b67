#!/usr/bin/env python3
"""Plays levels of the world tour with the built-in player, headless, and writes the table of docs/difficulty.md.

Each run is a fresh game in a throwaway save folder holding a saved game with a full stock of every gun's ammunition,
bombs and bonuses, started with --autoplay --level N --seed S. The game is sampled once a simulated second until the
level ends: result, score, stars credited, time from the level's start and the lowest life reached. Stars credited
otherwise than the star table says fail the run.

    tools/tour/tour.py --game build/dev/tessalon [--levels 1-80] [--seeds 1,2,3] [--jobs 4] [--out FILE]

A game that exits, answers an error or says nothing for --timeout seconds fails the run; the tool then prints why and
exits 1 after the other runs (their rows are still written, the failed ones marked).
"""
import argparse
import base64
import concurrent.futures
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

# Every stock at its top: two digits per bonus, three per ammunition kind and bomb.
SAVED_GAME = {
    "isVibrationAllowed": False,
    "isMute": True,
    "currentLevel": 1,
    "bonuses": "99999999",
    "munitions": "999999999999999",
    "nbStars": 0,
}


class RunFailed(Exception):
    pass


def kind_of(level):
    return {0: "boss", 3: "speed-up", 4: "clear", 7: "bomb"}.get(level % 10, "")


class Game:
    """One game process spoken to a line at a time; every answer must come within the time-out."""

    def __init__(self, args, timeout):
        self.timeout = timeout
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, bufsize=1)

    def ask(self, command):
        try:
            self.proc.stdin.write(json.dumps(command) + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise RunFailed(self.died())
        ready, _, _ = select.select([self.proc.stdout], [], [], self.timeout)
        if not ready:
            raise RunFailed(f"no answer in {self.timeout} s to {json.dumps(command)}")
        line = self.proc.stdout.readline()
        if not line:
            raise RunFailed(self.died())
        answer = json.loads(line)
        if not answer.get("ok"):
            raise RunFailed(f"error answer {line.strip()}")
        return answer

    def died(self):
        code = self.proc.wait(timeout=10)
        tail = self.proc.stderr.read()[-600:]
        return f"the game ended (exit {code}): {tail.strip()}"

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()


def play(game_bin, data_dir, level, seed, sim_dt, timeout, max_seconds):
    save = tempfile.mkdtemp(prefix=f"tessalon-tour-{level}-{seed}-")
    try:
        with open(os.path.join(save, "SavedGame.dat"), "w") as f:
            f.write(base64.b64encode(json.dumps(SAVED_GAME, separators=(",", ":")).encode()).decode())
        args = [game_bin, "--headless", "--window", "640x360", "--sim-dt", str(sim_dt), "--level", str(level),
                "--seed", str(seed), "--autoplay", "--save-dir", save, "--script", "-"]
        if data_dir:
            args += ["--data-dir", data_dir]
        game = Game(args, timeout)
        try:
            return follow(game, level, sim_dt, max_seconds)
        finally:
            game.close()
    finally:
        shutil.rmtree(save, ignore_errors=True)


def follow(game, level, sim_dt, max_seconds):
    step = max(1, round(1 / sim_dt))  # one simulated second
    frame = 0
    start = None
    lowest = 1.0
    stars_before = None
    while True:
        frame = game.ask({"cmd": "frames", "n": step, "until": {"niveauTermine": True}})["frame"]
        s = game.ask({"cmd": "state"})
        if start is None and s.get("isLevelReady"):
            if s["level"] != level:
                raise RunFailed(f"the game opened level {s['level']}, not {level}")
            start, stars_before = frame, s["nbStars"]
        if start is None:
            if frame * sim_dt > 120:
                raise RunFailed("the level never became ready")
            continue
        lowest = min(lowest, s.get("vieCounter", 1.0))
        if s["niveauTermine"]:
            break
        if (frame - start) * sim_dt > max_seconds:
            return {"result": "unfinished", "score": s["score"], "stars": 0, "seconds": (frame - start) * sim_dt,
                    "life": lowest}
    # The stars are credited as the result shows; a few frames later they are in the wallet.
    game.ask({"cmd": "frames", "n": step})
    after = game.ask({"cmd": "state"})
    stars = after["nbStars"] - stars_before
    flies = s["Opponents"]
    perfect = bool(flies) and all(fly and fly["eaten"] for fly in flies)
    table_says = expected_stars(level, s["gagne"], s["score"], perfect)
    if stars != table_says:
        raise RunFailed(f"{stars} stars credited for a score of {s['score']:.1f}; the star table gives {table_says}")
    return {"result": "won" if s["gagne"] else "lost", "score": s["score"], "stars": stars,
            "seconds": (frame - start) * sim_dt, "life": lowest, "perfect": perfect}


def expected_stars(level, won, score, perfect):
    """The star table: score stars, the area's bonus, three times as many on a boss level."""
    if not won:
        return 0
    if level % 10 == 7:
        stars = 5
    elif score > 100:
        stars = 7 if perfect else 6
    else:
        stars = next((n for n, at in ((5, 100), (4, 87.5), (3, 75), (2, 62.5), (1, 50)) if score >= at), 0)
    stars += (level - 1) // 10 + 1
    return stars * 3 if level % 10 == 0 else stars


def parse_levels(text):
    levels = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        levels += range(int(lo), int(hi or lo) + 1)
    return levels


def clock(seconds):
    s = round(seconds)
    return f"{s // 60}:{s % 60:02d}"


def cell(runs, what):
    out = []
    for r in runs:
        if "error" in r:
            out.append("FAILED")
        elif what == "result":
            out.append({"won": "W", "lost": "L", "unfinished": "–"}[r["result"]])
        elif what == "score":
            out.append(f"{r['score']:.0f}")
        elif what == "stars":
            out.append(str(r["stars"]))
        elif what == "seconds":
            out.append(clock(r["seconds"]))
        elif what == "life":
            out.append(f"{max(r['life'], 0):.2f}")
    return " / ".join(out)


def table(levels, seeds, results):
    lines = ["| Level | Kind | Won | Score | Stars | Time | Lowest life |", "|---|---|---|---|---|---|---|"]
    for level in levels:
        runs = [results[(level, seed)] for seed in seeds]
        lines.append(f"| {level} | {kind_of(level)} | " +
                     " | ".join(cell(runs, w) for w in ("result", "score", "stars", "seconds", "life")) + " |")
    return "\n".join(lines)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--game", required=True, help="the game binary")
    p.add_argument("--data-dir", help="the bundles' folder, if not beside the binary")
    p.add_argument("--levels", default="1-80", help="e.g. 1-10,20")
    p.add_argument("--seeds", default="1,2,3")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--sim-dt", type=float, default=1 / 60)
    p.add_argument("--timeout", type=float, default=120, help="seconds of wall time without an answer")
    p.add_argument("--max-minutes", type=float, default=40, help="simulated minutes before a level is unfinished")
    p.add_argument("--out", help="write the table here (default: standard output)")
    p.add_argument("--json", help="also write every run's figures here")
    a = p.parse_args()
    levels, seeds = parse_levels(a.levels), [int(s) for s in a.seeds.split(",")]

    results, failed = {}, 0
    began = time.time()
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        todo = {pool.submit(play, a.game, a.data_dir, level, seed, a.sim_dt, a.timeout, a.max_minutes * 60):
                (level, seed) for level in levels for seed in seeds}
        for done in concurrent.futures.as_completed(todo):
            level, seed = todo[done]
            try:
                results[(level, seed)] = done.result()
            except (RunFailed, json.JSONDecodeError, OSError, subprocess.TimeoutExpired) as e:
                results[(level, seed)] = {"error": str(e)}
                failed += 1
                print(f"level {level} seed {seed}: FAILED: {e}", file=sys.stderr)
            else:
                r = results[(level, seed)]
                print(f"level {level} seed {seed}: {r['result']} {r['score']:.1f} in {clock(r['seconds'])} "
                      f"({time.time() - began:.0f} s)", file=sys.stderr)

    text = table(levels, seeds, results) + "\n"
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    if a.json:
        with open(a.json, "w") as f:
            json.dump([{"level": l, "seed": s, **results[(l, s)]} for l in levels for s in seeds], f, indent=1)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
