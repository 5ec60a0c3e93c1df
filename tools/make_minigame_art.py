#!/usr/bin/env python3
"""Draws the mini-games' pictures into assets/art/minigames/ (SVG, 100 px per world unit).

Flat shapes with one soft gradient lit from the top left, rounded corners and the warm dark
outline #5b3a32, as the art direction asks; no text. Run it again after changing a picture:
    tools/make_minigame_art.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art", "minigames")
LINE = "#5b3a32"
W = 6  # outline width


def svg(name, w, h, body, grads=""):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <defs>\n{grads}  </defs>\n{body}</svg>\n')
    with open(path, "w") as f:
        f.write(text)


def lin(gid, light, dark):
    return (f'    <linearGradient id="{gid}" x1="0%" y1="0%" x2="100%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="{light}"/>\n      <stop offset="100%" stop-color="{dark}"/>\n'
            f'    </linearGradient>\n')


def rad(gid, light, dark):
    return (f'    <radialGradient id="{gid}" cx="35%" cy="30%" r="75%">\n'
            f'      <stop offset="0%" stop-color="{light}"/>\n      <stop offset="100%" stop-color="{dark}"/>\n'
            f'    </radialGradient>\n')


def rect(x, y, w, h, fill, r=16, stroke=LINE, sw=W, extra=""):
    return (f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{sw}" stroke-linejoin="round"{extra}/>\n')


def circle(cx, cy, r, fill, stroke=LINE, sw=W, extra=""):
    return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"{extra}/>\n'


def path(d, fill="none", stroke=LINE, sw=W, extra=""):
    return (f'  <path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" '
            f'stroke-linecap="round"{extra}/>\n')


def shine(x1, y1, x2, y2, sw=8):
    return path(f"M {x1} {y1} Q {(x1 + x2) / 2 - 6} {(y1 + y2) / 2 - 6} {x2} {y2}", stroke="#ffffff", sw=sw,
                extra=' opacity="0.5"')


# ---- shared -------------------------------------------------------------------------------
def shared():
    svg("veil.svg", 400, 400, '  <rect x="0" y="0" width="400" height="400" fill="#3b2a4a" opacity="0.55"/>\n')
    svg("panel.svg", 400, 400, rect(8, 8, 384, 384, "url(#g)", r=60) + shine(50, 40, 160, 26),
        lin("g", "#fff7e0", "#ffd98a"))


# ---- wiring -------------------------------------------------------------------------------
CABLE = "#ffcc33"


def piece(name, sides):
    # sides at rotation 0 (y down in the picture): top, down, right, left
    body = rect(6, 6, 168, 168, "url(#g)", r=24)
    ends = {"top": (90, 6), "down": (90, 174), "right": (174, 90), "left": (6, 90)}
    for s in sides:
        x, y = ends[s]
        body += path(f"M 90 90 L {x} {y}", stroke=LINE, sw=44)
    for s in sides:
        x, y = ends[s]
        body += path(f"M 90 90 L {x} {y}", stroke=CABLE, sw=30)
    body += circle(90, 90, 26, "#ff7a59")
    body += circle(82, 82, 8, "#ffffff", stroke="none", sw=0, extra=' opacity="0.6"')
    svg(f"wiring/{name}.svg", 180, 180, body, lin("g", "#d9f1ff", "#8ec9ef"))


def wiring():
    piece("piece_elbow", ["top", "right"])
    piece("piece_cross", ["top", "down", "right", "left"])
    piece("piece_straight", ["top", "down"])
    piece("piece_tee", ["top", "down", "left"])
    piece("piece_deadend", ["top"])
    svg("wiring/slot.svg", 180, 180, rect(10, 10, 160, 160, "#ffffff", r=24, stroke="#8ec9ef", sw=6,
                                          extra=' opacity="0.7"'))
    body = rect(30, 8, 120, 164, "url(#g)", r=18)
    for i in range(4):
        y = 30 + i * 34
        body += rect(46, y, 88, 22, "#4b5a78", r=8, sw=4)
        body += circle(120, y + 11, 6, ["#7dffa8", "#ffcc33", "#7dffa8", "#ff7a59"][i], stroke="none", sw=0)
    body += path("M 150 90 L 176 90", stroke=LINE, sw=44) + path("M 150 90 L 178 90", stroke=CABLE, sw=30)
    svg("wiring/server.svg", 180, 180, body, lin("g", "#c9d3e8", "#7e8db0"))
    body = path("M 4 90 L 40 90", stroke=LINE, sw=44) + path("M 2 90 L 40 90", stroke=CABLE, sw=30)
    body += rect(30, 26, 130, 96, "url(#g)", r=16)
    body += rect(44, 40, 102, 68, "#3a4d7a", r=10, sw=4)
    body += path("M 70 84 Q 95 100 120 84", stroke="#7dffa8", sw=6)
    body += circle(78, 66, 6, "#7dffa8", stroke="none", sw=0) + circle(112, 66, 6, "#7dffa8", stroke="none", sw=0)
    body += rect(80, 122, 30, 24, "#7e8db0", r=4) + rect(56, 144, 78, 20, "url(#g)", r=8)
    svg("wiring/computer.svg", 180, 180, body, lin("g", "#f0f4ff", "#9fb2d9"))
    svg("wiring/plug_board.svg", 1000, 640, rect(8, 8, 984, 624, "url(#g)", r=50) + shine(60, 50, 260, 30),
        lin("g", "#eaf7ff", "#b5dcf5"))


# ---- baking -------------------------------------------------------------------------------
def chicken(name, skin, dark, steam=False, smoke=False):
    body = path("M 40 170 Q 20 100 90 70 Q 160 40 220 80 Q 280 120 250 170 Z", fill="url(#g)")
    body += path("M 230 90 L 272 60 M 260 54 Q 282 44 288 62 Q 294 80 276 76", stroke=LINE, sw=10)
    body += path("M 230 90 L 272 60", stroke="#fff4e0", sw=5)
    body += path("M 80 100 Q 120 80 160 92", stroke="#ffffff", sw=8, extra=' opacity="0.45"')
    body += path("M 20 172 L 280 172", stroke=LINE, sw=10)
    if steam:
        for x in (100, 150, 200):
            body += path(f"M {x} 50 Q {x - 12} 36 {x} 22 Q {x + 12} 8 {x} -2", stroke="#ffffff", sw=6,
                         extra=' opacity="0.8"')
    if smoke:
        for x, y in ((110, 34), (160, 24), (205, 36)):
            body += circle(x, y, 16, "#8a7d86", extra=' opacity="0.8"', sw=4)
    svg(f"baking/{name}.svg", 300, 200, body, lin("g", skin, dark))


def face(name, mouth, cheeks="#ff9b9b", skin=("#fff3a8", "#ffcf3f")):
    body = circle(60, 60, 54, "url(#g)")
    body += circle(42, 50, 7, LINE, stroke="none", sw=0) + circle(78, 50, 7, LINE, stroke="none", sw=0)
    body += circle(40, 47, 2.5, "#ffffff", stroke="none", sw=0) + circle(76, 47, 2.5, "#ffffff", stroke="none", sw=0)
    body += circle(30, 70, 8, cheeks, stroke="none", sw=0, extra=' opacity="0.6"')
    body += circle(90, 70, 8, cheeks, stroke="none", sw=0, extra=' opacity="0.6"')
    body += path(mouth, stroke=LINE, sw=6)
    svg(f"baking/{name}.svg", 120, 120, body, rad("g", *skin))


def baking():
    chicken("chicken_raw", "#ffe3d6", "#f5b8a3")
    chicken("chicken_cooked", "#ffd27a", "#d98a2b", steam=True)
    chicken("chicken_burnt", "#8a5a3c", "#4e3125", smoke=True)
    face("face_cold", "M 44 86 Q 60 74 76 86", skin=("#d6f1ff", "#7cc4f0"))
    face("face_happy", "M 38 74 Q 60 98 82 74")
    face("face_hot", "M 42 84 Q 60 72 78 84 M 34 34 L 50 42 M 86 34 L 70 42", skin=("#ffc2a8", "#ff6a4a"))
    # the heat bar: 0..4 units of marker travel, with 0.3 units at each end
    body = rect(6, 16, 448, 58, "#ffffff", r=29)
    body += f'  <rect x="30" y="22" width="104" height="46" rx="20" fill="#7cc4f0"/>\n'
    body += f'  <rect x="134" y="22" width="190" height="46" fill="#7be0a2"/>\n'
    body += f'  <rect x="324" y="22" width="106" height="46" rx="20" fill="#ff8a6a"/>\n'
    body += rect(6, 16, 448, 58, "none", r=29)
    svg("baking/heat_bar.svg", 460, 90, body)
    body = circle(110, 110, 100, "url(#g)") + circle(110, 110, 12, LINE, stroke="none", sw=0)
    for i in range(12):
        a = i * math.pi / 6
        body += path(f"M {110 + 80 * math.sin(a):.1f} {110 - 80 * math.cos(a):.1f} L {110 + 90 * math.sin(a):.1f} "
                     f"{110 - 90 * math.cos(a):.1f}", sw=6)
    svg("baking/timer_face.svg", 220, 220, body, rad("g", "#ffffff", "#e6ecf5"))
    svg("baking/timer_fill.svg", 220, 220, circle(110, 110, 96, "#ffb347", stroke="none", sw=0))
    for name, down, light, dark in (("hold_up", 0, "#ffb0a0", "#ff5a3c"), ("hold_down", 12, "#ff8a70", "#d9382a")):
        body = rect(14, 60, 212, 150, "#c94a3a", r=60)
        body += rect(14, 30 + down, 212, 150 - down, "url(#g)", r=60)
        if not down:
            body += shine(60, 60, 140, 44, sw=12)
        body += circle(120, 100 + down / 2, 26, "#ffffff", sw=5, extra=' opacity="0.9"')
        body += path(f"M 108 {100 + down / 2} L 132 {100 + down / 2} M 120 {88 + down / 2} L 120 {112 + down / 2}",
                     sw=6)
        svg(f"baking/{name}.svg", 240, 220, body, lin("g", light, dark))
    svg("baking/oven_panel.svg", 1100, 700, rect(8, 8, 1084, 684, "url(#g)", r=60) +
        rect(250, 70, 600, 330, "#4e3a34", r=40) + rect(270, 90, 560, 290, "url(#w)", r=30) + shine(60, 50, 260, 30),
        lin("g", "#fff1e0", "#ffcf9e") + rad("w", "#ffdd88", "#e86a3a"))
    # the kitchen's oven: body (the door's place left as a dark cavity), the closed door with its window, the open flap
    body = rect(8, 40, 224, 196, "url(#g)", r=26) + rect(8, 8, 224, 50, "#d9dde8", r=18)
    body += rect(30, 70, 180, 124, "#4e3a34", r=14)
    body += path("M 34 170 L 206 170", stroke="#9aa3b5", sw=6)
    for x in (40, 200):
        body += rect(x - 10, 228, 20, 10, LINE, r=3, sw=2)
    svg("baking/oven.svg", 240, 240, body, lin("g", "#ffffff", "#c9cfdc"))
    door = rect(6, 6, 188, 118, "url(#g)", r=16) + rect(30, 24, 140, 76, "#ffcf7a", r=12, sw=5, extra=' opacity="0.45"')
    door += rect(60, 10, 80, 10, "#9aa3b5", r=5, sw=3)
    svg("baking/oven_door_closed.svg", 200, 130, door, lin("g", "#fbfcff", "#b9c1d3"))
    svg("baking/oven_door_open.svg", 200, 40, rect(6, 6, 188, 28, "url(#g)", r=10), lin("g", "#fbfcff", "#b9c1d3"))
    svg("baking/oven_button.svg", 200, 120, rect(6, 6, 188, 108, "url(#g)", r=30) + circle(100, 60, 26, "#ff7a59"),
        lin("g", "#f4f4f4", "#b9b9c6"))


# ---- laundry ------------------------------------------------------------------------------
def garment(name, d, light, dark, detail=""):
    svg(f"laundry/{name}.svg", 160, 160, path(d, fill="url(#g)") + detail, lin("g", light, dark))


def laundry():
    garment("shirt", "M 50 20 L 20 40 L 32 72 L 46 66 L 46 140 L 114 140 L 114 66 L 128 72 L 140 40 L 110 20 "
                     "Q 80 40 50 20 Z", "#9be7ff", "#3fa9e0", path("M 66 60 L 94 60", stroke="#ffffff", sw=6))
    garment("sock", "M 60 16 L 104 16 L 104 96 Q 104 140 62 142 L 34 142 Q 18 128 34 112 L 60 104 Z",
            "#ffb3d1", "#ff6fa5", path("M 60 36 L 104 36", stroke="#ffffff", sw=8))
    garment("dress", "M 60 16 L 100 16 L 104 56 L 140 144 L 20 144 L 56 56 Z", "#d9b8ff", "#9a6ee0",
            circle(80, 100, 10, "#ffffff", sw=4))
    garment("pants", "M 34 18 L 126 18 L 136 144 L 92 144 L 80 70 L 68 144 L 24 144 Z", "#a8e6a1", "#48b54a")
    body = rect(26, 0, 108, 120, "url(#g)", r=10) + rect(8, 110, 144, 70, "url(#g)", r=24)
    body += f'  <ellipse cx="80" cy="170" rx="50" ry="10" fill="#4e3a34"/>\n'
    svg("laundry/pipe.svg", 160, 190, body, lin("g", "#e8eef7", "#9aa9c2"))
    body = rect(10, 30, 380, 160, "url(#g)", r=40)
    for x in range(60, 360, 50):
        body += path(f"M {x} 60 L {x} 160", stroke="#ffffff", sw=6, extra=' opacity="0.5"')
    body += circle(80, 205, 20, "#6b7a99") + circle(320, 205, 20, "#6b7a99")
    svg("laundry/cart.svg", 400, 230, body, lin("g", "#ffe08a", "#f2a93b"))
    svg("laundry/bar_frame.svg", 660, 70, rect(6, 6, 648, 58, "#ffffff", r=29))
    svg("laundry/bar_fill.svg", 100, 50, '  <rect x="0" y="0" width="100" height="50" rx="22" fill="url(#g)"/>\n',
        lin("g", "#b8ffcf", "#38c172"))
    svg("laundry/board.svg", 1200, 800, rect(8, 8, 1184, 784, "url(#g)", r=60) + shine(60, 50, 260, 30),
        lin("g", "#f3fbff", "#c3e6f7"))


# ---- maze ---------------------------------------------------------------------------------
def maze():
    body = rect(10, 10, 140, 100, "url(#g)", r=20)
    for y in (34, 56, 78):
        body += path(f"M 34 {y} L 126 {y}", sw=8)
    body += shine(30, 26, 80, 20, sw=6)
    svg("maze/vent_hole.svg", 160, 120, body, lin("g", "#dfe6f2", "#8f9bb3"))
    svg("maze/floor.svg", 200, 200, rect(6, 6, 188, 188, "url(#g)", r=40), lin("g", "#fff8e8", "#ffe3b0"))
    svg("maze/wall.svg", 100, 100, rect(6, 6, 88, 88, "url(#g)", r=18), lin("g", "#b9a4f0", "#7d63c9"))
    body = path("M 30 92 L 30 10", sw=8) + path("M 30 12 L 86 24 L 30 44 Z", fill="url(#g)")
    svg("maze/finish.svg", 100, 100, body + circle(30, 92, 8, "#7be0a2"), lin("g", "#ffe066", "#ff9f1c"))
    body = circle(40, 40, 30, "url(#g)") + circle(30, 32, 6, LINE, stroke="none", sw=0)
    body += circle(50, 32, 6, LINE, stroke="none", sw=0) + path("M 28 48 Q 40 58 52 48", sw=5)
    body += path("M 40 10 L 40 2", sw=6)
    svg("maze/walker.svg", 80, 80, body, rad("g", "#c6f5ff", "#3fa9e0"))
    arrows = {"up": "M 80 36 L 124 92 L 96 92 L 96 126 L 64 126 L 64 92 L 36 92 Z"}
    arrows["down"] = "M 80 124 L 124 68 L 96 68 L 96 34 L 64 34 L 64 68 L 36 68 Z"
    arrows["left"] = "M 36 80 L 92 36 L 92 64 L 126 64 L 126 96 L 92 96 L 92 124 Z"
    arrows["right"] = "M 124 80 L 68 36 L 68 64 L 34 64 L 34 96 L 68 96 L 68 124 Z"
    for name, d in arrows.items():
        svg(f"maze/arrow_{name}.svg", 160, 160, circle(80, 80, 74, "url(#g)") + path(d, fill="#ffffff"),
            rad("g", "#ffe9a8", "#ffb627"))


# ---- tools --------------------------------------------------------------------------------
TOOLS = {
    "hammer": ("M 60 20 L 120 20 Q 134 20 134 34 L 134 46 Q 134 58 120 58 L 96 58 L 96 144 Q 96 152 88 152 "
               "L 80 152 Q 72 152 72 144 L 72 58 L 44 58 Q 30 52 30 40 Q 30 20 60 20 Z", "#ffb347", "#e07b1a"),
    "wrench": ("M 62 12 Q 34 18 34 46 Q 34 66 54 74 L 54 140 Q 54 152 66 152 L 82 152 Q 94 152 94 140 L 94 74 "
               "Q 114 66 114 46 Q 114 18 86 12 L 86 44 L 62 44 Z", "#9be7ff", "#3fa9e0"),
    "screwdriver": ("M 66 10 L 82 10 L 82 70 L 94 76 L 100 140 Q 100 152 88 152 L 60 152 Q 48 152 48 140 "
                    "L 54 76 L 66 70 Z", "#ff9bb8", "#e0457a"),
    "saw": ("M 20 40 L 110 40 L 140 60 L 140 100 Q 140 112 128 112 L 100 112 L 100 140 L 44 140 L 44 112 "
            "L 20 112 Z", "#a8e6a1", "#48b54a"),
    "pliers": ("M 62 10 L 86 10 L 86 60 L 110 140 Q 112 150 102 152 L 96 152 L 76 84 L 54 152 L 46 152 "
               "Q 36 150 38 140 L 62 60 Z", "#d9b8ff", "#9a6ee0"),
}


def tools():
    for name, (d, light, dark) in TOOLS.items():
        # drawn on a 160 grid, scaled up to 2.2 units so small hands can hold them
        grow = '  <g transform="scale(1.375)">\n'
        svg(f"tools/{name}.svg", 220, 220, grow + path(d, fill="url(#g)") + shine(60, 24, 90, 18, sw=5) + "  </g>\n",
            lin("g", light, dark))
        svg(f"tools/{name}_outline.svg", 220, 220, grow + path(d, fill="#5b3a32", stroke="#ffffff", sw=6,
                                                               extra=' opacity="0.35"') + "  </g>\n")
    body = rect(8, 8, 484, 284, "url(#g)", r=30)
    for x in range(40, 480, 40):
        for y in range(40, 280, 40):
            body += circle(x, y, 5, "#a0714f", stroke="none", sw=0)
    svg("tools/board.svg", 500, 300, body, lin("g", "#f2d2a9", "#d9a46f"))
    svg("tools/bar.svg", 1400, 260, rect(8, 8, 1384, 244, "url(#g)", r=50), lin("g", "#fff7e0", "#ffd98a"))


if __name__ == "__main__":
    shared()
    wiring()
    baking()
    laundry()
    maze()
    tools()
    print("pictures written to", os.path.normpath(OUT))
