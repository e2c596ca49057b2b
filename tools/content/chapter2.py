#!/usr/bin/env python3
"""Writes the views of chapter 2 (the embassy at night): their scenes, the episode's prefabs and
the SVG art under content/art/Chapter2, from the one table of views below. Run by hand from the
repository root after changing the table; the build turns the SVGs into pictures.

Positions are in the view's local units: the background is 10.2 x 6.8 units, drawn on 1530 x 1020
pixels (150 pixels a unit, origin in the middle), so a tap target and the art under it share one
number. Keep tap targets within |x| < 4.2 and |y| < 2.1: every supported window shows that much.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art", "Chapter2")
SCENES = os.path.join(ROOT, "content", "scenes")
PREFABS = os.path.join(ROOT, "content", "prefabs")
PX = 150.0
W, H = 1530, 1020
INK = "#1d1712"

DEFS = """<defs>
<linearGradient id="wallShade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0.25"/><stop offset="0.5" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.3"/></linearGradient>
<linearGradient id="floorShade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0.35"/><stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient>
<radialGradient id="lampGlow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#c8f0a0" stop-opacity="0.6"/><stop offset="1" stop-color="#5fbf6a" stop-opacity="0"/></radialGradient>
<radialGradient id="vignette" cx="0.5" cy="0.48" r="0.75"><stop offset="0.5" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.5"/></radialGradient>
<linearGradient id="woodShade" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0.18"/><stop offset="0.5" stop-color="#fff" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.25"/></linearGradient>
<linearGradient id="brass" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f3d37a"/><stop offset="1" stop-color="#a87b1f"/></linearGradient>
</defs>"""


def px(x, y):
    return 765 + x * PX, 510 - y * PX


def crop(body, x, y, w, h):
    """The part of a view's picture within the rectangle centred at (x, y), w x h units."""
    x0, y0 = px(x - w / 2, y + h / 2)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * PX:.0f}" height="{h * PX:.0f}" '
            f'viewBox="{x0:.1f} {y0:.1f} {w * PX:.1f} {h * PX:.1f}">\n{DEFS}\n' + "\n".join(body) + "\n</svg>\n")


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{DEFS}\n{body}\n</svg>\n")


def rect(x, y, w, h, fill, rx=0, sw=5, extra=""):
    """A rectangle by its centre and size in view units."""
    cx, cy = px(x, y)
    return (f'<rect x="{cx - w * PX / 2:.1f}" y="{cy - h * PX / 2:.1f}" width="{w * PX:.1f}" '
            f'height="{h * PX:.1f}" rx="{rx}" fill="{fill}" stroke="{INK}" stroke-width="{sw}" '
            f'stroke-linejoin="round" {extra}/>')


def poly(points, fill, sw=5, extra=""):
    pts = " ".join(f"{a:.1f},{b:.1f}" for a, b in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


def circle(x, y, r, fill, sw=5, extra=""):
    cx, cy = px(x, y)
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * PX:.1f}" fill="{fill}" stroke="{INK}" stroke-width="{sw}" {extra}/>'


def digits(x, y, text, size, fill="#1d1712", rotate=0):
    """Numerals drawn as text (numbers only; no words are drawn into a picture)."""
    cx, cy = px(x, y)
    return (f'<text x="{cx:.1f}" y="{cy:.1f}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="{size * PX:.1f}" fill="{fill}" text-anchor="middle" dominant-baseline="central" '
            f'transform="rotate({rotate} {cx:.1f} {cy:.1f})">{text}</text>')


# --- the kit ---------------------------------------------------------------------------------
WALL = {"night": ("#23312b", "#1a2520", "#14201b", "#2c3a33"),
        "lit": ("#3f5a4a", "#2f4538", "#2a3a31", "#4b6656"),
        "tile": ("#3a4a4f", "#2e3c40", "#27343a", "#46585e"),
        "office": ("#4a2f2a", "#3b2521", "#2e1e1a", "#583a33")}


def room(kind="night", floor="#2b1d15", back=(300, 160, 1230, 730), runner=False):
    side, ceil, _, backwall = WALL[kind]
    x0, y0, x1, y1 = back
    out = [poly([(0, 0), (W, 0), (x1, y0), (x0, y0)], ceil),
           poly([(0, 0), (x0, y0), (x0, y1), (0, H)], side),
           poly([(W, 0), (x1, y0), (x1, y1), (W, H)], side),
           poly([(0, H), (x0, y1), (x1, y1), (W, H)], floor),
           poly([(0, H), (x0, y1), (x1, y1), (W, H)], "url(#floorShade)", sw=0),
           *([poly([(620, y1), (910, y1), (1080, H), (450, H)], "#7a1f2b", sw=4),
              '<polygon points="650,%d 880,%d 1035,%d 495,%d" fill="none" stroke="#c9a227" stroke-width="3" opacity="0.8"/>' % (y1, y1, H, H)] if runner else []),
           f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{backwall}" stroke="{INK}" stroke-width="5"/>',
           f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="url(#wallShade)"/>']
    # wood panelling along the back wall's foot
    out.append(f'<rect x="{x0}" y="{y1 - 90}" width="{x1 - x0}" height="90" fill="#3b2a20" stroke="{INK}" stroke-width="4"/>')
    for i in range(x0 + 60, x1, 120):
        out.append(f'<rect x="{i}" y="{y1 - 76}" width="80" height="62" rx="4" fill="#4a3527" stroke="{INK}" stroke-width="3"/>')
    return out


def lamp(x, y, lit=True):
    out = []
    if lit:
        out.append(circle(x, y - 0.3, 1.3, "url(#lampGlow)", sw=0))
    out.append(rect(x, y, 0.7, 0.35, "#2f6b42" if lit else "#1e3326", rx=12))
    out.append(rect(x, y - 0.25, 0.12, 0.25, "url(#brass)", sw=3))
    return out


def door(x, y, w=1.5, h=2.8, fill="#5a3d2b", knob=True, frame="#3b2a20", panels=True):
    out = [rect(x, y, w + 0.24, h + 0.12, frame), rect(x, y - 0.03, w, h, fill), rect(x, y - 0.03, w, h, "url(#woodShade)", sw=0)]
    if panels:
        out.append(rect(x, y + h * 0.22, w * 0.7, h * 0.34, "none", rx=6, sw=3, extra='opacity="0.6"'))
        out.append(rect(x, y - h * 0.24, w * 0.7, h * 0.34, "none", rx=6, sw=3, extra='opacity="0.6"'))
    if knob:
        out.append(circle(x + w * 0.36, y - 0.1, 0.08, "url(#brass)", sw=3))
    return out


def metal_door(x, y, w=1.6, h=2.9):
    out = [rect(x, y, w + 0.2, h + 0.1, "#2a2f33"), rect(x, y - 0.02, w, h, "#6f7a80")]
    for i in range(4):
        out.append(rect(x, y + h * 0.36 - i * h * 0.24, w * 0.86, 0.06, "#59636a", sw=2))
    return out


def open_doorway(x, y, w=1.5, h=2.8, light="#0e1411"):
    return [rect(x, y, w + 0.24, h + 0.12, "#3b2a20"), rect(x, y - 0.03, w, h, light)]


def picture_frame(x, y, w, h, inner="#3f6d5b"):
    return [rect(x, y, w, h, "url(#brass)"), rect(x, y, w * 0.82, h * 0.8, inner, sw=3),
            poly([px(x - w * 0.3, y - h * 0.25), px(x - w * 0.05, y + h * 0.2), px(x + w * 0.15, y - h * 0.05),
                  px(x + w * 0.3, y + h * 0.1), px(x + w * 0.33, y - h * 0.25)], "#2c4d40", sw=3)]


def desk(x, y, w=3.2, h=1.0):
    return [rect(x, y, w, 0.22, "#6b4630"), rect(x, y - h / 2 - 0.1, w * 0.94, h, "#5a3d2b"),
            rect(x, y - h / 2 - 0.1, w * 0.94, h, "url(#woodShade)", sw=0),
            rect(x - w * 0.28, y - h / 2 - 0.1, w * 0.3, h * 0.7, "#4a3224", rx=4, sw=3)]


def night_window(x, y, w, h):
    """A window onto the night: dark sky, the moon, a few stars, wooden mullions."""
    out = [rect(x, y, w + 0.2, h + 0.2, "#3b2a20"), rect(x, y, w, h, "#0d1a33"),
           circle(x + w * 0.25, y + h * 0.22, min(w, h) * 0.12, "#f4f1de", sw=3)]
    for i, (sx, sy) in enumerate(((-0.3, 0.35), (0.05, 0.1), (0.3, 0.3), (-0.1, -0.3), (0.32, -0.15))):
        out.append(circle(x + sx * w, y + sy * h, 0.025, "#f4f1de", sw=0))
    out += [rect(x, y, 0.08, h, "#3b2a20", sw=2), rect(x, y, w, 0.08, "#3b2a20", sw=2),
            rect(x, y - h / 2 - 0.12, w + 0.4, 0.12, "#5a3d2b", sw=3)]
    return out


def wallpaper(x0=300, y0=160, x1=1230, y1=640, colour="#000", step=46, opacity=0.12):
    return [f'<rect x="{gx}" y="{y0}" width="{step // 2}" height="{y1 - y0}" fill="{colour}" opacity="{opacity}"/>'
            for gx in range(x0, x1 - step // 2, step)]


def bankers_lamp(x, y):
    """The embassy's green desk lamp, lit."""
    return [circle(x, y + 0.1, 1.1, "url(#lampGlow)", sw=0), rect(x, y - 0.55, 0.7, 0.12, "url(#brass)", sw=3),
            rect(x, y - 0.25, 0.1, 0.5, "url(#brass)", sw=3),
            '<path d="M%.0f,%.0f h%.0f a%.0f,%.0f 0 0,0 -%.0f,0 z" fill="#2f8f4a" stroke="#1d1712" stroke-width="5"/>'
            % (px(x - 0.55, y + 0.05)[0], px(x - 0.55, y + 0.05)[1], 1.1 * PX, 0.55 * PX, 0.35 * PX, 1.1 * PX)]


def paper(x, y, w, h, rot=0, lines=5):
    cx, cy = px(x, y)
    body = rect(x, y, w, h, "#fff7dc", rx=4, sw=4)
    body += "".join(rect(x - w * 0.05, y + h * 0.32 - i * h * 0.16, w * (0.7 - (i % 2) * 0.2), 0.05, "#9a9080", sw=0)
                    for i in range(lines))
    return [f'<g transform="rotate({rot} {cx:.0f} {cy:.0f})">{body}</g>']


def vignette():
    return [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#vignette)"/>']


def darkness(alpha=0.55):
    return [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#05080a" opacity="{alpha}"/>']


def background(name, body):
    write(f"Backgrounds/{name}.svg", svg(W, H, "\n".join(body + vignette())))


def write(rel, text):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def item_svg(name, body, size=240):
    write(f"Items/{name}.svg", svg(size, size, body))


# --- items (saturated, a little larger than life) ------------------------------------------------
def key_body(bow, blade_y=120, colour="url(#brass)"):
    return (f'<g transform="rotate(-35 120 120)">'
            f'<circle cx="120" cy="62" r="40" fill="{colour}" stroke="{INK}" stroke-width="8"/>'
            f'<circle cx="120" cy="62" r="16" fill="#22160f" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="108" y="96" width="24" height="110" rx="6" fill="{colour}" stroke="{INK}" stroke-width="8"/>'
            f'<rect x="128" y="160" width="30" height="16" fill="{colour}" stroke="{INK}" stroke-width="6"/>'
            f'<rect x="128" y="186" width="22" height="16" fill="{colour}" stroke="{INK}" stroke-width="6"/>'
            f'{bow}</g>')


def make_items():
    item_svg("ShieldKey", key_body('<path d="M112,48 L126,48 L116,64 L130,64 L110,84 L116,68 L104,68 Z" fill="#ffe14d" stroke="#1d1712" stroke-width="3"/>',
                                   colour="#ff8a1e"))
    item_svg("ConsulKey", key_body('<circle cx="120" cy="62" r="9" fill="#d62828"/>', colour="url(#brass)"))
    item_svg("ExitKey", key_body('<rect x="112" y="54" width="16" height="16" fill="#2fbf71"/>', colour="#3ec8ff"))
    item_svg("Plaster", f'<path d="M60,70 L180,70 L196,210 L44,210 Z" fill="#f2f2ea" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
             f'<path d="M60,70 L80,40 L160,40 L180,70" fill="#e0ddd0" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
             f'<rect x="76" y="110" width="88" height="62" rx="8" fill="#2e86de" stroke="{INK}" stroke-width="6"/>'
             f'<circle cx="120" cy="141" r="18" fill="#f2f2ea" stroke="{INK}" stroke-width="4"/>')
    item_svg("Camera", f'<rect x="30" y="76" width="180" height="120" rx="18" fill="#e63946" stroke="{INK}" stroke-width="8"/>'
             f'<rect x="64" y="52" width="58" height="30" rx="6" fill="#3a3a3a" stroke="{INK}" stroke-width="7"/>'
             f'<circle cx="120" cy="136" r="42" fill="#2b2d42" stroke="{INK}" stroke-width="8"/>'
             f'<circle cx="120" cy="136" r="22" fill="#8ecae6" stroke="{INK}" stroke-width="5"/>'
             f'<circle cx="182" cy="98" r="10" fill="#ffd166" stroke="{INK}" stroke-width="4"/>')
    item_svg("Water", f'<rect x="96" y="22" width="48" height="28" rx="6" fill="#1d6fe0" stroke="{INK}" stroke-width="7"/>'
             f'<path d="M92,50 L148,50 L172,96 L172,214 L68,214 L68,96 Z" fill="#9bdcff" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
             f'<rect x="68" y="120" width="104" height="50" fill="#1d8fe0" stroke="{INK}" stroke-width="6"/>'
             f'<path d="M120,132 C110,146 110,156 120,158 C130,156 130,146 120,132 Z" fill="#e8f7ff"/>')
    item_svg("PlasterFinger", f'<rect x="86" y="40" width="68" height="170" rx="34" fill="#f7e3c4" stroke="{INK}" stroke-width="8"/>'
             f'<path d="M98,60 C110,48 132,48 142,60 C140,96 100,96 98,60 Z" fill="#f2c8a0" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M104,66 C112,58 128,58 136,66 M106,76 C114,68 126,68 134,76 M108,86 C116,80 124,80 132,86" fill="none" stroke="#b07a50" stroke-width="4"/>'
             f'<rect x="86" y="150" width="68" height="24" fill="#2e86de" stroke="{INK}" stroke-width="5"/>')
    item_svg("Documents", f'<rect x="40" y="50" width="150" height="160" rx="6" fill="#f4e9c8" stroke="{INK}" stroke-width="8" transform="rotate(-8 120 120)"/>'
             f'<rect x="56" y="36" width="150" height="160" rx="6" fill="#fff7dc" stroke="{INK}" stroke-width="8"/>'
             f'<circle cx="150" cy="150" r="26" fill="#c1121f" stroke="{INK}" stroke-width="5"/>'
             + "".join(f'<rect x="76" y="{60 + i * 22}" width="{100 - (i % 2) * 30}" height="8" fill="#8a7f66"/>' for i in range(4)))


# --- pictures of the views ---------------------------------------------------------------------
def toilet_room(lit=False):
    b = room("tile", floor="#2a3236")
    for gx in range(300, 1230, 62):
        b.append(f'<line x1="{gx}" y1="160" x2="{gx}" y2="640" stroke="{INK}" stroke-width="2" opacity="0.25"/>')
    for gy in range(160, 640, 62):
        b.append(f'<line x1="300" y1="{gy}" x2="1230" y2="{gy}" stroke="{INK}" stroke-width="2" opacity="0.25"/>')
    return b


def make_backgrounds():
    # ToiletVent: the vent grille in the toilet's wall, opened from inside; the toilet below.
    b = toilet_room()
    b += [rect(-2.2, 1.2, 1.6, 1.1, "#12181a"), rect(-2.2, 1.2, 1.6, 1.1, "none", sw=8)]
    b += [rect(-1.0, 1.0, 1.4, 0.9, "#8a969b", extra='transform="rotate(20 %s %s)"' % px(-1.0, 1.0))]
    b += [rect(1.6, -1.2, 1.2, 0.5, "#eef2f2", rx=20), rect(1.6, -0.6, 1.1, 1.0, "#dfe6e6", rx=14), rect(1.6, 0.4, 1.0, 1.0, "#e8eeee", rx=8)]
    b += lamp(0, 2.45, lit=True) + darkness(0.35)
    background("ToiletVent", b)

    # ToiletAmbry: the cleaner's cupboard; the shield key on its hook; a maintenance tag 3-1-2.
    b = toilet_room()
    b += [rect(0, -0.1, 3.0, 3.6, "#5a3d2b"), rect(0, -0.1, 2.7, 3.3, "#3a2519"),
          rect(-0.7, 0.6, 1.2, 0.1, "#7a5a40", sw=3), rect(-0.7, -0.6, 1.2, 0.1, "#7a5a40", sw=3),
          rect(-0.9, -1.2, 0.5, 0.9, "#2e86de", rx=6), rect(-0.3, -1.25, 0.4, 0.8, "#f4a261", rx=6),
          rect(0.8, 1.0, 0.08, 0.2, "url(#brass)", sw=3)]
    # the tag: three switch pictograms numbered in the order they go on
    b += [rect(2.6, 0.6, 1.1, 1.5, "#f1e3b5", rx=8, extra='transform="rotate(4 %s %s)"' % px(2.6, 0.6)),
          digits(2.6, 1.05, "3", 0.34), digits(2.6, 0.6, "1", 0.34), digits(2.6, 0.15, "2", 0.34),
          poly([px(2.15, 1.2), px(2.3, 1.35), px(2.25, 1.0)], "#ffcc22", sw=2)]
    b += lamp(0, 2.45) + darkness(0.3)
    background("ToiletAmbry", b)

    # ToiletExit: the toilet's door out to the hallway.
    b = toilet_room() + door(0, -0.5, 1.7, 3.0, fill="#6b4630") + lamp(-2.4, 2.45) + darkness(0.3)
    background("ToiletExit", b)

    # ToiletToi: a cubicle.
    b = toilet_room() + [rect(0, -0.9, 1.4, 0.6, "#eef2f2", rx=20), rect(0, -0.2, 1.3, 1.0, "#dfe6e6", rx=14)] + darkness(0.3)
    background("ToiletToi", b)

    # The night hallway with the electric shield: dark before the repair, lit after.
    def shield_hall(lit):
        b = room("lit" if lit else "night", runner=True)
        b += [rect(-2.3, 0.2, 1.0, 1.4, "#7d8a8f"), rect(-2.3, 0.2, 0.8, 1.2, "#95a3a8", sw=3),
              poly([px(-2.4, 0.45), px(-2.2, 0.45), px(-2.35, 0.15), px(-2.15, 0.15), px(-2.45, -0.2), px(-2.35, 0.05), px(-2.55, 0.05)], "#ffcc22", sw=2)]
        b += open_doorway(-4.4, -0.4, 0.9, 2.8) + open_doorway(4.4, -0.4, 0.9, 2.8)
        b += lamp(-1.5, 2.45, lit) + lamp(1.5, 2.45, lit)
        b += [picture_frame(1.6, 0.6, 1.6, 1.1)[i] for i in range(3)]
        if not lit:
            b += darkness(0.72)
        return b
    background("HallwayNight", shield_hall(False))
    background("HallwayLit", shield_hall(True))

    # Hallway_Ambry_Hall: the ambry's wooden door, the security door with its scanner, a poster.
    b = room("lit", runner=True) + door(-2.6, -0.4, 1.5, 2.8) + metal_door(2.6, -0.35)
    b += [rect(3.65, 0.1, 0.3, 0.45, "#2b2d42", rx=4), rect(3.65, 0.12, 0.18, 0.2, "#3ddc84", sw=2)]
    b += [rect(0, 0.7, 1.3, 1.8, "#b23a48"), circle(0, 1.05, 0.36, "#f4d35e"), rect(0, 0.15, 0.9, 0.18, "#f4d35e", sw=3)]
    b += lamp(-1.0, 2.45) + lamp(1.2, 2.45)
    background("HallwayAmbryHall", b)

    # Ambry: shelves, and the way into the back room on the left.
    b = room("lit", floor="#3a2a1e")
    b += open_doorway(-3.6, -0.4, 1.3, 2.8, light="#243328")
    for sy in (1.0, 0.0, -1.0):
        b.append(rect(1.2, sy, 3.6, 0.14, "#6b4630"))
    b += [rect(0.2, 1.35, 0.5, 0.6, "#a8dadc"), rect(1.0, 1.3, 0.6, 0.5, "#e9c46a"), rect(2.3, 0.3, 0.8, 0.45, "#8d99ae"),
          rect(0.4, -0.7, 0.9, 0.45, "#6d597a"), rect(2.0, -0.65, 0.5, 0.55, "#b5838d")]
    b += lamp(0.5, 2.45)
    background("Ambry", b)

    # AmbryRoom2: the cupboard, closed and open.
    def cupboard(open_):
        b = room("lit", floor="#3a2a1e")
        b += [rect(0, -0.3, 3.6, 3.4, "#4a3224"), rect(0, -0.3, 3.3, 3.1, "#2a1a12")]
        b += [rect(0, 0.3, 3.2, 0.1, "#6b4630", sw=3), rect(0, -1.0, 3.2, 0.1, "#6b4630", sw=3)]
        if open_:
            b += [poly([px(-1.65, 1.25), px(-2.6, 1.55), px(-2.6, -2.15), px(-1.65, -1.85)], "#5a3d2b"),
                  poly([px(1.65, 1.25), px(2.6, 1.55), px(2.6, -2.15), px(1.65, -1.85)], "#5a3d2b")]
        else:
            b += door(-0.83, -0.3, 1.6, 3.1, fill="#5a3d2b", knob=True) + door(0.83, -0.3, 1.6, 3.1, fill="#5a3d2b", knob=False)
            b.append(circle(-0.2, -0.4, 0.08, "url(#brass)", sw=3))
        b += lamp(-3.0, 2.45)
        return b
    background("AmbryRoom2Open", cupboard(True))
    write("Backgrounds/AmbryRoom2Closed.svg", svg(W, H, "\n".join(cupboard(False) + vignette())))

    # SecurDoor: close to the security door, the fingerprint scanner beside it.
    b = room("lit") + metal_door(-0.3, -0.4, 2.2, 3.1)
    b += [rect(1.9, 0.1, 0.7, 1.0, "#2b2d42", rx=8), rect(1.9, 0.2, 0.44, 0.5, "#3ddc84", rx=6, sw=3),
          '<path d="M%.0f,%.0f c20,-30 60,-30 80,0 M%.0f,%.0f c14,-20 44,-20 58,0" fill="none" stroke="#1d1712" stroke-width="5"/>' % (px(1.9, 0.2)[0] - 40, px(1.9, 0.2)[1] + 10, px(1.9, 0.2)[0] - 29, px(1.9, 0.2)[1] + 22)]
    b += lamp(-1.5, 2.45)
    background("SecurDoor", b)
    o = [rect(-0.3, -0.4, 2.4, 3.2, "#2a2f33"), rect(-0.3, -0.45, 2.2, 3.0, "#c8d6c0"),
         rect(-0.3, -1.6, 2.2, 0.7, "#8d99ae", sw=3), rect(-1.2, -0.45, 0.4, 3.0, "#6f7a80"),
         rect(0.6, -0.8, 0.5, 0.8, "#2b2d42", rx=4, sw=3)]
    write("Doors/SecurDoorOpen.svg", crop(o, -0.3, -0.4, 2.6, 3.4))

    # SecurRoom: old monitors and the desk with the main computer.
    b = room("lit", floor="#2c2f33") + desk(0.4, -0.6, 4.4, 1.1)
    for mx, my in ((-2.4, 1.4), (-1.1, 1.4), (1.9, 1.4), (3.2, 1.4)):
        b += [rect(mx, my, 1.1, 0.8, "#2b2d42", rx=6), rect(mx, my, 0.9, 0.6, "#1f4e3d", sw=3)]
    b += [rect(0.4, 0.3, 1.8, 1.3, "#c9c1a8", rx=10), rect(0.4, 0.35, 1.4, 0.95, "#1b3a2f", sw=4),
          '<path d="M%.0f,%.0f l40,-20 l40,30 l40,-40 l40,20" fill="none" stroke="#3ddc84" stroke-width="6"/>' % (px(-0.15, 0.35)[0], px(-0.15, 0.35)[1])]
    b += lamp(0.4, 2.45)
    background("SecurRoom", b)

    # SecurPC: the computer close up.
    b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#2b1d15"/>', rect(0, 0.1, 8.2, 5.6, "#c9c1a8", rx=40),
         rect(0, 0.2, 7.4, 4.7, "#10221b", rx=20)]
    for sx in range(-3, 4):
        b.append(rect(sx * 1.0, -2.55, 0.8, 0.14, "#a89f86", sw=2))
    b += [circle(3.6, -2.55, 0.1, "#3ddc84", sw=3),
          '<path d="M%.0f,%.0f l40,30 l-40,30" fill="none" stroke="#3ddc84" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>' % px(-3.2, 1.9),
          rect(-2.5, 1.7, 0.45, 0.12, "#3ddc84", sw=0),
          '<path d="M%.0f,%.0f a135,135 0 1,0 120,0" fill="none" stroke="#3ddc84" stroke-width="18" stroke-linecap="round" opacity="0.7"/>' % (px(0, 0.2)[0] - 60, px(0, 0.2)[1] - 110),
          rect(0, 0.55, 0.14, 0.8, "#3ddc84", sw=0, extra='opacity="0.7"')]
    background("SecurPC", b)

    # Hallway_Secur_Secretary: the print room (left), the hall's double door (back), the secretary
    # (right), the exit at the far right.
    b = room("lit", runner=True)
    b += door(-3.0, -0.4, 1.1, 2.6) + metal_door(-1.6, -0.45, 1.0, 2.6)
    b += [rect(-1.6, 1.15, 0.7, 0.22, "#2fbf71", rx=6, sw=3)]
    b += door(-0.25, -0.2, 1.1, 2.8) + door(0.85, -0.2, 1.1, 2.8, knob=False)
    b += door(2.6, -0.4, 1.1, 2.6, fill="#4a2f2a")
    b += [rect(-0.25, 1.45, 0.3, 0.2, "url(#brass)", sw=2), rect(0.85, 1.45, 0.3, 0.2, "url(#brass)", sw=2),
          rect(3.35, 0.2, 0.22, 0.32, "#2b2d42", rx=4, sw=3)]
    b += lamp(-2.0, 2.45) + lamp(2.0, 2.45)
    background("HallwaySecurSecretary", b)

    # PrintRoom: the chancery; two printouts pinned on the board.
    b = room("office", floor="#3a2a1e") + wallpaper() + night_window(-2.6, 1.05, 1.3, 1.3) + desk(-1.8, -0.9, 3.0, 1.0)
    b += [rect(1.3, 0.7, 4.0, 2.3, "#a5764e"), rect(1.3, 0.7, 3.8, 2.1, "#c49a6c", sw=3)]
    for x, r in ((0.4, -4), (2.2, 3)):
        cx, cy = px(x, 0.7)
        b.append(f'<g transform="rotate({r} {cx:.0f} {cy:.0f})">' + rect(x, 0.7, 1.3, 1.7, "#fbfbf4", rx=4) +
                 "".join(rect(x - 0.1, 1.25 - i * 0.24, 0.9 - (i % 3) * 0.15, 0.07, "#9a9a90", sw=0) for i in range(6)) + "</g>")
        b.append(circle(x, 1.5, 0.06, "#d62828", sw=2))
    b += [rect(-2.6, -0.25, 0.9, 0.4, "#8d99ae", rx=6), rect(-1.4, -0.3, 0.8, 0.3, "#f4f1de", sw=3)]
    b += lamp(-1.8, 2.45)
    background("PrintRoom", b)

    # Print1 / Print2: a printout close up, a number stamped across it.
    def print_closeup(code, tilt):
        b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#c49a6c"/>']
        cx, cy = px(0, 0)
        inner = [rect(0, 0, 4.6, 5.6, "#fbfbf4", rx=6)]
        inner += [rect(-0.3 + (i % 2) * 0.2, 2.2 - i * 0.32, 3.4 - (i % 3) * 0.6, 0.09, "#a09f96", sw=0) for i in range(6)]
        inner += [rect(-0.3, -1.6 - i * 0.3, 3.0 - (i % 2) * 0.8, 0.09, "#a09f96", sw=0) for i in range(3)]
        sx, sy = px(-1.8, 0.7)
        inner += [f'<rect x="{sx:.1f}" y="{sy:.1f}" width="{3.6 * PX:.1f}" height="{1.4 * PX:.1f}" rx="18" fill="none" stroke="#c1121f" stroke-width="10" opacity="0.85"/>',
                  digits(0, 0.0, code, 1.0, fill="#c1121f")]
        b.append(f'<g transform="rotate({tilt} {cx:.0f} {cy:.0f})">' + "".join(inner) + "</g>")
        b.append(circle(0, 2.75, 0.12, "#d62828", sw=3))
        return b
    background("Print1", print_closeup("283", -3))
    background("Print2", print_closeup("427", 2))

    # HallDoor: the hall's double door with its keypad.
    b = room("lit", runner=True) + door(-0.8, -0.3, 1.6, 3.2) + door(0.8, -0.3, 1.6, 3.2, knob=False)
    b += [rect(2.4, 0.2, 0.7, 1.0, "#2b2d42", rx=8), rect(2.4, 0.45, 0.5, 0.22, "#3ddc84", sw=3)]
    for r in range(3):
        for c in range(3):
            b.append(rect(2.25 + c * 0.15, 0.15 - r * 0.15, 0.1, 0.1, "#c9c1a8", sw=2))
    b += lamp(-2.5, 2.45) + lamp(0, 2.6)
    background("HallDoor", b)
    o = [rect(0, -0.3, 3.44, 3.32, "#3b2a20"), rect(0, -0.33, 3.2, 3.2, "#e8d9b0"),
         rect(0, -1.5, 3.2, 0.9, "#6b4630", sw=3), circle(0, 0.9, 0.5, "url(#lampGlow)", sw=0),
         poly([px(-1.6, 1.27), px(-2.1, 1.5), px(-2.1, -2.2), px(-1.6, -1.93)], "#5a3d2b"),
         poly([px(1.6, 1.27), px(2.1, 1.5), px(2.1, -2.2), px(1.6, -1.93)], "#5a3d2b")]
    write("Doors/HallDoorOpen.svg", crop(o, 0, -0.35, 4.4, 3.9))

    # HallRoom: the reception hall; a table with a bottle.
    b = room("office", floor="#4a3527") + wallpaper() + desk(0.3, -0.7, 3.4, 1.1)
    b += [rect(0.9, -0.15, 0.3, 0.5, "#9bdcff", rx=6, sw=3)]
    b += picture_frame(-2.6, 0.8, 1.5, 1.1) + picture_frame(2.9, 0.8, 1.2, 1.5, inner="#6b2e3a")
    b += lamp(0.3, 2.45) + [rect(-3.9, -0.8, 0.8, 2.2, "#2f6b42", rx=30)]
    background("HallRoom", b)

    # HallTable: the table close up.
    b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#2e1e1a"/>', rect(0, -1.3, 10.2, 4.2, "#6b4630"),
         rect(0, -1.3, 10.2, 4.2, "url(#woodShade)", sw=0)] + wallpaper(0, 0, W, 280)
    b += bankers_lamp(-3.3, 0.8) + paper(-1.4, -0.5, 1.8, 1.2, -6) + paper(-1.1, -0.7, 1.6, 1.1, 4)
    b += [rect(2.6, -0.9, 1.3, 0.12, "url(#brass)", sw=3), rect(3.35, -0.9, 0.22, 0.1, "#1d1712", sw=2),
          circle(-0.1, 0.35, 0.28, "#c9a227"), circle(-0.1, 0.35, 0.2, "#f4f1de", sw=2)]
    background("HallTable", b)

    # SecretaryRoom: the secretary's desk and the consul's padded door.
    b = room("office", floor="#3a2a1e") + wallpaper() + night_window(0.2, 1.0, 1.2, 1.4) + desk(-1.5, -0.8, 3.2, 1.1) + door(2.3, -0.35, 1.6, 3.0, fill="#7a2e2e")
    b += [rect(2.3, 1.4, 0.5, 0.2, "url(#brass)", sw=2), circle(2.85, -0.2, 0.1, "url(#brass)", sw=3),
          rect(2.85, -0.4, 0.14, 0.24, "#1d1712", sw=2)]
    b += [rect(-2.2, -0.05, 0.9, 0.6, "#2b2d42", rx=4), rect(-0.9, -0.15, 0.5, 0.3, "#e9c46a", sw=3)]
    b += lamp(-1.5, 2.45)
    background("SecretaryRoom", b)

    # SecretaryTable: the desk close up.
    b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#2e1e1a"/>', rect(0, -1.3, 10.2, 4.2, "#5a3d2b"),
         rect(0, -1.3, 10.2, 4.2, "url(#woodShade)", sw=0)] + wallpaper(0, 0, W, 280)
    b += paper(-2.7, -0.7, 2.0, 1.4, -4) + bankers_lamp(3.3, 0.8)
    b += [rect(2.3, -0.4, 1.4, 0.8, "#2b2d42", rx=10), circle(2.0, -0.3, 0.2, "#1d1712", sw=3),
          rect(2.55, -0.3, 0.6, 0.35, "#5c676d", rx=4, sw=3), rect(-0.2, 0.45, 0.5, 0.7, "#3b2a20", rx=6),
          rect(-0.3, 0.95, 0.06, 0.45, "#e63946", sw=2), rect(-0.1, 0.9, 0.06, 0.4, "#2e86de", sw=2)]
    background("SecretaryTable", b)

    # ConsulRoom: the consul's office; the big painting.
    b = room("office", floor="#4a2f2a") + wallpaper(colour="#c9a227", opacity=0.08) + night_window(2.8, 0.7, 1.2, 1.8) + desk(0, -1.0, 3.8, 1.1) + picture_frame(0, 1.0, 2.2, 1.5)
    b += [rect(-3.5, 0.0, 0.9, 2.6, "#1f3a5f"), rect(-3.5, 0.9, 0.9, 0.5, "#c1121f", sw=3)]
    b += lamp(-2.0, 2.45) + lamp(2.0, 2.45)
    background("ConsulRoom", b)

    # ConsulSafe: the wall behind the painting.
    b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#4a2f2a"/>', f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#wallShade)"/>',
         rect(0, -2.6, 10.2, 1.0, "#3b2a20")] + wallpaper(0, 0, W, 840, colour="#c9a227", opacity=0.08)
    b += [rect(0, 0.4, 2.4, 2.4, "#2e1e1a", sw=4), rect(0, 0.4, 2.2, 2.2, "#241713", sw=0)]
    background("ConsulSafe", b)

    # ExitRoom: the back exit, locked and open.
    def exit_room(open_):
        b = room("lit", floor="#2c2f33")
        if open_:
            b += [rect(0, -0.4, 2.2, 3.2, "#2a2f33"), rect(0, -0.45, 2.0, 3.0, "#0b1b2a"),
                  circle(0.5, 0.6, 0.06, "#f4f1de", sw=0), circle(-0.4, 0.9, 0.04, "#f4f1de", sw=0),
                  poly([px(1.0, 1.05), px(1.9, 1.25), px(1.9, -2.15), px(1.0, -1.95)], "#6f7a80")]
        else:
            b += metal_door(0, -0.4, 2.0, 3.0)
            b += [rect(0.7, -0.3, 0.35, 0.5, "url(#brass)", rx=6), circle(0.7, -0.3, 0.06, "#1d1712", sw=0)]
        b += [rect(0, 1.55, 1.0, 0.3, "#2fbf71", rx=6), poly([px(-0.3, 1.55), px(0.1, 1.55), px(0.1, 1.65), px(0.3, 1.52), px(0.1, 1.4), px(0.1, 1.48), px(-0.3, 1.48)], "#f4f1de", sw=2)]
        b += lamp(-2.0, 2.45)
        return b
    background("ExitClosed", exit_room(False))
    background("ExitOpen", exit_room(True))


def make_closeups():
    # the electric shield opened: three switches and a cancel cross
    def switch(on):
        lever = ('<rect x="80" y="30" width="40" height="80" rx="14" fill="#3ddc84" stroke="#1d1712" stroke-width="7"/>' if on else
                 '<rect x="80" y="90" width="40" height="80" rx="14" fill="#e63946" stroke="#1d1712" stroke-width="7"/>')
        return svg(200, 200, '<rect x="50" y="20" width="100" height="160" rx="16" fill="#2b2d42" stroke="#1d1712" stroke-width="8"/>' + lever)
    write("Shield/SwitchDown.svg", switch(False))
    write("Shield/SwitchUp.svg", switch(True))
    body = ('<rect x="20" y="20" width="860" height="800" rx="30" fill="#8d99a0" stroke="#1d1712" stroke-width="10"/>'
            '<rect x="60" y="60" width="780" height="720" rx="16" fill="#5c676d" stroke="#1d1712" stroke-width="6"/>'
            + "".join(f'<text x="{180 + i * 270}" y="230" font-family="DejaVu Sans" font-weight="bold" font-size="70" fill="#f4f1de" text-anchor="middle">{i + 1}</text>' for i in range(3))
            + '<path d="M440,640 L470,640 L450,690 L480,690 L430,760 L445,705 L415,705 Z" fill="#ffcc22" stroke="#1d1712" stroke-width="5"/>')
    write("Shield/ShieldPanel.svg", svg(900, 840, body))
    # the security computer's buttons, 1 to 10, white so a tint shows green or red
    for n in range(1, 11):
        write(f"Computer/B{n}.svg", svg(200, 200, '<rect x="14" y="14" width="172" height="172" rx="30" fill="#ffffff" stroke="#1d1712" stroke-width="10"/>'
                                        f'<text x="100" y="104" font-family="DejaVu Sans" font-weight="bold" font-size="90" fill="#1d1712" text-anchor="middle" dominant-baseline="central">{n}</text>'))
    write("Computer/Error.svg", svg(300, 300, '<circle cx="150" cy="150" r="130" fill="#e63946" stroke="#1d1712" stroke-width="12"/>'
                                    '<path d="M90,90 L210,210 M210,90 L90,210" stroke="#fff" stroke-width="30" stroke-linecap="round"/>'))
    write("Computer/Open.svg", svg(300, 300, '<circle cx="150" cy="150" r="130" fill="#2fbf71" stroke="#1d1712" stroke-width="12"/>'
                                   '<path d="M80,155 L130,205 L220,100" fill="none" stroke="#fff" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>'))
    # the consul's safe and its painting
    write("Safe/SafeClosed.svg", svg(400, 400, '<rect x="20" y="20" width="360" height="360" rx="20" fill="#5c676d" stroke="#1d1712" stroke-width="10"/>'
                                     '<circle cx="200" cy="200" r="80" fill="#8d99a0" stroke="#1d1712" stroke-width="8"/>'
                                     '<circle cx="200" cy="200" r="20" fill="#2b2d42"/><rect x="300" y="170" width="30" height="60" rx="8" fill="url(#brass)" stroke="#1d1712" stroke-width="5"/>'))
    write("Safe/SafeOpen.svg", svg(400, 400, '<rect x="20" y="20" width="360" height="360" rx="20" fill="#3b4347" stroke="#1d1712" stroke-width="10"/>'
                                   '<rect x="50" y="50" width="300" height="300" rx="10" fill="#1b1f22" stroke="#1d1712" stroke-width="6"/>'
                                   '<rect x="60" y="240" width="280" height="10" fill="#5c676d"/>'))
    write("Safe/Painting.svg", svg(500, 400, '<rect x="10" y="10" width="480" height="380" rx="8" fill="url(#brass)" stroke="#1d1712" stroke-width="10"/>'
                                   '<rect x="50" y="50" width="400" height="300" fill="#3f6d5b" stroke="#1d1712" stroke-width="6"/>'
                                   '<polygon points="60,340 190,150 280,260 340,190 440,340" fill="#2c4d40" stroke="#1d1712" stroke-width="6"/>'
                                   '<circle cx="360" cy="110" r="34" fill="#f4d35e" stroke="#1d1712" stroke-width="6"/>'))
    # photos: what the camera kept of each printout
    for n, code in ((1, "283"), (2, "427")):
        write(f"Photos/Photo{n}.svg", svg(440, 320, '<rect x="10" y="10" width="420" height="300" rx="10" fill="#ffffff" stroke="#1d1712" stroke-width="10"/>'
                                          '<rect x="34" y="34" width="372" height="220" fill="#fbfbf4" stroke="#1d1712" stroke-width="4"/>'
                                          '<rect x="90" y="100" width="260" height="96" rx="14" fill="none" stroke="#c1121f" stroke-width="8"/>'
                                          f'<text x="220" y="176" font-family="DejaVu Sans" font-weight="bold" font-size="78" fill="#c1121f" text-anchor="middle">{code}</text>'
                                          f'<circle cx="{60 if n == 1 else 380}" cy="282" r="14" fill="#2e86de"/>'))


def make_hints():
    frame = '<rect x="10" y="10" width="780" height="580" rx="24" fill="#f4f1de" stroke="#1d1712" stroke-width="10"/>'

    def arrow(x1, y1, x2, y2):
        return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="#c1121f" stroke-width="16" stroke-linecap="round"/>'
                f'<circle cx="{x2}" cy="{y2}" r="18" fill="#c1121f"/>')
    # 3: the shield's switches in the order 3, 1, 2
    h3 = frame + "".join(
        f'<rect x="{110 + i * 220}" y="170" width="140" height="230" rx="20" fill="#2b2d42" stroke="#1d1712" stroke-width="8"/>'
        f'<rect x="{150 + i * 220}" y="200" width="60" height="100" rx="16" fill="#3ddc84" stroke="#1d1712" stroke-width="7"/>'
        f'<text x="{180 + i * 220}" y="130" font-family="DejaVu Sans" font-weight="bold" font-size="64" fill="#1d1712" text-anchor="middle">{i + 1}</text>'
        f'<circle cx="{180 + i * 220}" cy="480" r="46" fill="#c1121f"/>'
        f'<text x="{180 + i * 220}" y="500" font-family="DejaVu Sans" font-weight="bold" font-size="56" fill="#fff" text-anchor="middle">{order}</text>'
        for i, order in enumerate((2, 3, 1)))
    write("Hints/Hint3.svg", svg(800, 600, h3))
    # 4: the ambry's back room, through the passage on the left, the cupboard inside
    h4 = (frame + '<rect x="100" y="120" width="220" height="380" fill="#243328" stroke="#1d1712" stroke-width="8"/>'
          '<rect x="470" y="150" width="240" height="330" fill="#5a3d2b" stroke="#1d1712" stroke-width="8"/>'
          '<rect x="510" y="190" width="70" height="90" fill="#e63946" stroke="#1d1712" stroke-width="5"/><rect x="600" y="190" width="70" height="90" fill="#f2f2ea" stroke="#1d1712" stroke-width="5"/>'
          + arrow(650, 540, 230, 540) + arrow(230, 540, 230, 320))
    write("Hints/Hint4.svg", svg(800, 600, h4))
    # 5: the two photos side by side make the code
    h5 = (frame + '<rect x="60" y="130" width="320" height="200" rx="10" fill="#fff" stroke="#1d1712" stroke-width="8"/>'
          '<rect x="420" y="130" width="320" height="200" rx="10" fill="#fff" stroke="#1d1712" stroke-width="8"/>'
          '<text x="220" y="255" font-family="DejaVu Sans" font-weight="bold" font-size="90" fill="#c1121f" text-anchor="middle">283</text>'
          '<text x="580" y="255" font-family="DejaVu Sans" font-weight="bold" font-size="90" fill="#c1121f" text-anchor="middle">427</text>'
          '<rect x="150" y="390" width="500" height="120" rx="16" fill="#10221b" stroke="#1d1712" stroke-width="8"/>'
          '<text x="400" y="480" font-family="DejaVu Sans" font-weight="bold" font-size="90" fill="#3ddc84" text-anchor="middle">283427</text>')
    write("Hints/Hint5.svg", svg(800, 600, h5))
    # 6: plaster and water make a finger, the finger goes on the scanner
    h6 = (frame + '<g transform="translate(40 140) scale(0.7)">' + '<path d="M60,70 L180,70 L196,210 L44,210 Z" fill="#f2f2ea" stroke="#1d1712" stroke-width="8"/></g>'
          '<text x="230" y="250" font-family="DejaVu Sans" font-weight="bold" font-size="80" fill="#1d1712" text-anchor="middle">+</text>'
          '<g transform="translate(260 140) scale(0.7)"><path d="M92,50 L148,50 L172,96 L172,214 L68,214 L68,96 Z" fill="#9bdcff" stroke="#1d1712" stroke-width="8"/></g>'
          '<text x="450" y="250" font-family="DejaVu Sans" font-weight="bold" font-size="80" fill="#1d1712" text-anchor="middle">=</text>'
          '<rect x="520" y="130" width="70" height="180" rx="35" fill="#f7e3c4" stroke="#1d1712" stroke-width="8"/>'
          '<rect x="300" y="400" width="200" height="150" rx="16" fill="#2b2d42" stroke="#1d1712" stroke-width="8"/>'
          '<rect x="350" y="430" width="100" height="80" rx="10" fill="#3ddc84" stroke="#1d1712" stroke-width="6"/>' + arrow(555, 330, 440, 440))
    write("Hints/Hint6.svg", svg(800, 600, h6))
    # 7: the round-bow key from the secretary's desk opens the consul's red door
    h7 = (frame + '<rect x="430" y="100" width="240" height="420" fill="#7a2e2e" stroke="#1d1712" stroke-width="10"/>'
          '<circle cx="630" cy="320" r="16" fill="#c9a227" stroke="#1d1712" stroke-width="5"/>'
          '<g transform="translate(70 160) scale(1.2)">' + key_body('<circle cx="120" cy="62" r="9" fill="#d62828"/>') + "</g>"
          + arrow(330, 330, 600, 330))
    write("Hints/Hint7.svg", svg(800, 600, h7))


# --- scenes ------------------------------------------------------------------------------------
def arrow_obj(name, pos, rotation, active=True):
    o = {"prefab": "Arrow", "name": name, "position": [pos[0], pos[1], 0], "rotation": rotation}
    if not active:
        o["active"] = False
    return o


def down_arrow(name):
    return arrow_obj(name, (0, -4), 180)


def edge_arrow(name, side, active=True):
    if side == "left":
        return {"name": name + "Edge", "components": [{"type": "WorldCameraAnchor", "_anchorId": 3}],
                "children": [arrow_obj(name, (0.95, -3.3), 90, active)]}
    return {"name": name + "Edge", "components": [{"type": "WorldCameraAnchor", "_anchorId": 5}],
            "children": [arrow_obj(name, (-0.95, -3.3), -90, active)]}


# The down arrow stands at the bottom of the screen, and a wide screen (19.5:9) shows less of a
# view's height than 16:9 does: a tap box reaching into the arrow's column lower than this would
# lie under the arrow there, and one press would mean two ways. Such a box stops above it (the
# drawing is not changed; the arrow takes the presses on what lies beneath it).
DOWN_ARROW_TOP = -1.36
DOWN_ARROW_HALF_WIDTH = 0.42


def clear_of_down_arrow(x, y, w, h):
    bottom, top = y - h / 2, y + h / 2
    if abs(x) - w / 2 >= DOWN_ARROW_HALF_WIDTH or bottom >= DOWN_ARROW_TOP or top <= DOWN_ARROW_TOP:
        return y, h
    return round((top + DOWN_ARROW_TOP) / 2, 3), round(top - DOWN_ARROW_TOP, 3)


def target(name, x, y, w, h, order=3, active=True):
    y, h = clear_of_down_arrow(x, y, w, h)
    o = {"name": name, "position": [x, y], "sprite": {"size": [w, h], "color": [1, 1, 1, 0], "order": order}}
    if not active:
        o["active"] = False
    return o


def pick_anim():
    return {"type": "Animator", "parameters": {"play": False}, "states": [
        {"name": "Lying", "when": {"play": False}, "clip": {"duration": 0, "tracks": []}},
        {"name": "Picked", "when": {"play": True}, "clip": {"duration": 1.0, "tracks": [
            {"target": "", "property": "scaleX", "keys": [[0, 1], [0.25, 1.3], [1, 0.5]]},
            {"target": "", "property": "scaleY", "keys": [[0, 1], [0.25, 1.3], [1, 0.5]]},
            {"target": "", "property": "alpha", "keys": [[0, 1], [0.5, 1], [1, 0]]}]}}]}


def item_obj(name, image, x, y, size, order=4, active=True):
    o = {"name": name, "position": [x, y], "sprite": {"image": f"Chapter2/Items/{image}", "size": [size, size], "order": order},
         "components": [pick_anim()]}
    if not active:
        o["active"] = False
    return o


def bg(name, image, order=0):
    return {"name": name, "sprite": {"image": f"Chapter2/Backgrounds/{image}", "size": [10.2, 6.8], "order": order}}


OPEN_DOORS = {"SecurDoorOpen": (-0.3, -0.4, 2.6, 3.4), "HallDoorOpen": (0, -0.35, 4.4, 3.9)}


def open_picture(name, key):
    """The open door drawn over the closed one while key reads 1 (the door's rectangle only)."""
    x, y, w, h = OPEN_DOORS[name]
    return {"name": name, "position": [x, y], "sprite": {"image": f"Chapter2/Doors/{name}", "size": [w, h], "color": [1, 1, 1, 0], "order": 1},
            "components": [{"type": "KeyPicture", "key": key}]}


def controller(name, kind):
    return {"name": name, "components": [{"type": kind}, {"type": "AudioSource", "playOnAwake": False}]}


def hint_button(n):
    return {"prefab": "HintButton", "name": f"HintButton{n}", "components": [
        {"type": "Button", "onClick": [{"target": f"HintButton{n}", "method": "OpenHint"}]},
        {"type": "HintButton", "hintNumber": n, "hintPicture": f"Chapter2/Hints/Hint{n}"}]}


def keypad(target_name):
    def key(label, method, x, y):
        return {"name": method, "components": [
            {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [96, 76]},
            {"type": "Image", "sprite": "Chapter1/Keypad/KeypadKey"},
            {"type": "Button", "onClick": [{"target": target_name, "method": method}]}],
            "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -6], "anchoredPosition": [0, 4]},
                {"type": "Text", "text": label, "fontSize": 40, "fontStyle": 1, "alignment": 4, "color": "#1D2428"}]}]}
    keys = []
    for i, d in enumerate("123456789"):
        keys.append(key(d, "Input" + d, -110 + (i % 3) * 110, 90 - (i // 3) * 90))
    keys.append(key("0", "Input0", 0, -180))
    exit_ = {"name": "Exit", "components": [
        {"type": "RectTransform", "anchoredPosition": [-110, -180], "sizeDelta": [70, 70]},
        {"type": "Image", "sprite": "Chapter1/Ui/Cancel"},
        {"type": "Button", "onClick": [{"target": target_name, "method": "Exit"}]}]}
    text = {"name": "CodeText", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 198], "sizeDelta": [320, 80]},
        {"type": "Text", "text": "", "fontSize": 56, "fontStyle": 1, "alignment": 4, "color": "#7FFFD4"}]}
    return {"name": "Code", "active": False, "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 40], "sizeDelta": [420, 560]},
        {"type": "Image", "sprite": "Chapter1/Keypad/KeypadPanel"}], "children": [text] + keys + [exit_]}


COMMON_TAIL = [{"prefab": "EP2Inventory"}, {"prefab": "DarkEffect"}, {"prefab": "Photos"}, {"prefab": "PauseController"},
               {"prefab": "LoadingScreen"}, {"prefab": "HintDialog"}, {"prefab": "MusicPlayer"}, {"prefab": "GlobalLight"},
               {"name": "SceneMusic", "components": [{"type": "ChangeClip", "choosedClip": "Music/EmbassyNight"}]}]


def scene(name, view_children, extra=(), canvas=()):
    objects = [{"prefab": "EP1Camera"},
               {"name": "View", "components": [{"type": "ScreenResizer", "episodeNumber": 2}], "children": list(view_children)}]
    objects += list(extra)
    objects += COMMON_TAIL[:1] + COMMON_TAIL[1:3]
    if canvas:
        objects.append({"prefab": "EP1Canvas", "children": list(canvas)})
    objects += COMMON_TAIL[3:]
    with open(os.path.join(SCENES, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def make_scenes():
    scene("ToiletVent", [bg("ToiletVentBackground", "ToiletVent")], [edge_arrow("ToiletVentRight", "right")])
    scene("ToiletAmbry", [bg("ToiletAmbryBackground", "ToiletAmbry"), item_obj("KeyForElectricShield", "ShieldKey", 0.8, 0.6, 0.9)],
          [controller("ToiletAmbryController", "ToiletAmbryController"), edge_arrow("ToiletAmbryLeft", "left"),
           edge_arrow("ToiletAmbryRight", "right")])
    scene("ToiletExit", [bg("ToiletExitBackground", "ToiletExit"), target("ToiletExit", 0, -0.5, 1.7, 3.0)],
          [edge_arrow("ToiletExitRight", "right")])
    scene("ToiletToi", [bg("ToiletToiBackground", "ToiletToi")])

    shield = {"name": "ElectricShield", "position": [0, -100, 0],
              "sprite": {"image": "Chapter2/Shield/ShieldPanel", "size": [6.0, 5.6], "order": 80},
              "children": []}
    for n in range(1, 4):
        x = -2.0 + (n - 1) * 1.8
        shield["children"].append({"name": f"Button{n}Down", "position": [x, 0.3, 0],
                                   "sprite": {"image": "Chapter2/Shield/SwitchDown", "size": [1.3, 1.3], "order": 82}})
        shield["children"].append({"name": f"Button{n}Up", "position": [x, 0.3, 0], "active": False,
                                   "sprite": {"image": "Chapter2/Shield/SwitchUp", "size": [1.3, 1.3], "order": 82}})
    shield["children"].append({"name": "Exit", "position": [2.55, 2.35, 0], "sprite": {"image": "Chapter1/Ui/Cancel", "size": [0.75, 0.75], "order": 83}})
    scene("HallwayElectricShieldNight",
          [bg("Background2", "HallwayLit", 0), bg("Background1", "HallwayNight", 1), target("Shield", -2.3, 0.2, 1.1, 1.5)],
          [shield, controller("HallwayElectricShieldNightController", "HallwayElectricShieldNightController"),
           edge_arrow("ShieldMoveLeft", "left", active=False), edge_arrow("ShieldMoveRight", "right", active=False),
           down_arrow("ShieldMoveDown")], canvas=[hint_button(3)])
    scene("HallwayElectricShield", [bg("HallwayElectricShieldBackground", "HallwayLit")])

    scene("Hallway_Ambry_Hall", [bg("HallwayAmbryHallBackground", "HallwayAmbryHall"), target("AmbryDoor", -2.6, -0.4, 1.6, 2.8),
                                 target("SecurDoor", 2.7, -0.35, 1.9, 2.9)], [down_arrow("AmbryHallDown")])
    scene("Ambry", [bg("AmbryBackground", "Ambry")], [edge_arrow("AmbryLeft", "left"), down_arrow("AmbryDown")], canvas=[hint_button(4)])
    scene("AmbryRoom2", [bg("Background2", "AmbryRoom2Open", 0), item_obj("ItemUse2", "Plaster", -0.8, -0.35, 1.0, order=1),
                         item_obj("ItemUse3", "Camera", 0.8, -0.4, 1.0, order=1), bg("Background1", "AmbryRoom2Closed", 2),
                         target("Doors", 0, -0.3, 3.3, 3.1)],
          [controller("AmbryRoom2Controller", "AmbryRoom2Controller"), down_arrow("AmbryRoom2Down")])
    scene("SecurDoor", [bg("SecurDoorBackground", "SecurDoor"), open_picture("SecurDoorOpen", "SecurDoor"), target("ScanItem", 1.9, 0.1, 0.8, 1.1, order=4),
                        target("SecurDoorItem", -0.3, -0.4, 2.2, 3.1)], [down_arrow("SecurDoorDown")], canvas=[hint_button(6)])
    scene("SecurRoom", [bg("SecurRoomBackground", "SecurRoom"), target("SecurRoomMove", 0.4, 0.3, 1.8, 1.3)], [down_arrow("SecurRoomDown")])

    screen = {"name": "Screen", "position": [0, 0, 0], "active": False, "sprite": {"size": [12.0, 7.0], "color": [0.06, 0.13, 0.1, 1], "order": 50}, "children": []}
    # ten buttons spread over the screen, so finding the next one takes a look
    spots = [(-3.6, 1.6), (1.4, -1.3), (3.8, 1.5), (-1.2, -1.6), (0.2, 1.8), (-3.9, -1.4), (2.6, 0.2), (-2.2, 0.3), (4.2, -1.5), (-0.5, 0.1)]
    for n, (x, y) in enumerate(spots, start=1):
        screen["children"].append({"name": f"B{n}", "position": [x * 0.85, y * 0.85, 0],
                                   "sprite": {"image": f"Chapter2/Computer/B{n}", "size": [1.1, 1.1], "order": 52}})
    screen["children"].append({"name": "Error", "position": [0, 0, 0], "active": False,
                               "sprite": {"image": "Chapter2/Computer/Error", "size": [2.4, 2.4], "order": 55}})
    screen["children"].append({"name": "Open", "position": [0, 0, 0], "active": False,
                               "sprite": {"image": "Chapter2/Computer/Open", "size": [2.4, 2.4], "order": 55}})
    scene("SecurPC", [bg("SecurPCBackground", "SecurPC"), target("ScreenInput", 0, 0.2, 7.4, 4.7, order=2)],
          [screen, controller("SecurPCController", "SecurPCControll"), edge_arrow("SecurPCLeft", "left")])

    scene("Hallway_Secur_Secretary",
          [bg("HallwaySecurSecretaryBackground", "HallwaySecurSecretary"), target("PrintDoor", -3.0, -0.4, 1.2, 2.6),
           target("ExitDoor", -1.6, -0.45, 1.1, 2.6), target("HallDoor", 0.3, -0.2, 2.3, 2.9),
           target("SecretaryDoor", 2.6, -0.4, 1.2, 2.6)], [down_arrow("HSSDown")])
    scene("PrintRoom", [bg("PrintRoomBackground", "PrintRoom"), target("Print1", 0.4, 0.7, 1.4, 1.8), target("Print2", 2.2, 0.7, 1.4, 1.8)],
          [down_arrow("PrintRoomDown")])
    for n in (1, 2):
        scene(f"Print{n}", [bg(f"Print{n}Background", f"Print{n}"), target("MakeShot2", 0, 0, 4.6, 5.6)],
              [{"name": f"Photo{n}Image", "position": [-100, 0, 0], "sprite": {"image": f"Chapter2/Photos/Photo{n}", "size": [6.6, 4.8], "order": 70}},
               {"name": "PhotoShot", "sprite": {"size": [60, 30], "color": [1, 1, 1, 0], "order": 75},
                "components": [{"type": "Animator", "parameters": {"play": False}, "states": [
                    {"name": "Idle", "when": {"play": False}, "clip": {"duration": 0, "tracks": []}},
                    {"name": "Flash", "when": {"play": True}, "clip": {"duration": 0.5, "tracks": [
                        {"target": "", "property": "alpha", "keys": [[0, 0], [0.05, 0.9], [0.5, 0]]}]}}]}]},
               down_arrow(f"Print{n}Down")])

    scene("HallDoor", [bg("HallDoorBackground", "HallDoor"), open_picture("HallDoorOpen", "HallDoorIsOpen"), target("CalUse", 2.4, 0.2, 0.8, 1.1, order=4),
                       target("HallDoorUse", 0, -0.3, 3.2, 3.2)],
          [controller("HallDoorController", "HallDoorControll"), down_arrow("HallDoorDown")],
          canvas=[hint_button(5), dict(keypad("HallDoorController"))])
    scene("HallRoom", [bg("HallRoomBackground", "HallRoom"), target("HallTableUse", 0.3, -0.9, 3.4, 1.4)], [down_arrow("HallRoomDown")])
    scene("HallTable", [bg("HallTableBackground", "HallTable"), item_obj("Water", "Water", 1.2, -0.2, 1.3)],
          [controller("HallTableController", "HallTableControll"), down_arrow("HallTableDown")])
    scene("SecretaryRoom", [bg("SecretaryRoomBackground", "SecretaryRoom"), target("SecretaryTableMove", -1.5, -0.9, 3.2, 1.4),
                            target("ConsulDoor", 2.3, -0.35, 1.7, 3.0)], [down_arrow("SecretaryRoomDown")], canvas=[hint_button(7)])
    scene("SecretaryTable", [bg("SecretaryTableBackground", "SecretaryTable"), item_obj("KeyForConsul", "ConsulKey", -0.9, -0.9, 1.0),
                             item_obj("KeyForExit", "ExitKey", 1.1, -0.9, 1.0)],
          [controller("SecretaryTableController", "SecretaryTableControll"), down_arrow("SecretaryTableDown")])
    scene("ConsulRoom", [bg("ConsulRoomBackground", "ConsulRoom"), target("PictureMove", 0, 1.0, 2.2, 1.5)], [down_arrow("ConsulRoomDown")])
    picture = {"name": "Picture", "position": [0, 0.4], "sprite": {"image": "Chapter2/Safe/Painting", "size": [3.2, 2.56], "order": 6},
               "components": [{"type": "Animator", "parameters": {"state1": False, "state2": False}, "states": [
                   {"name": "Hanging", "when": {"state1": False, "state2": False}, "clip": {"duration": 0, "tracks": []}},
                   {"name": "Sliding", "when": {"state1": True}, "clip": {"duration": 2.0, "tracks": [
                       {"target": "", "property": "posX", "keys": [[0, 0], [2.0, 3.1]]}]}},
                   {"name": "Aside", "when": {"state2": True}, "clip": {"duration": 0, "tracks": [
                       {"target": "", "property": "posX", "keys": [[0, 3.1]]}]}}]}]}
    scene("ConsulSafe", [bg("ConsulSafeBackground", "ConsulSafe"),
                         {"name": "SafeClosed", "position": [0, 0.4], "sprite": {"image": "Chapter2/Safe/SafeClosed", "size": [2.0, 2.0], "order": 2}},
                         {"name": "SafeOpen", "position": [0, 0.4], "active": False, "sprite": {"image": "Chapter2/Safe/SafeOpen", "size": [2.0, 2.0], "order": 2},
                          "children": [{"name": "Documents", "position": [0, -0.1, 0], "sprite": {"image": "Chapter2/Items/Documents", "size": [1.2, 1.2], "order": 4}}]},
                         picture],
          [controller("ConsulSafeController", "ConsulSafeController"), edge_arrow("ConsulSafeLeft", "left")])
    scene("ExitRoom", [bg("Background2", "ExitOpen", 0), bg("Background1", "ExitClosed", 1), target("LockItem", 0.7, -0.3, 0.6, 0.7, order=4),
                       target("FinishEP2", 0, -0.4, 2.0, 3.0)],
          [controller("ExitRoomController", "ExitRoomController"), down_arrow("ExitRoomDown")])


def make_prefabs():
    with open(os.path.join(PREFABS, "Inventory.json"), encoding="utf-8") as f:
        inv = json.load(f)
    inv["components"][0] = {"type": "EP2MoveControll"}
    inv["components"][1] = {"type": "EP2InventoryController"}
    items = ["ShieldKey", "Plaster", "Camera", "Water", "ConsulKey", "ExitKey", "PlasterFinger"]
    slots = [1, 2, 3, 4, 1, 2, 1]
    slot_y = {1: 1.83, 2: 0.91, 3: 0.0, 4: -0.91, 5: -1.83}
    children = [c for c in inv["children"] if not c["name"].startswith("Item") or c["name"].endswith("SlotPos")]
    marker = [c for c in children if c["name"] == "CurrentItem"][0]
    close = [c for c in children if c["name"] == "CloseField"][0]
    close["components"] = [{"type": "CloseField2Ep"}]
    children = [c for c in children if c["name"] not in ("CurrentItem", "CloseField")]
    for n, (image, slot) in enumerate(zip(items, slots), start=1):
        children.append({"name": f"Item{n}", "position": [0.04, slot_y[slot], 0], "active": False,
                         "sprite": {"image": f"Chapter2/Items/{image}", "size": [0.78, 0.78], "order": 62}})
    marker["position"] = [-100, 0, 0]
    children += [marker, close]
    inv["children"] = children
    with open(os.path.join(PREFABS, "EP2Inventory.json"), "w", encoding="utf-8") as f:
        json.dump(inv, f, indent=1, ensure_ascii=False)
        f.write("\n")

    def photo(n, x, y):
        return {"name": f"Photo{n}", "position": [x, y, 0], "active": False,
                "sprite": {"image": f"Chapter2/Photos/Photo{n}", "size": [1.1, 0.8], "order": 90},
                "components": [{"type": "Animator", "parameters": {"play": False}, "states": [
                    {"name": "Small", "when": {"play": False}, "clip": {"duration": 0.2, "tracks": [
                        {"target": "", "property": "posX", "keys": [[0.2, x]]}, {"target": "", "property": "posY", "keys": [[0.2, y]]},
                        {"target": "", "property": "scaleX", "keys": [[0.2, 1]]}, {"target": "", "property": "scaleY", "keys": [[0.2, 1]]}]}},
                    {"name": "Large", "when": {"play": True}, "clip": {"duration": 0.2, "tracks": [
                        {"target": "", "property": "posX", "keys": [[0, x], [0.2, 0]]}, {"target": "", "property": "posY", "keys": [[0, y], [0.2, 0]]},
                        {"target": "", "property": "scaleX", "keys": [[0, 1], [0.2, 6]]}, {"target": "", "property": "scaleY", "keys": [[0, 1], [0.2, 6]]}]}}]}]}
    photos = {"name": "Photos", "components": [{"type": "PhotosDontDestoryOnLoad"}], "children": [photo(1, -5.6, 1.2), photo(2, -5.6, 0.25)]}
    with open(os.path.join(PREFABS, "Photos.json"), "w", encoding="utf-8") as f:
        json.dump(photos, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    make_items()
    make_backgrounds()
    make_closeups()
    make_hints()
    make_prefabs()
    make_scenes()
