"""Runs the measurements of measure.sh inside an X server and prints every figure beside the
minimal SDL2 program's, as a ratio (or, for memory, a difference) to it, on the same renderer.

Start-up: each program prints "first-frame <CLOCK_MONOTONIC ns>" right after its first present
(the game when CELLBREAK_MARK_FIRST_FRAME is set; "MenuStart" waits for the main menu's first
frame); start-up is that moment minus the moment just before the process was spawned.
Phases: both programs write their start-up marks (CELLBREAK_STARTUP_TRACE, "mark <name> <ns>"
lines); a phase is the time from the mark before it (the spawn, for "main") to its own.
Views: CPU is the process's user+system time (all threads) over the window, plus the X
server's, in percent of one core; memory is the process's peak resident set (VmHWM), and what
holds the resident set at the window's end is read from its smaps (resident_by_kind).
Plays: the episode-1 walk-through runs in the window at a player's pace (60 frames a second,
CELLBREAK_PLAY_PACE) with CELLBREAK_FRAME_LOG, which gives each
frame's main-thread time and the time of its draw and present; a redraw is a presented frame
that is not a view's first, a view change is the frame that loads the next view and the frame
that first draws it (first visit or visited before; frames in between, which present nothing
while the new view's pictures are finished, are counted and shown as the view's lag); the minimal program's redraw is one clear
and present of the same window, and the walk's peak memory is put beside the minimal program's
peak over those redraws: a larger window's buffers (the window surface, the driver's back
buffers) are the minimal program's as much as the game's.
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BENCH = sys.argv[1]
RUNS = int(os.environ.get("MEASURE_RUNS", "10"))
# MEASURE_STARTUP_ONLY=1 stops after the start-up figures (a quick look while changing them).
WINDOW = float(os.environ.get("MEASURE_SECONDS", "10"))
TICK = os.sysconf("SC_CLK_TCK")
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

GAME = [os.path.join(BENCH, "startup_game"), "FirstLook"]
CELLBREAK_BIN = os.path.join(BENCH, "..", "cellbreak")
MINIMAL = [os.path.join(BENCH, "startup_minimal")]
PLAY = os.path.join(ROOT, "tests", "plays", "episode1.play")
SOFTWARE = {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}
OPENGL = {"SDL_RENDER_DRIVER": "opengl"}
RENDERERS = [("software", SOFTWARE), ("opengl", OPENGL)]
QUIET = {"SDL_AUDIODRIVER": "dummy"}  # no sound device here; keeps ALSA from probing


FOLDERS = []  # data folders made for the runs, removed at the end


def fresh_folder():
    FOLDERS.append(tempfile.mkdtemp(prefix="cellbreak-measure-"))
    return FOLDERS[-1]


def cellbreak(*args):
    """The real executable from its start scene, on a data folder of its own that stays from
    run to run (a returning player's start; the first run, which warms the caches, makes it)."""
    return [CELLBREAK_BIN, "--data-dir", fresh_folder(), *args]


def command(cmd):
    return cmd() if callable(cmd) else cmd


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def status_kb(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


# Resident memory by what holds it (smaps): the graphics driver's libraries (a software
# rasterizer's compiler among them: its code is paged in once anything is drawn textured),
# the program's own code, every other library, and the memory the process allocated (heap and
# anonymous mappings: pictures, texts, objects, and the driver's own allocations alike).
KINDS = ["graphics driver", "program code", "other libraries", "allocated"]
DRIVER_LIBRARIES = ("libLLVM", "_dri.so", "libGL", "libglapi", "libgallium", "libEGL", "libgbm")


def resident_by_kind(pid):
    kinds, kind = dict.fromkeys(KINDS, 0), None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if "-" in head[0] and not head[0].endswith(":"):  # a mapping's first line
                name = head[5] if len(head) > 5 else ""
                base = os.path.basename(name)
                if not name.startswith("/") or name.startswith(("/SYSV", "/dev/", "/memfd:")):
                    kind = "allocated"  # [heap], [stack], anonymous, shared memory
                elif base.startswith(("startup_", "cellbreak")):
                    kind = "program code"
                elif any(lib in base for lib in DRIVER_LIBRARIES):
                    kind = "graphics driver"
                else:
                    kind = "other libraries"
            elif head[0] == "Rss:" and kind:
                kinds[kind] += int(head[1])
    return {k: v / 1024 for k, v in kinds.items()}


def x_server_pid():
    display = os.environ.get("DISPLAY", "")
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        if args and args[0].endswith(b"Xvfb") and display.encode() in args:
            return int(pid)
    return None


def environment(env):
    e = dict(os.environ, **QUIET)
    e.update(env)
    return e


def launch(cmd, env, mark="1", phases=None):
    """Starts cmd and waits for its first frame: the process and the start-up in ms. With
    phases (a dict), each phase's ms is appended to phases[name]."""
    extra = dict(env, CELLBREAK_MARK_FIRST_FRAME=mark)
    trace = None
    if phases is not None:
        trace = os.path.join(fresh_folder(), "trace.txt")
        extra["CELLBREAK_STARTUP_TRACE"] = trace
    e = environment(extra)
    start = time.monotonic_ns()
    p = subprocess.Popen(command(cmd), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=e,
                         text=True)
    line = p.stdout.readline().split()
    if len(line) != 2 or line[0] != "first-frame":
        p.kill()
        sys.exit(f"probe: {' '.join(command(cmd))} did not report its first frame")
    if trace is not None:
        previous = start
        with open(trace) as f:  # written before the first-frame line
            for mark in f:
                _, name, ns = mark.split()
                phases.setdefault(name, []).append((int(ns) - previous) / 1e6)
                previous = int(ns)
    return p, (int(line[1]) - start) / 1e6


def stop(p):
    p.send_signal(signal.SIGTERM)  # SDL turns it into a quit event
    try:
        p.wait(timeout=10)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


def view(cmd, env, mark="1"):
    """CPU % of one core (process, X server) and peak RSS in MB over WINDOW seconds."""
    xpid = x_server_pid()
    p, _ = launch(cmd, env, mark)
    time.sleep(1)  # past start-up
    c0, x0, t0 = cpu_seconds(p.pid), cpu_seconds(xpid) if xpid else 0, time.monotonic()
    time.sleep(WINDOW)
    c1, x1, t1 = cpu_seconds(p.pid), cpu_seconds(xpid) if xpid else 0, time.monotonic()
    peak = status_kb(p.pid, "VmHWM") / 1024
    kinds = resident_by_kind(p.pid)
    stop(p)
    return 100 * (c1 - c0) / (t1 - t0), 100 * (x1 - x0) / (t1 - t0), peak, kinds


def minimal_redraw(env, size):
    """The minimal program's redraw (median ms) and its peak resident set (MB) in a window of
    size: the same window's buffers as the game's walk at that size."""
    out = subprocess.run(MINIMAL + ["--window", size, "--redraw", "200"], env=environment(env),
                         capture_output=True, text=True, timeout=60).stdout.split()
    return float(out[out.index("redraw-ms") + 1]), int(out[out.index("peak-rss") + 1]) / 1024


def play(env, size):
    """The episode-1 walk-through in the window: frame figures (ms) and the peak RSS (MB)."""
    folder = fresh_folder()
    log = os.path.join(folder, "frames.txt")
    cmd = [CELLBREAK_BIN, "--data-dir", os.path.join(folder, "data"), "--window", size,
           "--system-language", "English", "--script", PLAY]
    r = subprocess.run(cmd, env=environment(dict(env, CELLBREAK_FRAME_LOG=log,
                                                 CELLBREAK_PLAY_PACE="1")),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    if r.returncode != 0:
        sys.exit(f"probe: the play {PLAY} failed in the window ({size}, status {r.returncode})")
    frames, peak = [], 0
    with open(log) as f:
        for line in f:
            a = line.split()
            if a[0] == "frame":
                frames.append((float(a[1]), float(a[2]), a[3]))
            elif a[0] == "peak-rss":
                peak = int(a[1]) / 1024
    redraw, other, load, first, again, held = [], [], [], [], [], []
    # The first frame on screen is the start-up's (measured above, with the frames before it,
    # which present nothing: the start scene is never drawn); the walk's figures start after it.
    while frames and frames[0][1] < 0:
        frames.pop(0)
    seen, previous, showing, waiting = set(), frames[0][2] if frames else None, None, 0
    frames = frames[1:]
    for total, render, scene in frames:
        if showing is not None and render < 0:
            waiting += 1  # the window keeps the last view while its pictures are finished
            other.append(total)
        elif showing is not None:
            (again if showing in seen else first).append(total)
            held.append(waiting)
            seen.add(showing)
            showing, waiting = None, 0
        else:
            other.append(total)
            if render >= 0:
                redraw.append(render)
        if previous is not None and scene != previous:
            load.append(total)
            showing = scene
        if showing is None:
            seen.add(scene)  # a view counts as seen once it has been drawn
        previous = scene
    return {
        "redraw": statistics.median(redraw),
        "redraw_max": max(redraw),
        "other_max": max(other),
        "load_max": max(load),
        "first_max": max(first) if first else 0,
        "again_max": max(again) if again else 0,
        "slow": sum(1 for t in other + load + first + again if t > 16.7),
        "held_median": statistics.median(held) if held else 0,
        "held_max": max(held) if held else 0,
        "frames": len(frames),
        "peak": peak,
    }


PHASES = [  # mark, what ends there
    ("main", "process start -> main (libraries, constructors)"),
    ("settings", "settings"),
    ("runtime", "runtime, device id, volumes"),
    ("start-scene", "start scene loaded (framework start)"),
    ("sdl-video", "SDL video init"),
    ("window", "window"),
    ("renderer", "renderer"),
    ("init", "icon, sound, screen size"),
    ("first-update", "first frame's update (scene loads)"),
    ("first-frame", "first frame's draw and present"),
    ("marked-frame", "frames until MenuStart's first"),
]


def print_phases(phases):
    """Per renderer: each phase's median ms, the game to MenuStart beside the minimal program."""
    for renderer, _ in RENDERERS:
        game = phases.get(f"cellbreak to MenuStart, {renderer}", {})
        minimal = phases.get(f"minimal, {renderer}", {})
        print(f"\nPhases of the start, {renderer} (median ms; each from the mark before it):")
        print(f"  {'':50s} {'cellbreak':>10s} {'minimal':>10s}")
        totals = [0.0, 0.0]
        for mark, label in PHASES:
            cells = []
            for i, table in enumerate((game, minimal)):
                if mark in table:
                    v = statistics.median(table[mark])
                    totals[i] += v
                    cells.append(f"{v:10.1f}")
                else:
                    cells.append(f"{'-':>10s}")
            print(f"  {label:50s} " + " ".join(cells))
        print(f"  {'sum of the medians':50s} {totals[0]:10.1f} {totals[1]:10.1f}")


def main():
    starts = [(f"minimal, {name}", MINIMAL, env, "1") for name, env in RENDERERS]
    starts += [(f"cellbreak to MenuStart, {name}", cellbreak(), env, "MenuStart")
               for name, env in RENDERERS]
    starts += [("game FirstLook, software", GAME, SOFTWARE, "1")]
    for _, cmd, env, mark in starts:  # warm the page cache once
        stop(launch(cmd, env, mark)[0])
    times = {name: [] for name, *_ in starts}
    phases = {name: {} for name, *_ in starts}
    for _ in range(RUNS):
        for name, cmd, env, mark in starts:
            p, ms = launch(cmd, env, mark, phases[name])
            stop(p)
            times[name].append(ms)
    median = {name: statistics.median(t) for name, t in times.items()}
    print(f"Start-up to the first presented frame (median of {RUNS}, ms; ratio to the minimal "
          "program on the same renderer):")
    for name, *_ in starts:
        t = times[name]
        base = median[f"minimal, {name.rsplit(', ', 1)[1]}"]
        print(f"  {name:36s} {median[name]:7.1f}   {median[name] / base:5.2f}x   "
              f"(min {min(t):.1f}, max {max(t):.1f})")
    print_phases(phases)
    if os.environ.get("MEASURE_STARTUP_ONLY") == "1":
        return

    print(f"\nViews over {WINDOW:.0f} s at 60 Hz (CPU in % of one core; peak resident MB, and "
          "above the minimal program on the same renderer):")
    print(f"  {'':40s} {'process':>8s} {'X server':>9s} {'peak RSS':>9s} {'above':>7s}")
    minimal_peak, minimal_kinds, menu_kinds = {}, {}, {}
    for name, env in RENDERERS:
        cpu, xcpu, peak, minimal_kinds[name] = view(MINIMAL, env)
        minimal_peak[name] = peak
        print(f"  {'still, minimal, ' + name:40s} {cpu:7.1f}% {xcpu:8.1f}% {peak:8.1f}")
    for label, cmd, mark in [("still, cellbreak MenuStart", cellbreak(), "MenuStart"),
                             ("moving, game FirstLook", GAME + ["--animate"], "1")]:
        for name, env in RENDERERS:
            cpu, xcpu, peak, kinds = view(cmd, env, mark)
            if mark == "MenuStart":
                menu_kinds[name] = kinds
            print(f"  {label + ', ' + name:40s} {cpu:7.1f}% {xcpu:8.1f}% {peak:8.1f} "
                  f"{peak - minimal_peak[name]:+6.1f}")

    print("\nResident memory at the end of the still view, by what holds it (MB):")
    print(f"  {'':30s} " + " ".join(f"{k:>16s}" for k in KINDS))
    for name, _ in RENDERERS:
        rows = [("minimal, " + name, minimal_kinds[name], ""),
                ("cellbreak MenuStart, " + name, menu_kinds[name], ""),
                ("  above the minimal", {k: menu_kinds[name][k] - minimal_kinds[name][k]
                                         for k in KINDS}, "+")]
        for label, kinds, sign in rows:
            print(f"  {label:30s} " + " ".join(f"{kinds[k]:{sign}16.1f}" for k in KINDS))
    print("  graphics driver: its libraries' pages (libLLVM, *_dri.so, libGL...); program code:\n"
          "  the executable's; allocated: heap and anonymous memory of every part of the process.")

    print("\nEpisode 1 walked in the window (main-thread ms per frame; redraw ratio to the "
          "minimal program's clear and present of the same window):")
    header = ["redraw", "ratio", "max", "fades+", "load", "1st new", "1st again", ">16.7",
              "RSS", "above"]
    print(f"  {'':26s} " + " ".join(f"{h:>9s}" for h in header))
    for name, env in RENDERERS:
        for size in ["1280x720", "2340x1080"]:
            f = play(env, size)
            base, base_peak = minimal_redraw(env, size)
            row = [f["redraw"], f["redraw"] / base, f["redraw_max"], f["other_max"],
                   f["load_max"], f["first_max"], f["again_max"], f["slow"], f["peak"],
                   f["peak"] - base_peak]
            cells = [f"{row[0]:9.2f}", f"{row[1]:8.1f}x"] + [f"{v:9.2f}" for v in row[2:7]]
            cells += [f"{row[7]:9d}", f"{row[8]:9.1f}", f"{row[9]:+9.1f}"]
            print(f"  {name + ', ' + size:26s} " + " ".join(cells) +
                  f"   (minimal redraw {base:.2f} ms, peak {base_peak:.1f} MB; {f['frames']} frames; "
                  f"a new view shown "
                  f"after {f['held_median']:g} frames, at most {f['held_max']})")
    print("  redraw: median of presented frames that are not a view's first; max: the slowest of\n"
          "  them; fades+: the slowest frame other than a view change (fades, taps, animations);\n"
          "  load: the slowest frame that loads a view; 1st new / 1st again: the slowest first\n"
          "  drawn frame of a view on its first visit / on a later one (frames the window keeps\n"
          "  the last view while the new one's pictures are finished count under fades+, and\n"
          "  how many they were is 'shown after'); >16.7: frames over 16.7 ms; RSS: the walk's\n"
          "  peak resident set, above the minimal program's peak in a window of the same size.")


if __name__ == "__main__":
    try:
        main()
    finally:
        for folder in FOLDERS:
            shutil.rmtree(folder, ignore_errors=True)
