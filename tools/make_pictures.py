#!/usr/bin/env python3
"""Draw the window pictures of Pelvane as SVG and turn them into the PNG files of data/pictures/, and draw
the program's icon into data/icons/hicolor/ (the SVG and PNGs of 16 to 256 px).

Every picture is drawn here from simple shapes: the four main-menu picture buttons (kept as SVG too, so
that they stay sharp on a scaled screen), the title picture of the main window, the Field Options
backgrounds, the plant of the soil-layer form and the icon.  Rendering uses rsvg-convert (Debian package
librsvg2-bin) when present, else ImageMagick's convert, whose own SVG renderer draws no gradients:
install librsvg2-bin before changing a picture.
    python3 tools/make_pictures.py        (--svg also keeps the SVG sources of the other pictures)
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "data", "pictures")
ICONS = os.path.join(os.path.dirname(HERE), "data", "icons", "hicolor")
APP_ID = "org.pelvane.Pelvane"  # the application id: desktop entry, metainfo, icon names
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

SKY_TOP, SKY_LOW = "#8fc3ea", "#eaf5fb"
GRASS, GRASS_DARK, GRASS_LIGHT = "#7cb85a", "#4f8a3a", "#a9d88a"
SOIL, SOIL_DARK = "#b98a5a", "#8a6038"


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def vgrad(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


def rgrad(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">{s}</radialGradient>'


# ---- shapes ---------------------------------------------------------------------------------------

def cloud(x, y, s, fill="#ffffff", opacity=1.0):
    parts = [(0, 0, 1.0), (0.9, -0.35, 0.8), (1.7, 0.05, 0.75), (-0.85, 0.15, 0.7)]
    circles = "".join(f'<circle cx="{x + dx * s:.1f}" cy="{y + dy * s:.1f}" r="{r * s:.1f}"/>'
                      for dx, dy, r in parts)
    base = f'<rect x="{x - 0.85 * s:.1f}" y="{y:.1f}" width="{2.55 * s:.1f}" height="{0.75 * s:.1f}" rx="{0.37 * s:.1f}"/>'
    return f'<g fill="{fill}" opacity="{opacity}">{circles}{base}</g>'


def sun(x, y, r, rays=True):
    out = ""
    if rays:
        for k in range(12):
            a = k * math.pi / 6
            x1, y1 = x + math.cos(a) * r * 1.25, y + math.sin(a) * r * 1.25
            x2, y2 = x + math.cos(a) * r * 1.6, y + math.sin(a) * r * 1.6
            out += (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="#f2b632" '
                    f'stroke-width="{max(1.5, r * 0.14):.1f}" stroke-linecap="round"/>')
    return out + f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#sun)"/>'


def clip_x(points, lo, hi):
    """The polygon cut to lo <= x <= hi (Sutherland-Hodgman, one edge at a time)."""
    for keep, edge in ((lambda p: p[0] >= lo, lo), (lambda p: p[0] <= hi, hi)):
        out = []
        for a, b in zip(points, points[1:] + points[:1]):
            if keep(a):
                out.append(a)
            if keep(a) != keep(b):
                t = (edge - a[0]) / (b[0] - a[0])
                out.append((edge, a[1] + t * (b[1] - a[1])))
        points = out
    return points


def crop_rows(x0, x1, horizon, bottom, vanish_x, n, color, width_far, width_near, clip=None):
    """Rows of a crop in perspective, converging on a point of the horizon; clip = (lo, hi) cuts them to
    that band of x, for renderers that ignore clip paths."""
    out = ""
    for k in range(n + 1):
        bx = x0 + (x1 - x0) * k / n
        hx = vanish_x + (bx - vanish_x) * 0.08
        if clip:
            pts = clip_x([(hx, horizon), (bx - width_near / 2, bottom), (bx + width_near / 2, bottom),
                          (hx + width_far / 2, horizon)], *clip)
            if pts:
                d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"
                out += f'<path d="{d}" fill="{color}"/>'
            continue
        out += (f'<path d="M{hx:.1f},{horizon} L{bx - width_near / 2:.1f},{bottom} L{bx + width_near / 2:.1f},'
                f'{bottom} L{hx + width_far / 2:.1f},{horizon} Z" fill="{color}"/>')
    return out


def poplar(x, base, h, w, color="#3f7d3a", trunk="#6b4a2b"):
    return (f'<rect x="{x - w * 0.06:.1f}" y="{base - h * 0.15:.1f}" width="{w * 0.12:.1f}" height="{h * 0.15:.1f}" '
            f'fill="{trunk}"/><ellipse cx="{x}" cy="{base - h * 0.55:.1f}" rx="{w / 2:.1f}" ry="{h * 0.45:.1f}" '
            f'fill="{color}"/>')


def round_tree(x, base, h, color="#4e8f3f", trunk="#6b4a2b"):
    return (f'<rect x="{x - h * 0.05:.1f}" y="{base - h * 0.4:.1f}" width="{h * 0.1:.1f}" height="{h * 0.4:.1f}" '
            f'fill="{trunk}"/><circle cx="{x:.1f}" cy="{base - h * 0.6:.1f}" r="{h * 0.33:.1f}" fill="{color}"/>'
            f'<circle cx="{x - h * 0.18:.1f}" cy="{base - h * 0.5:.1f}" r="{h * 0.22:.1f}" fill="{color}"/>'
            f'<circle cx="{x + h * 0.2:.1f}" cy="{base - h * 0.52:.1f}" r="{h * 0.22:.1f}" fill="{color}"/>')


def standing_goose(x, y, s, flip=False, head_down=False):
    """A Canada goose seen from the side, feet at (x, y), s = body length in pixels."""
    k = s / 100.0
    t = f'translate({x},{y}) scale({-k if flip else k},{k})'
    body = ('<path d="M-48,-38 C-40,-58 10,-62 30,-50 C44,-42 46,-30 40,-24 C30,-14 -10,-12 -30,-18 '
            'C-44,-22 -58,-26 -48,-38 Z" fill="#8a7a66"/>'
            '<path d="M20,-52 C34,-46 44,-36 40,-24 C30,-16 12,-16 4,-22 C10,-32 14,-44 20,-52 Z" fill="#d8cfbf"/>'
            '<path d="M-30,-44 C-10,-50 14,-48 26,-40 C10,-38 -12,-36 -30,-36 Z" fill="#6f604f" opacity="0.8"/>'
            '<path d="M-48,-38 L-62,-34 L-50,-30 Z" fill="#222"/>'
            '<path d="M-38,-22 C-30,-16 -20,-15 -12,-17 L-14,-21 Z" fill="#f4f1ea"/>'
            '<line x1="-2" y1="-17" x2="-4" y2="0" stroke="#3a3a3a" stroke-width="3"/>'
            '<line x1="10" y1="-17" x2="12" y2="0" stroke="#3a3a3a" stroke-width="3"/>'
            '<path d="M-9,0 L3,0 L-2,-3 Z M6,0 L18,0 L12,-3 Z" fill="#3a3a3a"/>')
    if head_down:
        neck = ('<path d="M28,-50 C40,-44 52,-30 58,-12 L50,-8 C44,-24 34,-36 24,-42 Z" fill="#1e1e1e"/>'
                '<ellipse cx="58" cy="-6" rx="9" ry="6" fill="#1e1e1e"/>'
                '<path d="M53,-10 C56,-13 61,-12 62,-9 C59,-7 55,-7 53,-10 Z" fill="#f7f7f2"/>'
                '<path d="M64,-4 L72,-1 L64,-1 Z" fill="#1e1e1e"/>')
    else:
        neck = ('<path d="M24,-50 C30,-62 32,-82 34,-96 L42,-96 C42,-80 40,-62 34,-46 Z" fill="#1e1e1e"/>'
                '<ellipse cx="42" cy="-100" rx="11" ry="7" fill="#1e1e1e"/>'
                '<path d="M35,-101 C38,-106 44,-105 46,-100 C42,-97 38,-97 35,-101 Z" fill="#f7f7f2"/>'
                '<path d="M51,-101 L62,-98 L51,-96 Z" fill="#1e1e1e"/>')
    return f'<g transform="{t}">{body}{neck}</g>'


def flying_goose(x, y, s, flap=0.0, color="#3b3b3b"):
    """A goose in flight heading left, seen from below: long neck, broad swept wings; flap -1..1 opens or
    closes the wings a little, so that a flock does not look stamped out."""
    k = s / 100.0
    span = 58 * (0.85 + 0.15 * flap)
    sweep = 16 + 6 * flap
    wing = (f'M-14,-3 C-8,-{span * 0.45:.1f} {sweep - 10:.1f},-{span * 0.85:.1f} {sweep:.1f},-{span:.1f} '
            f'C{sweep + 4:.1f},-{span * 0.7:.1f} 16,-{span * 0.3:.1f} 14,-3 Z')
    return (f'<g transform="translate({x},{y}) scale({k})" fill="{color}">'
            '<ellipse cx="0" cy="0" rx="34" ry="7"/>'
            '<path d="M-30,-3 L-62,-2.2 L-62,2.2 L-30,3 Z"/>'
            '<ellipse cx="-66" cy="0" rx="7" ry="4.2"/>'
            '<path d="M-72,-1.6 L-80,0 L-72,1.6 Z"/>'
            '<path d="M30,-4 L46,-6 L46,6 L30,4 Z"/>'
            f'<path d="{wing}"/><path d="{wing}" transform="scale(1,-1)"/>'
            '</g>')


def pivot(x0, x1, y, towers, color="#c9ccd1"):
    """A centre-pivot irrigation line: a truss on wheeled towers, spraying."""
    out = ""
    span = (x1 - x0) / towers
    out += f'<line x1="{x0}" y1="{y}" x2="{x1}" y2="{y}" stroke="{color}" stroke-width="3"/>'
    for k in range(towers):
        a, b = x0 + k * span, x0 + (k + 1) * span
        m = (a + b) / 2
        out += (f'<path d="M{a:.1f},{y} Q{m:.1f},{y - span * 0.28:.1f} {b:.1f},{y}" stroke="{color}" '
                f'stroke-width="2" fill="none"/>')
        for j in range(4):
            px = a + span * (j + 0.5) / 4
            out += (f'<path d="M{px:.1f},{y + 2} L{px - 4:.1f},{y + 12} M{px:.1f},{y + 2} L{px + 4:.1f},{y + 12}" '
                    f'stroke="#d9f0fb" stroke-width="1.2" opacity="0.9"/>')
    for k in range(towers + 1):
        px = x0 + k * span
        out += (f'<path d="M{px - 7:.1f},{y + 22} L{px:.1f},{y} L{px + 7:.1f},{y + 22}" stroke="#8d939b" '
                f'stroke-width="2" fill="none"/><circle cx="{px - 7:.1f}" cy="{y + 23}" r="2.6" fill="#555"/>'
                f'<circle cx="{px + 7:.1f}" cy="{y + 23}" r="2.6" fill="#555"/>')
    return out


# ---- the pictures ---------------------------------------------------------------------------------

def tile(body, defs="", bg=("#ffffff", "#e7efe2")):
    """A 64 x 64 rounded button face with a soft border."""
    d = defs + vgrad("face", [(0, bg[0]), (1, bg[1])])
    return svg(64, 64, '<rect x="1.5" y="1.5" width="61" height="61" rx="11" fill="url(#face)" '
                       'stroke="#6b8f5e" stroke-width="1.5"/>' + body, d)


def button_fields():
    defs = (vgrad("sky", [(0, SKY_TOP), (1, SKY_LOW)])
            + '<linearGradient id="ring" gradientUnits="userSpaceOnUse" x1="0" y1="1.5" x2="0" y2="62.5">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e7efe2"/></linearGradient>')
    body = ('<clipPath id="c"><rect x="5" y="5" width="54" height="54" rx="8"/></clipPath><g clip-path="url(#c)">'
            '<rect x="5" y="5" width="54" height="24" fill="url(#sky)"/>'
            f'<rect x="5" y="28" width="54" height="31" fill="{SOIL}"/>'
            + crop_rows(-10, 74, 28, 59, 32, 6, GRASS, 1.5, 7, clip=(5, 59)) +
            '</g>'
            # Qt's SVG renderer ignores clip paths: a ring of the face's colours covers what spills out.
            '<path fill-rule="evenodd" fill="url(#ring)" d="M12.5,2.25 H51.5 A10.25,10.25 0 0 1 61.75,12.5 '
            'V51.5 A10.25,10.25 0 0 1 51.5,61.75 H12.5 A10.25,10.25 0 0 1 2.25,51.5 V12.5 A10.25,10.25 0 0 1 '
            '12.5,2.25 Z M13,5 A8,8 0 0 0 5,13 V51 A8,8 0 0 0 13,59 H51 A8,8 0 0 0 59,51 V13 A8,8 0 0 0 51,5 Z"/>'
            f'<ellipse cx="32" cy="52" rx="9" ry="2.5" fill="{SOIL_DARK}"/>'
            f'<path d="M32,52 C32,44 33,38 35,34" stroke="#2f6b26" stroke-width="2.4" fill="none" stroke-linecap="round"/>'
            f'<path d="M35,35 C39,27 49,27 51,28 C47,35 40,37 35,35 Z" fill="#3f9a34"/>'
            f'<path d="M33,41 C28,35 19,35 17,36 C20,42 28,44 33,41 Z" fill="#5cb84a"/>'
            '<rect x="5" y="5" width="54" height="54" rx="8" fill="none" stroke="#4f6b45" stroke-width="1"/>')
    return tile(body, defs)


def button_weather():
    defs = rgrad("sun", [(0, "#fff4b8"), (1, "#f6c338")])
    body = (sun(24, 22, 10) + cloud(30, 32, 11, fill="#ffffff") + cloud(30, 32, 11, fill="#9fb3c8", opacity=0.25)
            + "".join(f'<path d="M{x},{y} q-2.5,5 0,7 q2.5,-2 0,-7 Z" fill="#3d8fd6"/>'
                      for x, y in ((24, 46), (33, 49), (42, 46), (29, 54), (38, 55))))
    return tile(body, defs, bg=("#ffffff", "#e3eef8"))


def button_config():
    teeth = []
    cx, cy, r_out, r_in = 32, 32, 21, 15
    for k in range(8):
        a = k * math.pi / 4
        pts = []
        for da, r in ((-0.2, r_in), (-0.13, r_out), (0.13, r_out), (0.2, r_in)):
            pts.append(f"{cx + math.cos(a + da) * r:.2f},{cy + math.sin(a + da) * r:.2f}")
        teeth.append('<polygon points="' + " ".join(pts) + '"/>')
    body = ('<g fill="#6f7f8f">' + "".join(teeth) + f'<circle cx="{cx}" cy="{cy}" r="{r_in + 1}"/></g>'
            f'<circle cx="{cx}" cy="{cy}" r="7" fill="#f2f5f7"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r_in + 1}" fill="none" stroke="#56636f" stroke-width="1.2"/>'
            f'<circle cx="{cx}" cy="{cy}" r="7" fill="none" stroke="#56636f" stroke-width="1.2"/>')
    return tile(body, bg=("#ffffff", "#e8ecef"))


def button_exit():
    body = ('<rect x="14" y="10" width="26" height="44" rx="2" fill="#8b5a2b"/>'
            '<rect x="17" y="13" width="20" height="38" fill="#2f2a24"/>'
            '<path d="M17,13 L31,17 L31,55 L17,51 Z" fill="#b5763a"/>'
            '<path d="M19,19 L29,22 M19,27 L29,30 M19,35 L29,38 M19,43 L29,46" stroke="#8b5a2b" stroke-width="1.4"/>'
            '<circle cx="28.5" cy="35" r="1.4" fill="#f0d27a"/>'
            '<path d="M35,32 L47,32 L47,26 L56,35 L47,44 L47,38 L35,38 Z" fill="#c8402f" stroke="#8e2a1f" '
            'stroke-width="1"/>')
    return tile(body, bg=("#ffffff", "#f3e9e1"))


def title_picture():
    w, h = 200, 140
    defs = (vgrad("sky", [(0, SKY_TOP), (1, SKY_LOW)]) + rgrad("sun", [(0, "#fff4b8"), (1, "#f6c338")])
            + vgrad("field", [(0, "#8cc56a"), (1, "#5e9e45")]))
    body = (f'<rect width="{w}" height="{h}" rx="10" fill="url(#sky)"/>'
            '<clipPath id="c"><rect width="200" height="140" rx="10"/></clipPath><g clip-path="url(#c)">'
            + sun(160, 30, 13) + cloud(44, 30, 9, opacity=0.9) +
            '<path d="M0,78 L30,58 L52,70 L82,46 L112,68 L134,56 L160,72 L186,60 L200,66 L200,90 L0,90 Z" '
            'fill="#9fb6c9"/>'
            '<path d="M0,84 Q60,70 120,82 T200,78 L200,140 L0,140 Z" fill="url(#field)"/>'
            + crop_rows(-40, 240, 86, 140, 100, 12, "#4f8a3a", 1.0, 6) +
            pivot(28, 172, 98, 3) +
            '</g><rect x="0.75" y="0.75" width="198.5" height="138.5" rx="10" fill="none" stroke="#4f6b45" '
            'stroke-width="1.5"/>')
    return svg(w, h, body, defs)


BG_W, BG_H = 1200, 800


def field_background():
    """The Field Options window's own background: pale green with faint crop rows."""
    defs = vgrad("bg", [(0, "#dcefdc"), (1, "#b4e2b4")])
    body = f'<rect width="{BG_W}" height="{BG_H}" fill="url(#bg)"/>'
    body += '<g opacity="0.22">' + crop_rows(-600, 1800, 330, 800, 600, 26, "#7fb27f", 2, 30) + '</g>'
    body += '<path d="M0,330 Q300,300 600,330 T1200,320" stroke="#9ccf9c" stroke-width="3" fill="none" opacity="0.5"/>'
    return svg(BG_W, BG_H, body, defs)


def landscape(defs_extra="", horizon=430):
    defs = (vgrad("sky", [(0, "#a9d2ef"), (1, "#eef7fb")]) + rgrad("sun", [(0, "#fff6c8"), (1, "#f7cd52")])
            + vgrad("field", [(0, "#a6d487"), (1, "#7ab85c")]) + defs_extra)
    body = (f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>'
            + cloud(240, 140, 46, opacity=0.85) + cloud(820, 100, 34, opacity=0.75) +
            f'<path d="M0,{horizon - 30} L140,{horizon - 110} L260,{horizon - 60} L390,{horizon - 150} '
            f'L520,{horizon - 70} L640,{horizon - 120} L780,{horizon - 55} L930,{horizon - 135} L1060,{horizon - 70} '
            f'L1200,{horizon - 100} L1200,{horizon + 10} L0,{horizon + 10} Z" fill="#b7c9d8"/>'
            f'<path d="M0,{horizon} Q300,{horizon - 25} 600,{horizon} T1200,{horizon - 10} L1200,{BG_H} L0,{BG_H} Z" '
            'fill="url(#field)"/>')
    return defs, body


def geese_standing():
    defs, body = landscape()
    body += '<g opacity="0.55">' + crop_rows(-900, 2100, 440, 800, 600, 30, "#6aa34f", 2, 26) + '</g>'
    body += ('<path d="M720,640 Q900,600 1120,640 Q1000,690 760,680 Z" fill="#9cc9e6" opacity="0.85"/>'
             '<path d="M760,660 Q900,640 1080,652" stroke="#e6f3fb" stroke-width="3" fill="none" opacity="0.8"/>')
    for gx, gy, gs, flip, down in ((300, 640, 150, False, False), (470, 610, 120, True, True),
                                   (610, 690, 170, False, True), (880, 600, 100, True, False),
                                   (200, 720, 130, True, True)):
        body += f'<ellipse cx="{gx}" cy="{gy + 2}" rx="{gs * 0.5:.0f}" ry="{gs * 0.06:.0f}" fill="#3f6f30" opacity="0.35"/>'
        body += standing_goose(gx, gy, gs, flip, down)
    body += '<rect width="1200" height="800" fill="#ffffff" opacity="0.18"/>'
    return svg(BG_W, BG_H, body, defs)


def geese_flying():
    defs, body = landscape(horizon=560)
    body += '<g opacity="0.5">' + crop_rows(-900, 2100, 570, 800, 600, 30, "#6aa34f", 2, 26) + '</g>'
    lead_x, lead_y = 380, 270
    positions = [(0, 0)] + [(i * 92, i * 46) for i in range(1, 6)] + [(i * 88, -i * 40) for i in range(1, 5)]
    for i, (dx, dy) in enumerate(positions):
        body += flying_goose(lead_x + dx, lead_y + dy, 62 - i * 0.8, flap=math.sin(i * 1.7), color="#3a3d40")
    body += '<rect width="1200" height="800" fill="#ffffff" opacity="0.15"/>'
    return svg(BG_W, BG_H, body, defs)


def field_trees():
    defs, body = landscape(horizon=470)
    # A windbreak of poplars across the back of the field, orchard trees on the left.
    for k in range(22):
        x = 520 + k * 32
        body += poplar(x, 478 - (k % 3) * 2, 150 + (k * 37 % 40), 34, color=("#4a8a40", "#3f7d3a", "#56964a")[k % 3])
    for k in range(9):
        body += round_tree(60 + k * 52, 500 + (k % 2) * 6, 95, color=("#5a9a48", "#4e8f3f")[k % 2])
    body += '<g opacity="0.7">' + crop_rows(-900, 2100, 490, 800, 640, 30, "#5e9a45", 2, 30) + '</g>'
    body += ('<rect x="980" y="398" width="90" height="70" fill="#b8483a"/>'
             '<path d="M970,400 L1025,358 L1080,400 Z" fill="#8c3329"/>'
             '<rect x="1012" y="428" width="26" height="40" fill="#f0e6d8"/>'
             '<rect x="1090" y="378" width="26" height="90" rx="12" fill="#c9c2b5"/>'
             '<path d="M1090,390 Q1103,370 1116,390 Z" fill="#9b948a"/>')
    body += '<rect width="1200" height="800" fill="#ffffff" opacity="0.15"/>'
    return svg(BG_W, BG_H, body, defs)


def plant():
    """The soil-form plant, 79 x 120 on white: the form paints it with a bitwise AND, so white is clear.
    It is placed with its top-left corner 7.5 px left of the column's centre and 5 px above the soil
    surface, so the stem stands at x 7.5 and the surface lies at y 5: a seedling's leaves at the surface,
    and a taproot with short side roots that ends inside the 94-pixel soil part of the column."""
    body = '<rect width="79" height="120" fill="#ffffff"/>'
    body += ('<path d="M7.5,5.2 C5,2.2 2,1.2 0.3,1.6 C1.5,4.2 4.6,5.6 7.5,5.2 Z" fill="#3f8f34"/>'
             '<path d="M7.5,5.2 C11,1.6 18,0.2 23,1 C19.5,4.4 13,5.8 7.5,5.2 Z" fill="#2f7d28"/>'
             '<path d="M7.5,5.2 C7.6,2.6 8.6,0.8 10,0 C10.6,2.2 9.6,4.4 7.5,5.2 Z" fill="#5fb24e"/>')
    root = "#8a5a2e"
    body += f'<path d="M7.5,5 C7.9,30 7.1,60 7.5,95" stroke="{root}" stroke-width="2" fill="none" stroke-linecap="round"/>'
    for k, y in enumerate(range(13, 92, 8)):
        side = -1 if k % 2 else 1
        length = 6.3 - (y / 95) * 2.8
        body += (f'<path d="M7.5,{y} q{side * length * 0.55:.1f},2.0 {side * length:.1f},4.6" '
                 f'stroke="{root}" stroke-width="1.1" fill="none" stroke-linecap="round"/>')
    return svg(79, 120, body)


def app_icon():
    """The program's icon, 256 x 256: a water drop over a green field with its crop rows, on a rounded
    sky tile. The shapes are large and few, so that the drop still reads at 16 px."""
    defs = (vgrad("isky", [(0, "#6fb3e6"), (1, "#dff0fa")]) + vgrad("ifield", [(0, "#8cc56a"), (1, "#4f8a3a")])
            + vgrad("idrop", [(0, "#5fb4f2"), (1, "#1f6fc0")]))
    rows = ""
    for k in range(5):  # inside the tile's rounded corners
        bx = 48 + k * 40
        hx = 128 + (bx - 128) * 0.25
        rows += (f'<path d="M{hx - 3:.1f},142 L{bx - 9:.1f},244 L{bx + 9:.1f},244 L{hx + 3:.1f},142 Z" '
                 f'fill="#3f7a2e" opacity="0.55"/>')
    body = ('<rect x="8" y="8" width="240" height="240" rx="44" fill="url(#isky)"/>'
            '<path d="M8,150 Q128,128 248,150 L248,204 Q248,248 204,248 L52,248 Q8,248 8,204 Z" '
            'fill="url(#ifield)"/>'
            + rows +
            '<path d="M128,30 C150,72 190,112 190,158 C190,194 162,220 128,220 C94,220 66,194 66,158 '
            'C66,112 106,72 128,30 Z" fill="url(#idrop)" stroke="#154f8c" stroke-width="6" '
            'stroke-linejoin="round"/>'
            '<path d="M96,150 C96,128 106,112 116,98" stroke="#ffffff" stroke-width="12" fill="none" '
            'stroke-linecap="round" opacity="0.75"/>'
            '<path d="M128,206 C128,186 130,172 136,162" stroke="#2f7d28" stroke-width="7" fill="none" '
            'stroke-linecap="round"/>'
            '<path d="M136,164 C146,146 168,146 172,148 C164,164 148,168 136,164 Z" fill="#6fc45a"/>'
            '<path d="M130,178 C120,164 100,164 96,166 C102,180 118,184 130,178 Z" fill="#8fd878"/>'
            '<rect x="8" y="8" width="240" height="240" rx="44" fill="none" stroke="#2f5f7f" stroke-width="4"/>')
    return svg(256, 256, body, defs)


PICTURES = {
    "button_fields.png": button_fields,
    "button_weather.png": button_weather,
    "button_config.png": button_config,
    "button_exit.png": button_exit,
    "title.png": title_picture,
    "field_background.png": field_background,
    "geese_standing.png": geese_standing,
    "geese_flying.png": geese_flying,
    "field_trees.png": field_trees,
    "plant.png": plant,
}


def render(svg_text, png_path, size=None):
    """Renders at the SVG's own size, or as a square of size pixels."""
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        src = f.name
    try:
        if shutil.which("rsvg-convert"):
            scale = ["-w", str(size), "-h", str(size)] if size else []
            subprocess.run(["rsvg-convert", *scale, "-o", png_path, src], check=True)
        else:
            print("rsvg-convert not found: convert's own renderer draws no gradients", file=sys.stderr)
            scale = ["-resize", f"{size}x{size}"] if size else []
            subprocess.run(["convert", "-background", "none", src, *scale, png_path], check=True)
        # Drop text chunks (time stamps), so that a regenerated picture is byte for byte the same.
        subprocess.run(["convert", png_path, "-strip", "-define", "png:exclude-chunks=date,time", png_path],
                       check=True)
    finally:
        os.unlink(src)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in PICTURES.items():
        text = draw()
        render(text, os.path.join(OUT, name))
        if "--svg" in sys.argv or name.startswith("button_"):
            with open(os.path.join(OUT, name[:-4] + ".svg"), "w") as f:
                f.write(text)
    icon = app_icon()
    scalable = os.path.join(ICONS, "scalable", "apps")
    os.makedirs(scalable, exist_ok=True)
    with open(os.path.join(scalable, APP_ID + ".svg"), "w") as f:
        f.write(icon)
    for size in ICON_SIZES:
        folder = os.path.join(ICONS, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        render(icon, os.path.join(folder, APP_ID + ".png"), size)


if __name__ == "__main__":
    main()
