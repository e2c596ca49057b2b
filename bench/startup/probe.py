"""Runs the start-up, still-view and moving-view measurements of measure.sh inside an X server.

Each program prints "first-frame <CLOCK_MONOTONIC ns>" right after its first present (the game
when CELLBREAK_MARK_FIRST_FRAME=1); start-up is that moment minus the moment just before the
process was spawned. CPU is the process's user+system time (all threads) over the window, plus
the X server's, in percent of one core; memory is the process's peak resident set (VmHWM).
"""
import os
import signal
import statistics
import subprocess
import sys
import time

BENCH = sys.argv[1]
RUNS = int(os.environ.get("MEASURE_RUNS", "10"))
WINDOW = float(os.environ.get("MEASURE_SECONDS", "10"))
TICK = os.sysconf("SC_CLK_TCK")

GAME = [os.path.join(BENCH, "startup_game"), "FirstLook"]
# The real executable from its start scene (installer, ads service) to the main menu's first frame.
CELLBREAK = [os.path.join(BENCH, "..", "cellbreak"), "--data-dir", "/tmp/cellbreak-measure"]
MINIMAL = [os.path.join(BENCH, "startup_minimal")]
SOFTWARE = {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}
OPENGL = {"SDL_RENDER_DRIVER": "opengl"}
QUIET = {"SDL_AUDIODRIVER": "dummy"}  # no sound device here; keeps ALSA from probing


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


def launch(cmd, env):
    e = dict(os.environ, CELLBREAK_MARK_FIRST_FRAME="1", **QUIET)
    e.update(env)
    start = time.monotonic_ns()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=e, text=True)
    line = p.stdout.readline().split()
    if len(line) != 2 or line[0] != "first-frame":
        p.kill()
        sys.exit(f"probe: {' '.join(cmd)} did not report its first frame")
    return p, (int(line[1]) - start) / 1e6


def stop(p):
    p.send_signal(signal.SIGTERM)  # SDL turns it into a quit event
    try:
        p.wait(timeout=10)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


def view(cmd, env):
    """CPU % of one core (process, X server) and peak RSS in MB over WINDOW seconds."""
    xpid = x_server_pid()
    p, _ = launch(cmd, env)
    time.sleep(1)  # past start-up
    c0, x0, t0 = cpu_seconds(p.pid), cpu_seconds(xpid) if xpid else 0, time.monotonic()
    time.sleep(WINDOW)
    c1, x1, t1 = cpu_seconds(p.pid), cpu_seconds(xpid) if xpid else 0, time.monotonic()
    peak = status_kb(p.pid, "VmHWM") / 1024
    stop(p)
    return 100 * (c1 - c0) / (t1 - t0), 100 * (x1 - x0) / (t1 - t0), peak


def main():
    configs = [
        ("minimal, SDL default renderer", MINIMAL, {}),
        ("minimal, software renderer", MINIMAL, SOFTWARE),
        ("game FirstLook, default renderer", GAME, {}),
        ("game FirstLook, opengl renderer", GAME, OPENGL),
        ("cellbreak to MenuStart, default renderer", CELLBREAK, {"CELLBREAK_MARK_FIRST_FRAME": "MenuStart"}),
    ]
    for _, cmd, env in configs:  # warm the page cache once
        stop(launch(cmd, env)[0])
    times = {name: [] for name, _, _ in configs}
    for _ in range(RUNS):
        for name, cmd, env in configs:
            p, ms = launch(cmd, env)
            stop(p)
            times[name].append(ms)
    print(f"Start-up to the first presented frame (median of {RUNS}, ms):")
    for name, _, _ in configs:
        t = times[name]
        print(f"  {name:40s} {statistics.median(t):7.1f}   (min {min(t):.1f}, max {max(t):.1f})")
    base = statistics.median(times["minimal, SDL default renderer"])
    soft = statistics.median(times["minimal, software renderer"])
    game = statistics.median(times["game FirstLook, default renderer"])
    print(f"  game / minimal (default): {game / base:.2f}x   game / minimal (software): {game / soft:.2f}x")
    menu = statistics.median(times["cellbreak to MenuStart, default renderer"])
    print(f"  cellbreak MenuStart / minimal (default): {menu / base:.2f}x   / minimal (software): {menu / soft:.2f}x")

    print(f"\nViews over {WINDOW:.0f} s at 60 Hz (CPU in % of one core; peak resident MB):")
    print(f"  {'':48s} {'process':>8s} {'X server':>9s} {'peak RSS':>9s}")
    for name, cmd, env in [
        ("still, game, default renderer", GAME, {}),
        ("still, game, opengl renderer", GAME, OPENGL),
        ("still, minimal, SDL default renderer", MINIMAL, {}),
        ("still, cellbreak MenuStart, default renderer", CELLBREAK, {}),
        ("moving, game, software renderer", GAME + ["--animate"], SOFTWARE),
        ("moving, game, opengl renderer", GAME + ["--animate"], OPENGL),
    ]:
        cpu, xcpu, peak = view(cmd, env)
        print(f"  {name:48s} {cpu:7.1f}% {xcpu:8.1f}% {peak:8.1f}")


if __name__ == "__main__":
    main()
