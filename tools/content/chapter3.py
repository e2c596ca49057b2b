#!/usr/bin/env python3
"""Writes chapter 3's view scenes (content/scenes), its inventory prefab and its SVG art
(content/art/Chapter3) from the tables below. Run it by hand after changing them:

    python3 tools/content/chapter3.py

The outputs are committed like every other scene and art source; the build only converts the
SVGs. The views are drawn 22 x 10 world units (the camera's full height, the widest aspect), at
75 pixels a unit; world (x, y) maps to picture (75 (x + 11), 75 (5 - y)). Object names are the
ones the controllers and the navigation look up.
"""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "content", "art", "Chapter3")
SCENES = os.path.join(ROOT, "content", "scenes")
PREFABS = os.path.join(ROOT, "content", "prefabs")

W, H, PPU = 1650, 750, 75
INK = "#1d2428"

# --- palette: a white laboratory building, hazard yellow, green glow --------------------------
WALL = "#dfe5e4"
WALL_SIDE = "#c8d0cf"
CEIL = "#eef2f1"
FLOOR = "#8f9a99"
TILE = "#7f8a89"
LAB_WALL = "#e9efee"
LAB_SIDE = "#cfd8d6"
HAZARD = "#f2c12e"
GLOW = "#5dff9a"
WOOD = "#9a6a43"
WOOD_DARK = "#6e4a2e"
STEEL = "#9fabb0"
STEEL_DARK = "#6b777c"


def P(x, y):
    """World point to picture pixels."""
    return ((x + 11) * PPU, (5 - y) * PPU)


DEFS = f"""<defs>
<linearGradient id="wallShade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0.10"/><stop offset="0.55" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.16"/></linearGradient>
<linearGradient id="floorShade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0.22"/><stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient>
<radialGradient id="greenGlow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{GLOW}" stop-opacity="0.6"/><stop offset="1" stop-color="{GLOW}" stop-opacity="0"/></radialGradient>
<radialGradient id="lampGlow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fffbe0" stop-opacity="0.7"/><stop offset="1" stop-color="#fffbe0" stop-opacity="0"/></radialGradient>
<radialGradient id="vignette" cx="0.5" cy="0.48" r="0.75"><stop offset="0.6" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.35"/></radialGradient>
<linearGradient id="steelShade" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0.3"/><stop offset="0.5" stop-color="#fff" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.2"/></linearGradient>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1b2a4a"/><stop offset="0.6" stop-color="#5a4a78"/><stop offset="1" stop-color="#f2a25c"/></linearGradient>
<linearGradient id="fire" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff3b0"/><stop offset="0.5" stop-color="#ffb23a"/><stop offset="1" stop-color="#e2452b"/></linearGradient>
<pattern id="hazard" width="60" height="60" patternUnits="userSpaceOnUse" patternTransform="rotate(45)"><rect width="60" height="60" fill="{HAZARD}"/><rect width="28" height="60" fill="#262626"/></pattern>
</defs>
"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{DEFS}{body}</svg>\n')


def poly(points, fill, sw=5, extra=""):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f'<polygon points="{pts}" fill="{fill}" stroke="{INK}" stroke-width="{sw}" '
            f'stroke-linejoin="round" {extra}/>\n')


def rect(x, y, w, h, fill, sw=5, rx=0, extra=""):
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" '
            f'fill="{fill}" stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>\n')


def plain(x, y, w, h, fill, extra=""):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" fill="{fill}" {extra}/>\n'


def circle(cx, cy, r, fill, sw=5, extra=""):
    stroke = "" if 'stroke="' in extra else f'stroke="{INK}" '
    return (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}" {stroke}'
            f'stroke-width="{sw}" {extra}/>\n')


def line(x1, y1, x2, y2, sw=3, color=INK, extra=""):
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{color}" '
            f'stroke-width="{sw}" stroke-linecap="round" {extra}/>\n')


def path(d, fill, sw=5, extra=""):
    stroke = "" if 'stroke="' in extra else f'stroke="{INK}" '
    return (f'<path d="{d}" fill="{fill}" {stroke}stroke-width="{sw}" '
            f'stroke-linejoin="round" stroke-linecap="round" {extra}/>\n')


# --- the view kit --------------------------------------------------------------------------
# A room seen from its middle: back wall between (bx0, by0) and (bx1, by1) in pixels.
BACK = (430, 150, 1220, 560)


def room(wall=WALL, side=WALL_SIDE, ceil=CEIL, floor=FLOOR, back=BACK, tiles=True):
    bx0, by0, bx1, by1 = back
    s = poly([(0, 0), (W, 0), (bx1, by0), (bx0, by0)], ceil)
    s += poly([(0, 0), (bx0, by0), (bx0, by1), (0, H)], side)
    s += poly([(W, 0), (bx1, by0), (bx1, by1), (W, H)], side)
    s += poly([(0, H), (bx0, by1), (bx1, by1), (W, H)], floor)
    if tiles:
        for i in range(1, 9):
            t = i / 9
            xb = bx0 + (bx1 - bx0) * t
            xf = -200 + (W + 400) * t
            s += line(xb, by1, xf, H, 2, INK, 'opacity="0.18"')
        for y in (600, 650, 710):
            k = (y - by1) / (H - by1)
            s += line(bx0 * (1 - k), y, bx1 + (W - bx1) * k, y, 2, INK, 'opacity="0.18"')
    s += poly([(0, H), (bx0, by1), (bx1, by1), (W, H)], "url(#floorShade)", 0)
    s += rect(bx0, by0, bx1 - bx0, by1 - by0, wall)
    s += plain(bx0, by0, bx1 - bx0, by1 - by0, "url(#wallShade)")
    # ceiling lamp
    cx = (bx0 + bx1) / 2
    s += rect(cx - 120, 40, 240, 26, "#f7f9f9", 4, 8)
    s += f'<ellipse cx="{cx}" cy="90" rx="260" ry="80" fill="url(#lampGlow)"/>\n'
    # skirting
    s += plain(bx0, by1 - 14, bx1 - bx0, 14, "#b3bcbb")
    return s


def hazard_band(x, y, w, h):
    return rect(x, y, w, h, "url(#hazard)", 4)


def door(x, y, w, h, fill="#cfd6d6", handle=True, window=True, sign=None):
    """A closed door in pixels, top-left (x, y)."""
    s = rect(x - 10, y - 10, w + 20, h + 10, "#aab4b4", 5)
    s += rect(x, y, w, h, fill, 5)
    s += plain(x, y, w * 0.15, h, "#ffffff", 'opacity="0.25"')
    if window:
        s += rect(x + w * 0.25, y + h * 0.12, w * 0.5, h * 0.22, "#9fc8cf", 4, 4)
    if handle:
        s += rect(x + w * 0.78, y + h * 0.52, w * 0.12, 14, STEEL, 4, 6)
    if sign == "hazard":
        s += hazard_band(x + w * 0.1, y + h * 0.42, w * 0.8, h * 0.06)
        s += radiation(x + w / 2, y + h * 0.68, min(w, h) * 0.16)
    if sign == "exit":
        s += rect(x + w * 0.2, y - 60, w * 0.6, 40, "#2f9e55", 4, 6)
        s += path(f"M{x + w * 0.35},{y - 40} l30,-12 v8 h40 v8 h-40 v8 z", "#ffffff", 2)
    return s


def radiation(cx, cy, r):
    s = circle(cx, cy, r, HAZARD, 4)
    for a in (90, 210, 330):
        a0, a1 = math.radians(a - 30), math.radians(a + 30)
        rr = r * 0.82
        s += path(f"M{cx},{cy} L{cx + rr * math.cos(a0):.1f},{cy - rr * math.sin(a0):.1f} "
                  f"A{rr:.1f},{rr:.1f} 0 0 1 {cx + rr * math.cos(a1):.1f},{cy - rr * math.sin(a1):.1f} Z",
                  "#262626", 0)
    s += circle(cx, cy, r * 0.16, "#262626", 0)
    return s


def doorway(x, y, w, h):
    """An open doorway: a dark hole with a lit floor beyond."""
    s = rect(x - 10, y - 10, w + 20, h + 10, "#aab4b4", 5)
    s += rect(x, y, w, h, "#2a3336", 5)
    s += poly([(x, y + h), (x + w * 0.25, y + h * 0.7), (x + w * 0.75, y + h * 0.7), (x + w, y + h)],
              "#4a5558", 0)
    return s


def table(x, y, w, h=26, legs=140, top=WOOD):
    s = rect(x + 20, y + h, 22, legs, WOOD_DARK, 4)
    s += rect(x + w - 42, y + h, 22, legs, WOOD_DARK, 4)
    s += rect(x, y, w, h, top, 5, 6)
    return s


def bench(x, y, w, h=150):
    """A white lab bench with steel top and drawers."""
    s = rect(x, y + 24, w, h, "#f3f6f6", 5, 4)
    for i in range(3):
        dx = x + 16 + i * (w - 32) / 3
        s += rect(dx, y + 44, (w - 32) / 3 - 12, h - 40, "#e3e9e9", 4, 4)
        s += rect(dx + (w - 32) / 6 - 30, y + 60, 48, 10, STEEL, 3, 4)
    s += rect(x - 10, y, w + 20, 28, STEEL, 5, 4)
    return s


def shelf(x, y, w, n=3, gap=90):
    s = ""
    for i in range(n):
        s += rect(x, y + i * gap, w, 16, WOOD, 4, 3)
    s += rect(x, y - 20, 14, gap * (n - 1) + 40, WOOD_DARK, 4)
    s += rect(x + w - 14, y - 20, 14, gap * (n - 1) + 40, WOOD_DARK, 4)
    return s


def flask(x, y, s=1.0, liquid=GLOW):
    r = 26 * s
    out = f'<ellipse cx="{x}" cy="{y - r * 0.6}" rx="{r * 1.6}" ry="{r * 1.2}" fill="url(#greenGlow)"/>\n'
    out += path(f"M{x - 8 * s},{y - 60 * s} v22 L{x - r},{y} h{2 * r} L{x + 8 * s},{y - 38 * s} v-22 z",
                "#dff3f6", 4)
    out += path(f"M{x - r * 0.75},{y - 4} L{x - 10 * s},{y - 24 * s} h{20 * s} L{x + r * 0.75},{y - 4} z",
                liquid, 0)
    return out


def window(x, y, w, h, night=True, bars=False):
    s = rect(x - 12, y - 12, w + 24, h + 24, "#f6f8f8", 5)
    s += rect(x, y, w, h, "#23355a" if night else "#8fc3e6", 4)
    if night:
        for i, (sx, sy) in enumerate([(0.2, 0.3), (0.7, 0.2), (0.5, 0.6), (0.85, 0.7)]):
            s += circle(x + w * sx, y + h * sy, 3, "#fffbe0", 0)
        for i in range(5):
            bw = w / 6
            bh = h * (0.25 + 0.1 * (i % 3))
            s += plain(x + i * bw * 1.2, y + h - bh, bw, bh, "#1a2238")
            s += plain(x + i * bw * 1.2 + bw * 0.3, y + h - bh + 10, 6, 6, "#ffd86b")
    s += line(x + w / 2, y, x + w / 2, y + h, 5)
    s += line(x, y + h / 2, x + w, y + h / 2, 5)
    if bars:
        for i in range(1, 6):
            s += line(x + i * w / 6, y - 6, x + i * w / 6, y + h + 6, 7, STEEL_DARK)
    return s


def vignette():
    return plain(0, 0, W, H, "url(#vignette)")


def corridor(wall=WALL, side=WALL_SIDE, back=(620, 190, 1030, 500)):
    """A long corridor: the far wall small in the middle."""
    return room(wall, side, CEIL, FLOOR, back)


# --- items (240 x 240 pictures, saturated, a little larger than life) ------------------------
def item_svg(body, size=240):
    return svg(size, size, body)


ITEMS = {
    "Headphones": item_svg(
        path("M50,140 Q50,40 120,40 Q190,40 190,140", "none", 18, 'stroke="#1d2428"')
        + path("M50,140 Q50,40 120,40 Q190,40 190,140", "none", 10, 'stroke="#e84a5f"')
        + rect(28, 120, 48, 78, "#e84a5f", 5, 18) + rect(164, 120, 48, 78, "#e84a5f", 5, 18)
        + rect(40, 132, 24, 54, "#2b2b2b", 3, 10) + rect(176, 132, 24, 54, "#2b2b2b", 3, 10)),
    "Axe": item_svg(
        '<g transform="rotate(-30 120 120)">'
        + rect(108, 30, 24, 190, "#c98a4b", 5, 8)
        + path("M96,36 L168,24 Q190,60 170,104 L96,92 Z", "#d9342b", 5)
        + path("M168,24 Q190,60 170,104", "none", 8, 'stroke="#dfe5e6"')
        + '</g>'),
    "Microphone": item_svg(
        rect(100, 120, 40, 90, "#3a3f44", 5, 10)
        + circle(120, 86, 52, "#9aa3a8", 5)
        + ''.join(line(80 + i * 16, 50, 80 + i * 16, 122, 3, INK, 'opacity="0.45"') for i in range(6))
        + rect(108, 200, 24, 26, "#2a73d9", 4, 4)),
    "Battery": item_svg(
        rect(60, 60, 120, 160, "#2a73d9", 5, 14)
        + rect(60, 60, 120, 50, "#1d2428", 0, 0, 'opacity="0.25"')
        + rect(88, 36, 24, 26, STEEL, 4, 4) + rect(130, 36, 24, 26, STEEL, 4, 4)
        + path("M126,120 L100,166 h20 l-8,40 l34,-54 h-22 l10,-32 z", HAZARD, 4)),
    "Timer": item_svg(
        rect(40, 70, 160, 110, "#34383d", 5, 16)
        + rect(58, 92, 124, 58, "#0f1a12", 4, 6)
        + '<text x="120" y="132" font-family="DejaVu Sans Mono" font-weight="bold" font-size="32" '
          'fill="#ff4a3a" text-anchor="middle">00:10</text>'
        + rect(60, 48, 30, 24, "#e84a5f", 4, 4) + rect(150, 48, 30, 24, "#2f9e55", 4, 4)
        + path("M70,180 q-20,30 10,40", "none", 6, 'stroke="#e84a5f"')
        + path("M170,180 q20,30 -10,40", "none", 6, 'stroke="#2a73d9"')),
    "Lighter": item_svg(
        rect(80, 100, 80, 120, "#f28c28", 5, 12)
        + rect(80, 74, 80, 34, STEEL, 5, 6)
        + circle(104, 90, 10, STEEL_DARK, 3)
        + path("M138,72 Q120,40 140,14 Q150,44 162,56 Q166,72 150,74 Z", "url(#fire)", 3)),
    "Handle": item_svg(
        rect(92, 40, 56, 170, STEEL, 5, 14)
        + circle(120, 86, 18, STEEL_DARK, 4)
        + path("M120,86 L120,96 L212,118 L212,86 L130,70 Z", "#c0c9cd", 5)
        + rect(104, 150, 32, 40, STEEL_DARK, 4, 6)),
    "Dynamite": item_svg(
        '<g transform="rotate(-12 120 120)">'
        + ''.join(rect(52 + i * 46, 70, 44, 140, "#d9342b", 5, 10) for i in range(3))
        + rect(44, 120, 152, 26, "#1d2428", 4, 4)
        + path("M120,70 Q130,30 170,26", "none", 6, 'stroke="#3a3f44"')
        + circle(172, 24, 8, "#ffb23a", 3)
        + '</g>'),
    "Bomb": item_svg(
        ''.join(rect(40 + i * 46, 86, 44, 134, "#d9342b", 5, 10) for i in range(3))
        + rect(70, 40, 100, 66, "#34383d", 5, 10)
        + rect(82, 52, 76, 34, "#0f1a12", 3, 4)
        + '<text x="120" y="76" font-family="DejaVu Sans Mono" font-weight="bold" font-size="20" '
          'fill="#ff4a3a" text-anchor="middle">0:10</text>'
        + path("M72,100 Q40,140 60,180", "none", 6, 'stroke="#e84a5f"')
        + path("M168,100 Q200,140 180,180", "none", 6, 'stroke="#2a73d9"')
        + rect(34, 150, 172, 22, "#1d2428", 3, 4)),
}


# --- the radio --------------------------------------------------------------------------
# The close-up's three scales: row y (world), needle range -4.2 .. 4.2, green windows.
RADIO_ROWS = [1.9, 0.2, -1.5]
RADIO_WINDOWS = [(1.6, 1.9), (-2.2, -1.8), (3.4, 3.9)]
RADIO_START = [3.0, -0.6, 4.15]  # the needles' local x when the view opens
PANEL_W, PANEL_H = 12.6, 6.6  # world units of the close-up panel, centred at (0, 0.3)
PANEL_Y = 0.3
RADIO_SCALE = 0.85


def radio_panel_svg():
    pw, ph = PANEL_W * PPU, PANEL_H * PPU

    def Q(x, y):  # world point to panel pixels
        return ((x + PANEL_W / 2) * PPU, (PANEL_Y + PANEL_H / 2 - y) * PPU)

    s = rect(6, 6, pw - 12, ph - 12, "#5b4a3a", 6, 28)
    s += rect(26, 26, pw - 52, ph - 52, "#2d2620", 4, 18)
    for row, (lo, hi) in zip(RADIO_ROWS, RADIO_WINDOWS):
        x0, y0 = Q(-4.5, row + 0.45)
        x1, _ = Q(4.5, row)
        s += rect(x0, y0, x1 - x0, 0.9 * PPU, "#f4e6c4", 4, 10)
        # the frequency ticks
        for i in range(-42, 43, 3):
            tx, ty = Q(i / 10, row - 0.1)
            big = i % 15 == 0
            s += line(tx, ty, tx, ty - (22 if big else 12), 3 if big else 2, "#5b4a3a")
        # the band where the call gets through
        gx0, gy0 = Q(lo, row + 0.4)
        gx1, gy1 = Q(hi, row - 0.4)
        s += rect(gx0, gy0, gx1 - gx0, gy1 - gy0, "#4fd27e", 3, 6, 'opacity="0.85"')
        # the lamps' sockets
        for dy in (0.33, -0.33):
            lx, ly = Q(-5.45, row + dy)
            s += circle(lx, ly, 0.25 * PPU, "#1a1512", 4)
        kx, ky = Q(5.3, row)
        s += circle(kx, ky, 0.55 * PPU, "#1a1512", 4)
    # the speaker grille at the bottom
    for i in range(18):
        gx, gy = Q(-4.0 + i * 0.47, -2.45)
        s += rect(gx, gy, 0.22 * PPU, 0.45 * PPU, "#1a1512", 2, 4)
    return svg(int(pw), int(ph), s)


def needle_svg():
    return svg(30, 90, rect(9, 4, 12, 82, "#d9342b", 3, 5) + circle(15, 10, 8, "#d9342b", 3))


def knob_svg():
    s = circle(60, 60, 52, "#c7b08a", 5)
    for i in range(12):
        a = math.radians(i * 30)
        s += line(60 + 40 * math.cos(a), 60 + 40 * math.sin(a), 60 + 50 * math.cos(a),
                  60 + 50 * math.sin(a), 4)
    s += rect(54, 12, 12, 40, "#1d2428", 0, 4)
    return svg(120, 120, s)


def lamp_svg(color):
    return svg(60, 60, f'<circle cx="30" cy="30" r="29" fill="{color}" opacity="0.35"/>'
               + circle(30, 30, 18, color, 4) + circle(24, 24, 6, "#ffffff", 0, 'opacity="0.7"'))


def close_svg():
    return svg(90, 90, circle(45, 45, 40, "#e84a5f", 5)
               + line(28, 28, 62, 62, 9, "#ffffff") + line(62, 28, 28, 62, 9, "#ffffff"))


def table_radio_svg(scale=1.0):
    """The radio on the table, without its parts (420 x 260)."""
    s = rect(20, 40, 380, 200, "#7a5a3e", 6, 24)
    s += rect(40, 60, 200, 120, "#f4e6c4", 4, 10)
    for i in range(3):
        s += line(60, 90 + i * 30, 220, 90 + i * 30, 3, "#5b4a3a")
        s += rect(80 + i * 50, 80 + i * 30, 8, 22, "#d9342b", 2, 2)
    for i in range(3):
        s += circle(300, 90 + i * 45, 20, "#c7b08a", 4)
    for i in range(6):
        s += rect(50 + i * 32, 196, 18, 30, "#3b2c20", 2, 4)
    s += rect(330, 10, 10, 40, STEEL_DARK, 3)
    # the empty sockets of the parts: jack, microphone plug, battery bay
    s += rect(252, 196, 40, 30, "#1d2428", 3, 4)
    s += rect(300, 196, 40, 30, "#1d2428", 3, 4)
    s += rect(350, 150, 40, 76, "#1d2428", 3, 4)
    return svg(420, 260, s)


def explosion_svg():
    s = ""
    for r, c, o in ((300, "#e2452b", 0.75), (230, "#ffb23a", 0.85), (150, "#fff3b0", 0.95)):
        pts = []
        for i in range(28):
            a = math.radians(i * 360 / 28)
            rr = r * (1 if i % 2 == 0 else 0.72)
            pts.append((320 + rr * math.cos(a), 320 + rr * math.sin(a)))
        s += poly(pts, c, 0, f'opacity="{o}"')
    for i in range(10):
        a = math.radians(i * 36 + 10)
        s += circle(320 + 260 * math.cos(a), 320 + 260 * math.sin(a), 18, "#6b6b6b", 3)
    return svg(640, 640, s)


# --- backgrounds ------------------------------------------------------------------------
def bg_start1():
    s = room()
    s += window(560, 210, 220, 170, bars=True)
    # a hospital-like bed on the left, a locker on the right
    s += rect(250, 470, 380, 70, "#f6f8f8", 5, 10) + rect(250, 430, 120, 60, "#ffffff", 5, 20)
    s += rect(260, 540, 20, 120, STEEL, 4) + rect(600, 540, 20, 120, STEEL, 4)
    s += rect(1330, 200, 200, 420, "#b7c6c9", 5, 6) + line(1430, 210, 1430, 610, 4)
    s += door(900, 250, 190, 310, sign=None)
    return s + vignette()


def bg_start2():
    s = room(back=(520, 170, 1130, 540))
    s += door(730, 240, 190, 300)
    s += rect(560, 360, 110, 180, "#b7c6c9", 5, 6)
    s += rect(980, 320, 120, 22, WOOD, 4)
    s += flask(1010, 318, 0.8) + flask(1070, 318, 0.6, "#6fc3ff")
    # a warning poster
    s += rect(1180, 230, 130, 170, "#ffffff", 4) + radiation(1245, 300, 40)
    s += hazard_band(1190, 370, 110, 18)
    return s + vignette()


def bg_start3():
    s = room()
    s += window(470, 200, 200, 150)
    s += table(640, 420, 380, 26, 160)
    s += rect(1320, 240, 160, 340, "#b7c6c9", 5, 6)
    s += rect(1100, 200, 150, 110, "#ffffff", 4) + '<path d="M1120,280 l30,-40 l25,25 l40,-50" fill="none" stroke="#2f9e55" stroke-width="6"/>\n'
    return s + vignette()


def bg_table_radio():
    s = plain(0, 0, W, H, WALL) + plain(0, 0, W, H, "url(#wallShade)")
    s += rect(-20, 470, W + 40, 300, WOOD, 6) + plain(0, 470, W, 30, "#ffffff", 'opacity="0.15"')
    s += rect(180, 380, 200, 100, "#f6f8f8", 4, 6)  # a notepad
    for i in range(4):
        s += line(200, 405 + i * 18, 360, 405 + i * 18, 2, "#7f8a89")
    s += path("M1300,470 l40,-110 l20,8 l-40,110 z", "#e84a5f", 3)  # a pencil
    return s + vignette()


def bg_hallway3():
    s = corridor()
    s += door(270, 240, 150, 330)           # room 1, left (its door broken later)
    s += door(1230, 240, 150, 330)          # room 2, right
    s += door(730, 260, 190, 240, "#dfe3c8", sign="hazard")  # the laboratory
    s += hazard_band(620, 500, 410, 14)
    return s + vignette()


def bg_room1door():
    s = room()
    s += doorway(700, 220, 260, 340)
    s += rect(1280, 300, 160, 260, "#c9d3d2", 5, 6)
    s += rect(300, 230, 180, 130, "#ffffff", 4) + radiation(390, 295, 40)
    return s + vignette()


def door_wood_svg():
    w, h = 280, 360
    s = rect(6, 6, w - 12, h - 12, WOOD, 5, 4)
    for i in range(3):
        s += rect(30, 30 + i * 105, w - 60, 88, "#8a5c38", 4, 4)
    s += rect(w - 60, h / 2 - 10, 34, 18, STEEL, 4, 6)
    return svg(w, h, s)


def bg_room1():
    s = room(back=(470, 170, 1180, 560))
    s += table(560, 420, 300, 24, 140)
    s += shelf(980, 300, 180)
    s += window(520, 210, 200, 140)
    return s + vignette()


def bg_room1left():
    s = room(back=(350, 160, 1300, 560))
    s += table(470, 440, 700, 28, 180)
    s += rect(540, 300, 180, 140, "#3a3f44", 5, 8) + rect(556, 316, 148, 100, "#1f5f46", 3, 4)
    s += rect(1000, 380, 120, 60, "#f6f8f8", 4, 4)
    return s + vignette()


def bg_room1right():
    s = room(back=(350, 160, 1300, 560))
    s += shelf(560, 250, 540, 3, 110)
    s += rect(600, 190, 80, 60, "#c9a26b", 4) + rect(960, 300, 90, 60, "#c9a26b", 4)
    s += flask(700, 360, 0.8, "#6fc3ff")
    return s + vignette()


def bg_room2():
    s = room()
    s += rect(330, 300, 200, 300, "#b7c6c9", 5, 6)
    s += rect(1130, 280, 220, 320, "#b7c6c9", 5, 6)
    s += table(650, 440, 360, 24, 130)
    s += window(700, 200, 240, 150)
    return s + vignette()


def bg_room2left():
    s = room(back=(350, 160, 1300, 560))
    # a fire-safety board: the axe hangs on it
    s += rect(640, 200, 380, 320, "#e84a5f", 6, 8) + rect(660, 220, 340, 280, "#f6f8f8", 4, 6)
    s += rect(790, 240, 80, 22, STEEL_DARK, 3, 4) + rect(790, 420, 80, 22, STEEL_DARK, 3, 4)
    s += rect(1120, 380, 90, 180, "#d9342b", 5, 20)  # extinguisher
    s += rect(1140, 350, 50, 36, "#3a3f44", 4, 4)
    return s + vignette()


def bg_room2right():
    s = room(back=(350, 160, 1300, 560))
    s += rect(650, 200, 360, 300, "#c9d3d2", 5, 6)
    s += rect(810, 250, 40, 20, STEEL_DARK, 3, 4)  # the hook
    s += table(500, 470, 660, 24, 110)
    return s + vignette()


def lab_corridor(back=(620, 190, 1030, 500)):
    s = room(LAB_WALL, LAB_SIDE, CEIL, "#7f9090", back)
    bx0, by0, bx1, by1 = back
    s += poly([(0, H - 40), (bx0, by1 - 8), (bx1, by1 - 8), (W, H - 40), (W, H - 20), (bx1, by1), (bx0, by1), (0, H - 20)], HAZARD, 3)
    s += f'<ellipse cx="{W / 2}" cy="{by0 - 40}" rx="300" ry="60" fill="url(#greenGlow)" opacity="0.6"/>\n'
    return s


def bg_lab_hallway_middle():
    s = lab_corridor()
    s += door(715, 250, 220, 250, "#e4ecea", sign="hazard")
    s += rect(740, 200, 170, 36, "#2f9e55", 4, 6)
    s += radiation(825, 218, 14)
    return s + vignette()


def bg_lab_hallway_left():
    s = lab_corridor()
    s += door(260, 240, 160, 330, "#e4ecea", sign="hazard")  # laboratory 1
    s += door(735, 240, 180, 260, "#8f9a99", handle=False, window=False, sign="exit")  # the exit
    s += hazard_band(735, 470, 180, 20)
    return s + vignette()


def bg_lab_hallway_right():
    s = lab_corridor()
    s += door(735, 250, 180, 250, "#e4ecea", sign="hazard")
    s += rect(1200, 300, 180, 220, "#c9d3d2", 5, 6)
    return s + vignette()


def bg_lab2():
    s = room(LAB_WALL, LAB_SIDE)
    s += bench(470, 420, 320)
    s += bench(860, 420, 320)
    s += flask(560, 418) + flask(640, 418, 0.7, "#6fc3ff") + flask(1000, 418, 0.9)
    s += rect(700, 200, 250, 140, "#3a3f44", 5, 8) + rect(716, 216, 218, 108, "#1f5f46", 3, 4)
    s += '<path d="M730,290 l30,-20 l30,30 l30,-50 l30,40 l30,-20 l30,10" fill="none" stroke="#5dff9a" stroke-width="5"/>\n'
    return s + vignette()


def bg_lab2left():
    s = room(LAB_WALL, LAB_SIDE, back=(350, 160, 1300, 560))
    s += bench(420, 430, 800)
    s += rect(880, 380, 200, 60, "#dfe5e6", 5, 10) + rect(960, 300, 16, 84, STEEL, 4)  # sink
    s += flask(560, 428) + flask(650, 428, 0.8, "#6fc3ff")
    return s + vignette()


def bg_lab2right():
    s = room(LAB_WALL, LAB_SIDE, back=(350, 160, 1300, 560))
    s += bench(420, 430, 800)
    s += rect(1040, 300, 140, 132, "#3a3f44", 5, 8) + circle(1110, 366, 40, "#5a6468", 4)  # a scale
    s += flask(480, 428, 0.7) + flask(1200, 428, 0.8)
    return s + vignette()


def bg_lab3door():
    s = lab_corridor(back=(430, 150, 1220, 560))
    s += hazard_band(560, 180, 530, 30)
    return s + vignette()


def lab3door_closed_svg():
    """The laboratory's third door: heavy, no handle (just its empty socket)."""
    w, h = 420, 520
    s = rect(6, 6, w - 12, h - 12, "#d6dedc", 6, 6)
    s += rect(30, 30, w - 60, h - 60, "#e8eeec", 4, 4)
    s += hazard_band(40, 240, w - 80, 34)
    s += radiation(w / 2, 150, 60)
    s += rect(w - 86, 300, 40, 40, "#3a3f44", 4, 20)
    return svg(w, h, s)


def lab3door_open_svg():
    w, h = 420, 520
    s = rect(6, 6, w - 12, h - 12, "#2a3336", 6, 6)
    s += poly([(6, h - 6), (90, h - 140), (w - 90, h - 140), (w - 6, h - 6)], "#4a5558", 0)
    s += f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="160" ry="200" fill="url(#greenGlow)"/>\n'
    s += poly([(6, 6), (70, 30), (70, h - 30), (6, h - 6)], "#d6dedc", 5)
    s += rect(40, 300, 24, 40, STEEL, 3, 6)
    return svg(w, h, s)


def bg_lab3():
    s = room(LAB_WALL, LAB_SIDE)
    s += rect(520, 240, 200, 320, "#c9d3d2", 5, 6)  # a tank
    s += circle(620, 320, 50, "#1f5f46", 4) + f'<circle cx="620" cy="320" r="60" fill="url(#greenGlow)"/>\n'
    s += rect(930, 250, 220, 310, "#f3f6f6", 5, 6)  # a cabinet
    s += line(1040, 260, 1040, 550, 4)
    s += hazard_band(450, 540, 750, 18)
    return s + vignette()


def bg_lab3left():
    s = room(LAB_WALL, LAB_SIDE, back=(350, 160, 1300, 560))
    # a big centrifuge with a green glow
    s += f'<ellipse cx="820" cy="380" rx="300" ry="200" fill="url(#greenGlow)"/>\n'
    s += rect(640, 300, 360, 260, "#f3f6f6", 6, 20)
    s += circle(820, 380, 90, "#c9d3d2", 5) + circle(820, 380, 40, GLOW, 4)
    s += rect(680, 500, 280, 26, HAZARD, 4)
    return s + vignette()


def bg_lab3right():
    s = room(LAB_WALL, LAB_SIDE, back=(350, 160, 1300, 560))
    s += bench(380, 470, 380) + bench(1000, 470, 300)
    s += flask(460, 468, 0.8)
    return s + vignette()


def cabinet_closed_svg():
    w, h = 380, 420
    s = rect(6, 6, w - 12, h - 12, "#f3f6f6", 6, 8)
    s += rect(24, 24, w / 2 - 30, h - 48, "#e3e9e9", 4, 4)
    s += rect(w / 2 + 6, 24, w / 2 - 30, h - 48, "#e3e9e9", 4, 4)
    s += rect(w / 2 - 30, h / 2 - 30, 14, 60, STEEL, 3, 6) + rect(w / 2 + 16, h / 2 - 30, 14, 60, STEEL, 3, 6)
    s += radiation(w / 2, 70, 30)
    return svg(w, h, s)


def cabinet_open_svg():
    w, h = 560, 420
    s = rect(96, 6, w - 192, h - 12, "#3a4448", 6, 8)
    s += rect(110, 140, w - 220, 14, STEEL, 3) + rect(110, 280, w - 220, 14, STEEL, 3)
    s += poly([(6, 20), (96, 6), (96, h - 6), (6, h - 20)], "#e3e9e9", 5)
    s += poly([(w - 6, 20), (w - 96, 6), (w - 96, h - 6), (w - 6, h - 20)], "#e3e9e9", 5)
    s += flask(170, 138, 0.6) + flask(400, 278, 0.6, "#6fc3ff")
    return svg(w, h, s)


def bg_lab1():
    s = room(LAB_WALL, LAB_SIDE)
    s += f'<ellipse cx="825" cy="400" rx="250" ry="160" fill="url(#greenGlow)"/>\n'
    s += rect(700, 300, 250, 250, "#f3f6f6", 6, 20) + circle(825, 400, 70, "#c9d3d2", 5) + circle(825, 400, 28, GLOW, 4)
    s += rect(760, 540, 20, 40, "#3a3f44", 3) + rect(870, 540, 20, 40, "#3a3f44", 3)  # wheels: a mobile centrifuge
    s += bench(440, 440, 200) + bench(1010, 440, 200)
    return s + vignette()


def bg_lab1left():
    s = room(LAB_WALL, LAB_SIDE, back=(350, 160, 1300, 560))
    s += table(480, 450, 700, 26, 150, "#dfe5e6")
    s += rect(560, 220, 320, 200, "#ffffff", 5, 6)  # a whiteboard with a door sketch
    s += rect(640, 250, 90, 150, "none", 4) + rect(700, 320, 30, 12, STEEL_DARK, 2)
    s += path("M760,330 q40,-30 80,0", "none", 4)
    return s + vignette()


def bg_lab1right():
    s = room(LAB_WALL, LAB_SIDE, back=(350, 160, 1300, 560))
    s += bench(420, 430, 800)
    s += flask(520, 428) + flask(600, 428, 0.7, "#6fc3ff") + flask(1100, 428, 0.9)
    s += rect(720, 220, 240, 150, "#3a3f44", 5, 8) + rect(736, 236, 208, 118, "#1f5f46", 3, 4)
    return s + vignette()


def exit_door_bg(blown):
    s = lab_corridor(back=(350, 120, 1300, 580))
    x, y, w, h = 640, 170, 370, 410
    s += rect(x - 30, y - 30, w + 60, h + 30, "#7f8a89", 6)
    if not blown:
        s += rect(x, y, w, h, "#8f9a99", 6)
        for i in range(4):
            s += line(x + 20, y + 40 + i * 100, x + w - 20, y + 40 + i * 100, 4, INK, 'opacity="0.35"')
        s += hazard_band(x + 10, y + h - 70, w - 20, 40)
        s += rect(x + w - 70, y + 190, 40, 60, "#3a3f44", 4, 6)
        s += rect(x + 95, y - 80, 180, 44, "#2f9e55", 4, 6)
        s += path(f"M{x + 130},{y - 58} l34,-14 v9 h46 v10 h-46 v9 z", "#ffffff", 2)
    else:
        s += rect(x, y, w, h, "#1a1f22", 6)
        s += poly([(x, y + h), (x + 80, y + h - 120), (x + w - 80, y + h - 120), (x + w, y + h)], "#3a4448", 0)
        # the stairs beyond the hole
        for i in range(5):
            s += rect(x + 80 + i * 10, y + h - 130 - i * 40, w - 160 - i * 20, 40, "#56626a", 3)
        s += f'<ellipse cx="{x + w / 2}" cy="{y + 80}" rx="150" ry="90" fill="url(#lampGlow)"/>\n'
        # the torn edge and the debris
        jag = [(x - 30, y - 30), (x + 60, y + 30), (x + 20, y + 140), (x + 70, y + 260), (x - 30, y + h)]
        s += poly(jag, "#8f9a99", 5)
        jag = [(x + w + 30, y - 30), (x + w - 50, y + 60), (x + w - 10, y + 200), (x + w - 70, y + 330), (x + w + 30, y + h)]
        s += poly(jag, "#8f9a99", 5)
        for dx, dy, r in ((-180, 560, 30), (420, 600, 40), (300, 660, 26), (-60, 640, 34)):
            s += poly([(x + dx, y + dy), (x + dx + r, y + dy - r * 0.6), (x + dx + r * 1.6, y + dy + r * 0.2),
                       (x + dx + r * 0.5, y + dy + r * 0.7)], "#8f9a99", 4)
        s += f'<ellipse cx="{x + w / 2}" cy="{y + h}" rx="420" ry="60" fill="#000" opacity="0.25"/>\n'
    return s + vignette()


def bg_exit_stairs():
    s = plain(0, 0, W, H, "#56626a")
    s += poly([(0, 0), (500, 120), (500, 750), (0, 750)], "#6b777c")
    s += poly([(W, 0), (1150, 120), (1150, 750), (W, 750)], "#6b777c")
    for i in range(9):
        y0 = 740 - i * 62
        inset = i * 30
        s += rect(420 + inset * 0.6, y0 - 62, 810 - inset * 1.2, 62, "#9aa5a8" if i % 2 else "#8c979a", 4)
    s += line(380, 700, 720, 200, 8, STEEL) + line(1270, 700, 930, 200, 8, STEEL)
    s += f'<ellipse cx="825" cy="140" rx="220" ry="110" fill="url(#lampGlow)"/>\n'
    return s + vignette()


def bg_roof1():
    s = plain(0, 0, W, H, "url(#sky)")
    for sx, sy in ((120, 80), (400, 60), (700, 120), (1100, 50), (1500, 100), (1300, 160), (250, 200)):
        s += circle(sx, sy, 3, "#fffbe0", 0)
    s += poly([(0, 520), (W, 520), (W, H), (0, H)], "#5a6468")
    s += poly([(0, 520), (W, 520), (W, 540), (0, 540)], "#3a4448", 3)
    # the stair head's door we came from, the roof's far edge
    s += rect(80, 260, 360, 300, "#9aa5a8", 5) + rect(170, 330, 150, 230, "#2a3336", 4)
    s += rect(1300, 170, 300, 360, "#7f8a89", 5)  # the upper roof with the helipad
    for i in range(7):
        s += line(1080, 520 - i * 50, 1150, 520 - i * 50, 6, STEEL)
    s += line(1080, 540, 1080, 160, 8, STEEL) + line(1150, 540, 1150, 160, 8, STEEL)
    s += line(1450, 170, 1450, 60, 6, STEEL_DARK)  # the helipad's wind sock
    s += path("M1450,62 l90,14 l0,26 l-90,12 z", "#f28c28", 4)
    s += rect(1200, 440, 70, 100, "#8f9a99", 5)  # an air vent
    s += line(1215, 460, 1255, 460, 5, "#5a6468") + line(1215, 490, 1255, 490, 5, "#5a6468")
    return s + vignette()


def bg_roof2():
    s = plain(0, 0, W, H, "url(#sky)")
    # city lights below the dawn
    for i in range(26):
        bx = i * 66
        bh = 80 + (i * 37) % 140
        s += plain(bx, 560 - bh, 58, bh, "#2b2f4a")
        for j in range(3):
            s += plain(bx + 10 + j * 16, 560 - bh + 20, 8, 8, "#ffd86b")
    s += poly([(0, 560), (W, 560), (W, H), (0, H)], "#5a6468")
    # the helipad
    s += f'<ellipse cx="825" cy="650" rx="420" ry="80" fill="#6b777c" stroke="{INK}" stroke-width="5"/>\n'
    s += f'<ellipse cx="825" cy="650" rx="330" ry="60" fill="none" stroke="{HAZARD}" stroke-width="10"/>\n'
    s += path("M765,620 v60 M885,620 v60 M765,650 h120", "none", 14, f'stroke="{HAZARD}"')
    # the rescue helicopter coming in with its searchlight
    s += poly([(905, 190), (1000, 560), (700, 560), (860, 190)], "#fffbe0", 0, 'opacity="0.18"')
    s += f'<ellipse cx="880" cy="160" rx="110" ry="50" fill="#e84a5f" stroke="{INK}" stroke-width="5"/>\n'
    s += rect(960, 148, 180, 20, "#e84a5f", 4, 8) + rect(1130, 120, 16, 60, "#e84a5f", 4, 4)
    s += path("M820,140 q30,-24 70,-10 l0,30 l-70,0 z", "#9fc8cf", 4)
    s += line(720, 100, 1040, 100, 7) + line(880, 100, 880, 112, 6)
    s += line(820, 212, 940, 212, 6) + line(840, 200, 840, 212, 5) + line(920, 200, 920, 212, 5)
    return s + vignette()


def hint9_svg():
    s = rect(6, 6, 588, 588, "#f6f8f8", 6, 20)
    s += f'<g transform="translate(40 140) scale(0.55)">{ITEMS["Handle"].split("</defs>")[1].replace("</svg>", "")}</g>\n'
    s += path("M190,250 q60,-60 120,0", "none", 10, 'stroke="#2f9e55"')
    s += path("M300,232 l22,24 l-30,6 z", "#2f9e55", 4)
    s += f'<g transform="translate(330 90) scale(0.5)">{lab3door_closed_svg().split("</defs>")[1].replace("</svg>", "")}</g>\n'
    s += circle(502, 260, 34, "none", 8, 'stroke="#2f9e55"')
    return svg(600, 600, s)


def hint10_svg():
    s = rect(6, 6, 588, 588, "#f6f8f8", 6, 20)

    def icon(name, x, y, k):
        return f'<g transform="translate({x} {y}) scale({k})">{ITEMS[name].split("</defs>")[1].replace("</svg>", "")}</g>\n'

    s += icon("Timer", 30, 40, 0.6) + icon("Dynamite", 200, 40, 0.6)
    s += line(190, 120, 210, 120, 8) + line(200, 110, 200, 130, 8)
    s += path("M370,110 h40", "none", 8) + path("M410,96 l22,14 l-22,14 z", INK, 3)
    s += icon("Bomb", 430, 30, 0.6)
    s += rect(140, 270, 320, 300, "#8f9a99", 6) + hazard_band(150, 500, 300, 30)
    s += icon("Bomb", 200, 300, 0.5)
    s += icon("Lighter", 360, 330, 0.6)
    s += path("M480,250 q-40,-50 -110,-30", "none", 8, 'stroke="#2f9e55"')
    return svg(600, 600, s)


def hint8_svg():
    s = rect(6, 6, 588, 588, "#f6f8f8", 6, 20)
    s += rect(40, 90, 520, 420, "#2d2620", 5, 16)
    for k, ((lo, hi), row) in enumerate(zip(RADIO_WINDOWS, (170, 300, 430))):
        s += rect(70, row - 30, 380, 60, "#f4e6c4", 4, 8)
        x0 = 260 + lo / 4.5 * 180
        x1 = 260 + hi / 4.5 * 180
        s += rect(x0, row - 26, x1 - x0, 52, "#4fd27e", 3, 4)
        xm = (x0 + x1) / 2
        s += rect(xm - 6, row - 34, 12, 68, "#d9342b", 3, 4)
        s += circle(500, row, 34, "#c7b08a", 4)
        s += circle(500, row - 46, 12, GLOW, 3)
    return svg(600, 600, s)


BACKGROUNDS = {
    "Start1": bg_start1, "Start2": bg_start2, "Start3": bg_start3, "TableRadio": bg_table_radio,
    "Hallway3": bg_hallway3, "Room1Door": bg_room1door, "Room1": bg_room1,
    "Room1Left": bg_room1left, "Room1Right": bg_room1right, "Room2": bg_room2,
    "Room2Left": bg_room2left, "Room2Right": bg_room2right,
    "LabHallwayMiddle": bg_lab_hallway_middle, "LabHallwayLeft": bg_lab_hallway_left,
    "LabHallwayRight": bg_lab_hallway_right, "Lab2": bg_lab2, "Lab2Left": bg_lab2left,
    "Lab2Right": bg_lab2right, "Lab3Door": bg_lab3door, "Lab3": bg_lab3, "Lab3Left": bg_lab3left,
    "Lab3Right": bg_lab3right, "Lab1": bg_lab1, "Lab1Left": bg_lab1left, "Lab1Right": bg_lab1right,
    "ExitDoorClosed": lambda: exit_door_bg(False), "ExitDoorBlown": lambda: exit_door_bg(True),
    "ExitStairs": bg_exit_stairs, "Roof1": bg_roof1, "Roof2": bg_roof2,
}

PICTURES = {
    "Radio/Panel": radio_panel_svg, "Radio/Needle": needle_svg, "Radio/Knob": knob_svg,
    "Radio/LampBlue": lambda: lamp_svg("#3aa0ff"), "Radio/LampGreen": lambda: lamp_svg("#3ddc6e"),
    "Radio/Close": close_svg, "Radio/TableRadio": table_radio_svg,
    "Props/WoodenDoor": door_wood_svg, "Props/Lab3DoorClosed": lab3door_closed_svg,
    "Props/Lab3DoorOpen": lab3door_open_svg, "Props/CabinetClosed": cabinet_closed_svg,
    "Props/CabinetOpen": cabinet_open_svg, "Props/Explosion": explosion_svg,
    "Props/DoorBroken": lambda: svg(300, 440, rect(6, 6, 288, 428, "#2a3336", 5)
                                    + poly([(6, 6), (120, 60), (60, 200), (140, 320), (6, 434)], WOOD, 5)
                                    + poly([(294, 6), (220, 120), (260, 260), (200, 434), (294, 434)], WOOD, 5)),
    "Props/Doorway": lambda: svg(260, 340, rect(4, 4, 252, 332, "#2a3336", 4)
                                 + poly([(4, 336), (60, 240), (200, 240), (256, 336)], "#4a5558", 0)
                                 + path("M130,120 L175,175 L150,175 L150,215 L110,215 L110,175 L85,175 Z",
                                        "#ffffff", 5, 'opacity="0.85"')),
    "Props/BombPlace": lambda: svg(300, 400, rect(4, 4, 292, 392, "none", 0)),
    "Hints/Hint8": hint8_svg, "Hints/Hint9": hint9_svg, "Hints/Hint10": hint10_svg,
}


def write(rel, text):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8") as f:
        f.write(text)


def write_art():
    for name, fn in BACKGROUNDS.items():
        write(f"content/art/Chapter3/Backgrounds/{name}.svg", svg(W, H, fn()))
    for name, body in ITEMS.items():
        write(f"content/art/Chapter3/Items/{name}.svg", body)
    for name, fn in PICTURES.items():
        write(f"content/art/Chapter3/{name}.svg", fn())


# --- scenes -----------------------------------------------------------------------------
def pick_animator():
    """The pick animation every takeable item plays: a short lift, then it fades away."""
    grow = [[0, 1], [0.25, 1.3], [1, 0.5]]
    return {"type": "Animator", "parameters": {"play": False},
            "states": [{"name": "Lying", "when": {"play": False}, "clip": {"duration": 0, "tracks": []}},
                       {"name": "Picked", "when": {"play": True},
                        "clip": {"duration": 1.0, "tracks": [
                            {"target": "", "property": "scaleX", "keys": grow},
                            {"target": "", "property": "scaleY", "keys": grow},
                            {"target": "", "property": "alpha", "keys": [[0, 1], [0.5, 1], [1, 0]]}]}}]}


def sprite(image, size, order, color=None):
    s = {"image": image, "size": list(size), "order": order}
    if color:
        s["color"] = color
    return s


def obj(name, pos=(0, 0), image=None, size=(1, 1), order=2, active=True, components=None,
        children=None, rotation=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["position"] = [pos[0], pos[1], 0]
    if rotation is not None:
        o["rotation"] = rotation
    if image:
        o["sprite"] = sprite(image, size, order)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def arrow(name, x, y, direction):
    """The shared arrow: "down", "left", "right" (the chevron prefab) or "up" (forward)."""
    rot = {"down": 180, "left": 90, "right": -90, "up": 0}[direction]
    return {"prefab": "Arrow", "name": name, "position": [x, y, 0], "rotation": rot}


def item(name, x, y, picture, size=1.5):
    return obj(name, (x, y), f"Chapter3/Items/{picture}", (size, size), 20,
               components=[pick_animator()])


def controller(name, type_, extra=None, audio=None):
    comps = [{"type": type_}]
    a = {"type": "AudioSource", "playOnAwake": False}
    if audio:
        a.update(audio)
    comps.append(a)
    if extra:
        comps[0].update(extra)
    return {"name": name, "components": comps}


def hint_canvas(number):
    return {"prefab": "EP1Canvas", "children": [
        {"prefab": "HintButton", "name": f"HintButton{number}", "components": [
            {"type": "Button", "onClick": [{"target": f"HintButton{number}", "method": "OpenHint"}]},
            {"type": "HintButton", "hintNumber": number, "hintPicture": f"Chapter3/Hints/Hint{number}"}]}]}


SHARED = [{"prefab": "EP3Inventory"}, {"prefab": "DarkEffect"}, {"prefab": "PauseController"},
          {"prefab": "LoadingScreen"}, {"prefab": "HintDialog"}, {"prefab": "MusicPlayer"},
          {"prefab": "GlobalLight"}]

BG_SIZE = (22, 10)
DOWN = (0, -4.1)
# Side arrows stand above the remark bubble and left of the inventory panel on a 4:3 screen.
LEFT = (-5.0, -1.2)
RIGHT = (5.0, -1.2)


def view(name, background, contents, extra=None):
    v = {"name": "View", "components": [{"type": "ScreenResizer", "episodeNumber": 3}],
         "children": [obj(f"{name}Background", (0, 0), f"Chapter3/Backgrounds/{background}", BG_SIZE, 0)]
                     + contents}
    objects = [{"prefab": "EP1Camera"}, v] + (extra or []) + SHARED
    return {"objects": objects}


def radio_close_up():
    """The radio's close-up: the panel, three scales with a needle each, knobs, lamps."""
    children = [obj("RadioPanel", (0, 0), "Chapter3/Radio/Panel", (PANEL_W, PANEL_H), 80)]
    for k, row in enumerate(RADIO_ROWS, start=1):
        # Each needle is a child of its row, so its local x is the tuning.
        children.append(obj(f"RadioScale{k}", (0, row - PANEL_Y), children=[
            obj(f"RadioLine{k}", (RADIO_START[k - 1], 0), "Chapter3/Radio/Needle", (0.3, 0.9), 83)]))
        children.append(obj(f"RadioButton{k}", (5.3, row - PANEL_Y), "Chapter3/Radio/Knob", (1.1, 1.1), 83))
        children.append(obj(f"RadioLightBlue{k}", (-5.45, row - PANEL_Y + 0.33), "Chapter3/Radio/LampBlue",
                            (0.5, 0.5), 84, active=False))
        children.append(obj(f"RadioLightGreen{k}", (-5.45, row - PANEL_Y - 0.33), "Chapter3/Radio/LampGreen",
                            (0.5, 0.5), 84, active=False))
    children.append(obj("RadioClose", (5.3, 3.55 - PANEL_Y), "Chapter3/Radio/Close", (0.9, 0.9), 85))
    close_up = obj("RadioItem", (0, PANEL_Y), active=False, children=children,
                   components=[{"type": "AudioSource", "playOnAwake": False}])
    # Small enough for a 4:3 screen; the needles' local x (the tuning) is not scaled.
    close_up["scale"] = RADIO_SCALE
    return close_up


def door_display(name, type_):
    return {"name": name, "components": [{"type": type_}]}


def scenes():
    S = {}

    S["Start1"] = view("Start1", "Start1", [], [arrow("Start1Next", 0.6, -0.9, "up")])
    S["Start2"] = view("Start2", "Start2", [], [arrow("Start2Next", -0.7, -0.6, "up")])
    radio_parts = [
        obj("RadioOnTable", (0, 0), "Chapter3/Radio/TableRadio", (2.8, 1.73), 3),
        obj("TablePartHeadphones", (-0.9, 0.35), "Chapter3/Items/Headphones", (0.9, 0.9), 4, active=False),
        obj("TablePartMicro", (0.35, 0.45), "Chapter3/Items/Microphone", (0.75, 0.75), 4, active=False),
        obj("TablePartBattery", (1.05, -0.1), "Chapter3/Items/Battery", (0.6, 0.6), 4, active=False),
    ]
    S["Start3"] = view("Start3", "Start3", [
        obj("TableItem", (-0.5, -0.2), "Chapter3/Props/BombPlace", (3.6, 2.2), 2, children=radio_parts),
    ], [arrow("Start3Right", *RIGHT, "right"),
        {"name": "RadioPartsController", "components": [
            {"type": "RadioPartsController", "micro": "TablePartMicro", "headph": "TablePartHeadphones",
             "battery": "TablePartBattery"}]}])

    S["TableRadio"] = view("TableRadio", "TableRadio", [
        obj("TableRadioItem", (0, -0.3), "Chapter3/Radio/TableRadio", (8.4, 5.2), 5),
        obj("HeadphonesItemPart", (-2.9, 2.3), "Chapter3/Items/Headphones", (2.0, 2.0), 6, active=False),
        obj("MicroItemPart", (1.1, 2.35), "Chapter3/Items/Microphone", (1.7, 1.7), 6, active=False),
        obj("BatteryItemPart", (3.4, -0.6), "Chapter3/Items/Battery", (1.5, 1.5), 6, active=False),
    ], [radio_close_up(), arrow("TableRadioDown", *DOWN, "down"),
        controller("TableRadioControll", "TableRadioControll",
                   audio={"loop": True, "volume": 0}),
        hint_canvas(8)])

    S["Hallway3"] = view("Hallway3", "Hallway3", [
        obj("DoorOpen", (-6.7, -0.4), "Chapter3/Props/DoorBroken", (2.1, 4.5), 3, active=False),
    ], [arrow("Room1Enter", -5.4, -0.4, "left"), arrow("Room2Enter", 5.4, -0.4, "right"),
        arrow("Hallway3Down", *DOWN, "down"), arrow("HallwayEnter", 0, 0.6, "up"),
        door_display("Hallway3Controll", "Hallway3Controll")])

    S["Room1Door"] = view("Room1Door", "Room1Door", [
        obj("DoorItem", (0.09, -0.13), "Chapter3/Props/Doorway", (3.4, 4.5), 1),
        obj("Door", (0.09, 0), "Chapter3/Props/WoodenDoor", (3.6, 4.7), 5),
    ], [arrow("Room1DoorDown", *DOWN, "down")])
    S["Room1"] = view("Room1", "Room1", [], [
        arrow("Room1Left", *LEFT, "left"), arrow("Room1Right", *RIGHT, "right"), arrow("Room1Down", *DOWN, "down")])
    S["Room1Left"] = view("Room1Left", "Room1Left", [item("Microphone", 2.3, 0.0, "Microphone", 1.9)],
                          [arrow("Room1LeftDown", *DOWN, "down"), controller("Room1LeftControll", "Room1LeftControll")])
    S["Room1Right"] = view("Room1Right", "Room1Right", [item("Battery", 0.9, 0.6, "Battery", 1.5)],
                           [arrow("Room1RightDown", *DOWN, "down"), controller("Room1RightControll", "Room1RightControll")])
    S["Room2"] = view("Room2", "Room2", [], [
        arrow("Room2Left", *LEFT, "left"), arrow("Room2Right", *RIGHT, "right"), arrow("Room2Down", *DOWN, "down")])
    S["Room2Left"] = view("Room2Left", "Room2Left", [item("Axe", 0.1, 0.7, "Axe", 2.6)],
                          [arrow("Room2LeftDown", *DOWN, "down"), controller("Room2LeftControll", "Room2LeftControll")])
    S["Room2Right"] = view("Room2Right", "Room2Right", [item("Headphones", 0.2, 1.2, "Headphones", 2.0)],
                           [arrow("Room2RightDown", *DOWN, "down"), controller("Room2RightControll", "Room2RightControll")])

    S["LabHallwayMiddle"] = view("LabHallwayMiddle", "LabHallwayMiddle", [], [
        arrow("HallwayMiddleDown", *DOWN, "down"), arrow("HallwayMiddleLeft", *LEFT, "left"),
        arrow("HallwayMiddleRight", *RIGHT, "right"), arrow("Lab2Enter", 0, 0.2, "up")])
    S["LabHallwayLeft"] = view("LabHallwayLeft", "LabHallwayLeft", [], [
        arrow("Lab1Enter", -5.2, 0.0, "left"), arrow("ExitDoorEnter", 0, 0.4, "up"),
        arrow("LabHallwayLeftDown", *DOWN, "down")])
    S["LabHallwayRight"] = view("LabHallwayRight", "LabHallwayRight", [], [
        arrow("LabHallwayRightDown", *DOWN, "down"), arrow("LabHallwayRightEnter", 0, 0.3, "up")])
    S["Lab2"] = view("Lab2", "Lab2", [], [
        arrow("Lab2Down", *DOWN, "down"), arrow("Lab2LeftEnter", *LEFT, "left"), arrow("Lab2RightEnter", *RIGHT, "right")])
    S["Lab2Left"] = view("Lab2Left", "Lab2Left", [item("Lighter", -2.6, -0.2, "Lighter", 1.5)],
                         [arrow("Lab2LeftDown", *DOWN, "down"), controller("Lab2LeftControll", "Lab2LeftControll")])
    S["Lab2Right"] = view("Lab2Right", "Lab2Right", [item("Timer", -1.2, -0.2, "Timer", 1.9)],
                          [arrow("Lab2RightDown", *DOWN, "down"), controller("Lab2RightControll", "Lab2RightControll")])
    S["Lab3Door"] = view("Lab3Door", "Lab3Door", [
        obj("Lab3DoorEnter", (0, -0.2), "Chapter3/Props/Lab3DoorClosed", (4.2, 5.2), 3),
        obj("Lab3DoorOpenSprite", (0, -0.2), "Chapter3/Props/Lab3DoorOpen", (4.2, 5.2), 4, active=False),
    ], [arrow("Lab3DoorDown", *DOWN, "down"), door_display("Lab3DoorControll", "Lab3DoorControll"),
        hint_canvas(9)])
    S["Lab3"] = view("Lab3", "Lab3", [], [
        arrow("Lab3Down", *DOWN, "down"), arrow("Lab3LeftEnter", *LEFT, "left"), arrow("Lab3RightEnter", *RIGHT, "right")])
    S["Lab3Left"] = view("Lab3Left", "Lab3Left", [], [arrow("Lab3LeftDown", *DOWN, "down")])
    S["Lab3Right"] = view("Lab3Right", "Lab3Right", [
        obj("Lab3RightItemUse", (0, 0.2), "Chapter3/Props/CabinetClosed", (3.8, 4.2), 3),
        # The open cabinet stands out of sight until it is opened; the dynamite goes with it.
        obj("DynamitItem", (100, -1.86), "Chapter3/Props/CabinetOpen", (5.6, 4.2), 4, children=[
            item("Dynamit", 0.1, 0.75, "Dynamite", 1.4)]),
    ], [arrow("Lab3RightDown", *DOWN, "down"), controller("Lab3RightControll", "Lab3RightControll")])
    S["Lab1"] = view("Lab1", "Lab1", [], [
        arrow("Lab1Down", *DOWN, "down"), arrow("Lab1Left", *LEFT, "left"), arrow("Lab1Right", *RIGHT, "right")])
    S["Lab1Left"] = view("Lab1Left", "Lab1Left", [item("Handle", 2.2, -0.3, "Handle", 1.8)],
                         [arrow("Lab1LeftDown", *DOWN, "down"), controller("Lab1LeftControll", "Lab1LeftControll")])
    S["Lab1Right"] = view("Lab1Right", "Lab1Right", [], [arrow("Lab1RightDown", *DOWN, "down")])

    explosion = {"name": "Explosion", "position": [-100, 0, 0],
                 "sprite": sprite("Chapter3/Props/Explosion", (9, 9), 50),
                 "components": [{"type": "Animator", "parameters": {}, "states": [
                     {"name": "Boom", "when": {}, "clip": {"duration": 1.4, "tracks": [
                         {"target": "", "property": "scaleX", "keys": [[0, 0.2], [0.35, 1.2], [1.4, 1.6]]},
                         {"target": "", "property": "scaleY", "keys": [[0, 0.2], [0.35, 1.2], [1.4, 1.6]]},
                         {"target": "", "property": "alpha", "keys": [[0, 1], [0.6, 1], [1.4, 0]]}]}}]}]}
    S["ExitDoorClosed"] = view("ExitDoorClosed", "ExitDoorClosed", [
        obj("Background1", (0, 0), "Chapter3/Backgrounds/ExitDoorClosed", BG_SIZE, 1),
        obj("Background2", (-100, 0), "Chapter3/Backgrounds/ExitDoorBlown", BG_SIZE, 1),
        obj("BombPlace", (0, -0.3), "Chapter3/Props/BombPlace", (4.4, 5.4), 2),
        obj("DynamitItem", (-100, 1.16), "Chapter3/Items/Bomb", (1.6, 1.6), 6),
        explosion,
    ], [arrow("ExitDoorCloseDown", *DOWN, "down"), hint_canvas(10)])
    S["ExitStairs"] = view("ExitStairs", "ExitStairs", [], [arrow("ExitDoor", 0, 2.2, "up")])
    S["Roof1"] = view("Roof1", "Roof1", [], [arrow("Roof1Enter", 3.87, 0.6, "up")])
    S["Roof2"] = view("Roof2", "Roof2", [], [arrow("Roof2Enter", 0, -2.3, "up")])
    return S


def inventory_prefab():
    slots = [(0.04, 1.83), (0.04, 0.91), (0.04, 0.0), (0.04, -0.91), (0.04, -1.83)]
    items = ["Headphones", "Axe", "Microphone", "Battery", "Timer", "Lighter", "Handle", "Dynamite", "Bomb"]
    slot_of = [1, 2, 3, 4, 1, 2, 3, 3, 1]
    children = [obj(f"Item{i + 1}SlotPos", slots[i]) for i in range(5)]
    for i, (name, slot) in enumerate(zip(items, slot_of)):
        children.append(obj(f"Item{i + 1}", slots[slot - 1], f"Chapter3/Items/{name}", (0.78, 0.78), 62,
                            active=False))
    children.append(obj("CurrentItem", (-100, 0), "Chapter1/Ui/InventoryMarker", (0.9, 0.9), 63))
    children.append({"name": "CloseField", "collider": {"size": [200, 200]},
                     "components": [{"type": "CloseField3Ep"}]})
    return {"name": "Inventory", "scale": 0.6,
            "sprite": {"image": "Chapter1/Ui/InventoryPanel", "size": [1.44, 5.0], "order": 60},
            "collider": True,
            "components": [{"type": "EP3MoveControll"}, {"type": "EP3InventoryController"},
                           {"type": "AudioSource", "playOnAwake": False},
                           {"type": "TweenPosition", "duration": 0.3, "curve": 1},
                           {"type": "TweenScale", "from": [0.6, 0.6, 1], "to": [1, 1, 1], "duration": 0.3,
                            "curve": 1},
                           {"type": "SafeAreaKeeper"}],
            "children": children}


def main():
    write_art()
    for name, scene in scenes().items():
        write(f"content/scenes/{name}.json", json.dumps(scene, indent=1, ensure_ascii=False) + "\n")
    write("content/prefabs/EP3Inventory.json", json.dumps(inventory_prefab(), indent=1) + "\n")


if __name__ == "__main__":
    main()
