#!/usr/bin/env python3
"""Writes the station room: its pictures (assets/art/station/*.svg) and its scene
(assets/scenes/Station.json), three levels joined by the lift.

The room's frame (camera, bar, sound, overlay, settings, back button) is taken from
the kitchen's scene, so both rooms stay alike; the levels are laid out here.

Usage: python3 tools/make_station.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ART = os.path.join(ROOT, "art", "station")
OUTLINE = "#5b3a32"
LEVEL_GAP = 20.0  # world units between the levels' floors
FLOOR_Y = -4.5    # a level's floor, from its centre
LIFT_X = 6.0      # the lift's x on every level
LIFT_SPOT_DX = 3.2  # a rider steps out this far left of the lift


def svg(name, w, h, body, grad=None):
    defs = ""
    if grad:
        gid, top, bottom = grad
        defs = (f'<defs><linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">'
                f'<stop offset="0%" stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/>'
                f'</linearGradient></defs>')
    with open(os.path.join(ART, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                f'  {defs}\n  {body}\n</svg>\n')


def rect(x, y, w, h, fill, r=18, stroke=True):
    s = f' stroke="{OUTLINE}" stroke-width="6"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{s}/>'


def window(x, y):
    """A sky window with a cloud and a sash cross: the building's outside, seen from in."""
    return (rect(x - 16, y - 16, 252, 292, "#d9a66b", 34) + rect(x, y, 220, 260, "#a9dcf7", 26) +
            f'<circle cx="{x + 168}" cy="{y + 58}" r="26" fill="#ffe27a"/>'
            f'<ellipse cx="{x + 80}" cy="{y + 120}" rx="52" ry="24" fill="#ffffff"/>'
            f'<ellipse cx="{x + 112}" cy="{y + 104}" rx="34" ry="22" fill="#ffffff"/>' +
            rect(x + 104, y, 12, 260, "#f4efe4", 4) + rect(x, y + 124, 220, 12, "#f4efe4", 4))


def make_art():
    os.makedirs(ART, exist_ok=True)
    walls = {"lobby": ("#e6f1fb", "#cfe0f0", "#9aa7b8"), "cells": ("#eef0e6", "#dcdfcf", "#a49c8c"),
             "gym": ("#fdf0e0", "#f6dcc0", "#c99a6a")}
    for key, (top, bottom, floor) in walls.items():
        body = [f'<rect x="0" y="0" width="4000" height="1200" fill="url(#wall)"/>',
                f'<rect x="0" y="1000" width="4000" height="200" fill="{floor}"/>',
                f'<rect x="0" y="990" width="4000" height="20" fill="{OUTLINE}" opacity="0.35"/>']
        # a wooden rail at hand height, lighter panels below it
        body.append(f'<rect x="0" y="600" width="4000" height="390" fill="#ffffff" opacity="0.35"/>')
        body.append(rect(-10, 590, 4020, 22, "#d9a66b", 8))
        if key != "cells":
            for i in range(5):
                body.append(window(180 + i * 880, 160))
        if key == "cells":
            for i in range(14):
                body.append(f'<rect x="{i * 300}" y="620" width="300" height="12" fill="{OUTLINE}" opacity="0.12"/>')
        if key == "gym":
            for i in range(8):
                body.append(rect(200 + i * 480, 120, 300, 40, "#f2b880", 20, False))
        svg(f"background_{key}.svg", 4000, 1200, "\n  ".join(b for b in body if b), ("wall", top, bottom))
    # the lift: a frame with a window, its door, its buttons
    svg("lift_frame.svg", 340, 620, rect(8, 8, 324, 604, "#c9d3de", 30) + rect(40, 60, 260, 540, "#f4efe4", 20) +
        rect(60, 330, 220, 16, "#b8c4d0", 8))
    svg("lift_door.svg", 260, 540, rect(6, 6, 248, 528, "url(#door)", 16) +
        f'<line x1="130" y1="12" x2="130" y2="528" stroke="{OUTLINE}" stroke-width="6"/>', ("door", "#e8edf2", "#b8c4d0"))
    svg("lift_up.svg", 120, 120, f'<circle cx="60" cy="60" r="52" fill="#7cc46a" stroke="{OUTLINE}" stroke-width="6"/>'
        f'<path d="M60 28 L88 72 L32 72 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>')
    svg("lift_down.svg", 120, 120, f'<circle cx="60" cy="60" r="52" fill="#f0a24a" stroke="{OUTLINE}" stroke-width="6"/>'
        f'<path d="M60 92 L88 48 L32 48 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>')
    # cells
    svg("cell_back.svg", 320, 560, rect(6, 6, 308, 548, "#d8d2c4", 26))
    # the wall pocket the open gate slides into
    svg("cell_pocket.svg", 300, 580, rect(6, 6, 288, 568, "url(#pocket)", 26) +
        rect(110, 250, 80, 80, "#f2f2ec", 20), ("pocket", "#e4e0d2", "#cfc8b4"))
    bars = "".join(f'<rect x="{22 + i * 52}" y="20" width="22" height="520" rx="11" fill="#7d8794" stroke="{OUTLINE}" stroke-width="6"/>'
                   for i in range(5))
    svg("cell_gate.svg", 290, 560, rect(6, 6, 278, 40, "#7d8794", 16) + rect(6, 514, 278, 40, "#7d8794", 16) + bars)
    svg("light_green.svg", 80, 80, f'<circle cx="40" cy="40" r="32" fill="#6fd36a" stroke="{OUTLINE}" stroke-width="6"/>')
    svg("light_red.svg", 80, 80, f'<circle cx="40" cy="40" r="32" fill="#f06a5a" stroke="{OUTLINE}" stroke-width="6"/>')
    svg("light_off.svg", 80, 80, f'<circle cx="40" cy="40" r="32" fill="#bdb6aa" stroke="{OUTLINE}" stroke-width="6"/>')
    svg("bed.svg", 360, 140, rect(6, 40, 348, 70, "#9fb8e0", 20) + rect(20, 10, 90, 50, "#ffffff", 20) +
        rect(6, 100, 30, 36, "#8a6a54", 8) + rect(324, 100, 30, 36, "#8a6a54", 8))
    svg("desk.svg", 520, 240, rect(6, 6, 508, 60, "#c48a5a", 20) + rect(30, 60, 460, 174, "url(#wood)", 20),
        ("wood", "#d9a070", "#b77a4a"))
    svg("chair.svg", 160, 220, rect(20, 6, 120, 110, "#6fa6d8", 24) + rect(10, 110, 140, 40, "#5a8fc2", 16) +
        rect(20, 150, 20, 64, "#5b3a32", 8, False) + rect(120, 150, 20, 64, "#5b3a32", 8, False))
    svg("phone.svg", 160, 120, rect(10, 40, 140, 74, "#e85a5a", 24) + rect(20, 6, 120, 40, "#d04848", 20))
    # the telephone on the guard desk: its base with the cradle, and the receiver that lifts off it
    svg("phone_base.svg", 160, 100, rect(10, 26, 140, 68, "url(#base)", 24) + rect(28, 8, 104, 26, "#c44444", 12) +
        f'<circle cx="80" cy="62" r="16" fill="#ffe9e4" stroke="{OUTLINE}" stroke-width="6"/>', ("base", "#f07a6a", "#d85050"))
    svg("handset.svg", 140, 60, rect(6, 6, 128, 48, "#d04848", 24))
    # the garage: the car with its wheels, the garage door
    svg("car.svg", 560, 260, rect(6, 80, 548, 130, "url(#car)", 40) + rect(120, 10, 300, 100, "#e8f2fb", 34) +
        rect(250, 0, 60, 24, "#5aa0f0", 10) + rect(190, 120, 180, 36, "#ffffff", 14),
        ("car", "#4a78c8", "#33589a"))
    svg("wheel.svg", 130, 130, f'<circle cx="65" cy="65" r="58" fill="#3c3c44" stroke="{OUTLINE}" stroke-width="6"/>'
        f'<circle cx="65" cy="65" r="24" fill="#c9ced6"/><rect x="58" y="12" width="14" height="30" rx="6" fill="#c9ced6"/>')
    svg("garage_closed.svg", 700, 560, rect(6, 6, 688, 548, "url(#gd)", 24) +
        "".join(f'<rect x="30" y="{50 + i * 90}" width="640" height="14" rx="7" fill="{OUTLINE}" opacity="0.25"/>' for i in range(6)),
        ("gd", "#f0d9a8", "#d9b878"))
    svg("garage_open.svg", 700, 120, rect(6, 6, 688, 108, "#d9b878", 24))
    svg("reception_sign.svg", 420, 120, rect(6, 6, 408, 108, "#5aa0f0", 30) +
        f'<circle cx="210" cy="60" r="30" fill="#ffd75a" stroke="{OUTLINE}" stroke-width="6"/>')


# --------------------------------------------------------------------------- scene helpers

def sprite(path, layer="Default", order=0, pivot=None):
    s = {"path": path}
    if pivot:
        s["pivot"] = pivot
    return {"type": "SpriteRenderer", "sprite": s if pivot else path, "sortingLayerName": layer, "sortingOrder": order}


def picture(name, pos, path, layer="Default", order=0, pivot=None, scale=None, active=True):
    o = {"name": name, "position": pos, "components": [sprite(path, layer, order, pivot)]}
    if scale:
        o["scale"] = scale
    if not active:
        o["active"] = False
    return o


def area(name, pos, size, points, extra=None, offset=None):
    # a character's body must overlap the area to be taken: areas reach up from their points like the kitchen's seats
    box = {"type": "BoxCollider2D", "isTrigger": True, "size": size}
    if offset:
        box["offset"] = offset
    comps = [box, {"type": "PlacingObjectData",
             "arrayOfPoints": [f"{{path}}/P{i}" for i in range(len(points))]}]
    o = {"name": name, "position": pos, "components": comps,
         "children": [{"name": f"P{i}", "position": p} for i, p in enumerate(points)]}
    if extra:
        o.update(extra)
    return o


def fix_paths(o, path):
    """Areas name their points by scene path: fill in {path}."""
    here = f"{path}/{o['name']}" if path else o["name"]
    for c in o.get("components", []):
        if c.get("type") == "PlacingObjectData":
            c["arrayOfPoints"] = [p.replace("{path}", here) for p in c["arrayOfPoints"]]
    for ch in o.get("children", []):
        if "prefab" not in ch:
            fix_paths(ch, here)


def lift(level, x):
    L = f"Level{level}"
    base = level * LEVEL_GAP
    top = level == 2
    bottom = level == 0
    o = {"name": "Lift", "position": [x, base - 1.4],
         "components": [{"type": "BoxCollider2D", "size": [2.6, 5.4]},
                        {"type": "Animator", "controller": "animations/lift.json"},
                        {"type": "ElevatorHandling", "arrayOfAreaUnderConsidration": [f"{L}/Lift/Cab"],
                         "UpButton": None if top else f"{L}/LiftUp", "DownButton": None if bottom else f"{L}/LiftDown",
                         "clipsOnOpen": "animations/lift.json#LiftOpen", "clipsOnClose": "animations/lift.json#LiftClose",
                         "openingSound": "sounds/items/lift_ding.wav", "ElevatorDoor": "sounds/ui/whoosh.wav"}],
         "children": [area("Cab", [0, -2.6], [2.4, 3.0], [[0, 0]], None, [0, 1.3]),
                      picture("Door", [0, 0], "art/station/lift_door.svg", "Default", 30)]}
    frame = picture("LiftFrame", [x, base - 1.2], "art/station/lift_frame.svg", "Background", 3)
    objs = [frame, o, {"name": "LiftSpot", "position": [x - LIFT_SPOT_DX, base + FLOOR_Y + 0.2]}]
    if not top:
        objs.append({"name": "LiftUp", "position": [x + 2.3, base + 0.6],
                     "components": [sprite("art/station/lift_up.svg", "Default", 6), {"type": "BoxCollider2D", "size": [1.2, 1.2]}]})
    if not bottom:
        objs.append({"name": "LiftDown", "position": [x + 2.3, base - 1.4],
                     "components": [sprite("art/station/lift_down.svg", "Default", 6), {"type": "BoxCollider2D", "size": [1.2, 1.2]}]})
    return objs


def floor(level):
    base = level * LEVEL_GAP
    # centred on the level: the camera stands where a level's background is
    return [picture("Background", [0, base], f"art/station/background_{['lobby', 'cells', 'gym'][level]}.svg",
                    "Background", 0),
            {"name": "Floor", "tag": "Ground", "position": [0, base + FLOOR_Y],
             "components": [{"type": "BoxCollider2D", "size": [40, 2.5], "offset": [0, -0.25]}]}]


def chair(name, pos):
    return {"name": name, "position": pos, "children": [
        picture("Picture", [0, 0], "art/station/chair.svg", "Default", 2, [0.5, 0]),
        area("Seat", [0, 1.1], [2.0, 2.8], [[0, 0.1]], None, [0, 1.2])]}


def cell(i, x, base):
    name = f"Cell{i}"
    p = f"Level1/{name}"
    return {"name": name, "position": [x, base - 1.2], "components": [
        {"type": "CellDoorHandler", "OpenState": f"{p}/OpenTap", "CloseState": f"{p}/CloseTap",
         "AreaToEffect": [f"{p}/Bed"], "Gate": f"{p}/Gate", "GreenLight": f"{p}/Green", "Redight": f"{p}/Red",
         "isOpen": i != 2, "OpenSound": "sounds/ui/door_close.wav", "CloseSound": "sounds/items/gate_clank.wav"}],
        "children": [
            picture("Back", [1.55, 0], "art/station/cell_back.svg", "Background", 2),
            area("Bed", [1.55, -2.0], [2.6, 1.0], [[-0.5, 0.2], [0.6, 0.2]], {"components": None}),
            picture("Gate", [-1.37, 0], "art/station/cell_gate.svg", "Default", 20),
            picture("Pocket", [-1.37, 0], "art/station/cell_pocket.svg", "Default", 25),
            # tap areas apart: the unlocked one on the wall pocket holding the open gate, the locked one on the shut gate
            {"name": "OpenTap", "position": [-1.37, 0], "components": [{"type": "BoxCollider2D", "size": [2.2, 4.0]}]},
            {"name": "CloseTap", "position": [1.55, 0.6], "components": [{"type": "BoxCollider2D", "size": [2.4, 3.0]}]},
            picture("LightOff", [1.55, 3.3], "art/station/light_off.svg", "Default", 21),
            picture("Green", [1.1, 3.3], "art/station/light_green.svg", "Default", 22, active=False),
            picture("Red", [2.0, 3.3], "art/station/light_red.svg", "Default", 22, active=False)]}


def bed_components(o):
    for ch in o.get("children", []):
        if ch.get("name") == "Bed" and ch.get("components") is None:
            ch["components"] = [{"type": "BoxCollider2D", "isTrigger": True, "size": [2.6, 2.6], "offset": [0, 1.0]},
                                {"type": "PlacingObjectData", "arrayOfPoints": ["{path}/P0", "{path}/P1"],
                                 "clipToPlay": "animations/character.json#Sit",
                                 "arrayOfObjectPlacedSounds": ["sounds/place/soft_thud.wav"]},
                                sprite("art/station/bed.svg", "Default", 3)]


def prefab(path, name, pos, scale=None):
    o = {"prefab": f"prefabs/{path}.json", "name": name, "position": pos}
    if scale:
        o["scale"] = scale
    return o


def door(name, scene, pos):
    return {"prefab": "prefabs/shell/Door.json", "name": name, "position": pos, "scale": [0.8, 0.8, 1],
            "overrides": [{"path": "", "component": "DoorScripts", "fields": {"nextSceneName": scene}}]}


def level0():
    base = 0
    objs = floor(0)
    objs += [picture("Sign", [-3, 3.6], "art/station/reception_sign.svg", "Background", 2),
             {"name": "Desk", "position": [-3, FLOOR_Y], "components": [sprite("art/station/desk.svg", "Default", 4, [0.5, 0])],
              "children": []},
             chair("ChairLeft", [-6.2, FLOOR_Y]), chair("ChairRight", [-0.2, FLOOR_Y]),
             prefab("station/MetalDetector", "MetalDetector", [-9.5, FLOOR_Y]),
             prefab("station/VendingMachine", "VendingMachine", [2.6, FLOOR_Y])]
    # the garage: the car behind its door at the left end
    objs += [{"name": "Garage", "position": [-15, 0], "children": [
        {"name": "Car", "position": [0, FLOOR_Y + 1.4],
         "components": [sprite("art/station/car.svg", "Default", 8), {"type": "BoxCollider2D", "size": [5.4, 2.4]},
                        {"type": "ForCarMovement", "myLocker": "Level0/Garage/Door", "SirenSound": "sounds/items/siren.wav"}],
         "children": [picture("WheelBack", [-1.6, -1.0], "art/station/wheel.svg", "Default", 9),
                      picture("WheelFront", [1.6, -1.0], "art/station/wheel.svg", "Default", 9)]},
        {"name": "Door", "position": [0, FLOOR_Y + 2.8],
         "components": [{"type": "LockerObject", "isAngleBased": False, "isColliderBased": True,
                         "OpenStateImage": ["Level0/Garage/Door/Open"], "CloseStateImage": "Level0/Garage/Door/Closed",
                         "openingSound": "sounds/ui/whoosh.wav", "closingSound": "sounds/ui/door_close.wav"}],
         "children": [{"name": "Closed", "components": [sprite("art/station/garage_closed.svg", "Default", 12),
                                                         {"type": "BoxCollider2D", "size": [7, 5.6]}]},
                      {"name": "Open", "position": [0, 2.4], "active": False,
                       "components": [sprite("art/station/garage_open.svg", "Default", 12),
                                      {"type": "BoxCollider2D", "size": [7, 1.2]}]}]}]}]
    objs += lift(0, LIFT_X)
    objs += [door("DoorToKitchen", "Kitchen", [12.6, FLOOR_Y]), door("DoorToLaundry", "Laundry", [15.4, FLOOR_Y]),
             door("DoorToServerRoom", "ServerRoom", [18.2, FLOOR_Y])]
    return {"name": "Level0", "children": objs}


CELLS_X = [-14, -8.5, -3]


def level1(bar):
    base = LEVEL_GAP
    # the sleepers first: they settle on their beds before the cells' first frames lock them in
    objs = floor(1) + sleepers(bar)
    for i, x in enumerate(CELLS_X):
        c = cell(i, x, base)
        bed_components(c)
        objs.append(c)
    objs += [guard_desk(base), chair("GuardChair", [GUARD_DESK_X + 3.6, base + FLOOR_Y])]
    objs += lift(1, LIFT_X)
    objs += [phone_cord_template()]
    return {"name": "Level1", "active": False, "children": objs}


GUARD_DESK_X = 12.6  # right of the lift and its buttons, clear of the lift spot on its left


def guard_desk(base):
    """The guard desk with its telephone: the receiver lies on the base's cradle, tied to it by a cord
    (a thread item); it may be lifted and laid on the desk, and goes back home when let go elsewhere."""
    d = "Level1/GuardDesk"
    receiver = {"name": "Receiver", "layer": "InteractableObject", "position": [0, 0],
                "components": [sprite("art/station/handset.svg", "Default", 9),
                               # finger-sized: the picture is 1.4 x 0.6
                               {"type": "BoxCollider2D", "size": [1.6, 1.2]},
                               {"type": "ThreadHandler"},
                               {"type": "AttacherObjects", "startingStaticPoint": f"{d}/Phone/CordStart",
                                "endingMovingPoint": f"{d}/Phone/Cradle/P0/Receiver/CordEnd",
                                "ThreadPrefab": "Level1/Templates/Cord", "threadColor": "#c44444", "threadWidth": 0.07,
                                "tappingSound": "sounds/ui/select.wav", "arrayOfObjectPlacedSounds": ["sounds/ui/click.wav"],
                                "arrayOfAreasToCollideWith": [f"{d}/Phone/Cradle", f"{d}/Top"]}],
                "children": [{"name": "CordEnd", "position": [-0.6, -0.1]}]}
    phone = {"name": "Phone", "position": [-1.2, 2.9],
             "components": [sprite("art/station/phone_base.svg", "Default", 6)],
             "children": [{"name": "CordStart", "position": [-0.75, -0.2]},
                          {"name": "Cradle", "position": [0, 0.35],
                           "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [1.6, 1.0]},
                                          {"type": "PlacingObjectData", "arrayOfPoints": [f"{d}/Phone/Cradle/P0"],
                                           "sortingOrderOfPlacingObject": 9}],
                           "children": [{"name": "P0", "children": [receiver]}]}]}
    top = {"name": "Top", "position": [0.9, 2.6],
           "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [2.6, 1.0], "offset": [0, 0.3]},
                          {"type": "PlacingObjectData", "arrayOfPoints": [f"{d}/Top/P0", f"{d}/Top/P1"],
                           "sortingOrderOfPlacingObject": 9}],
           "children": [{"name": "P0", "position": [-0.6, 0.1]}, {"name": "P1", "position": [0.7, 0.1]}]}
    return {"name": "GuardDesk", "position": [GUARD_DESK_X, base + FLOOR_Y],
            "components": [sprite("art/station/desk.svg", "Default", 4, [0.5, 0])], "children": [phone, top]}


def phone_cord_template():
    return {"name": "Templates", "active": False, "children": [
        {"name": "Cord", "tag": "Thread",
         "components": [{"type": "LineRenderer", "startWidth": 0.07, "endWidth": 0.07, "sortingOrder": 8},
                        {"type": "ThreadRenderer",
                         "arrayOfThreadPoints": ["Level1/Templates/Cord/Start", "Level1/Templates/Cord/End"]}],
         "children": [{"name": "Start"}, {"name": "End"}]}]}


def sleepers(bar):
    """Two of the station's own: a prisoner napping in the locked cell, an officer resting in an open one.
    Placed beside their beds, they settle onto them on their first frame (before the cells lock), so they
    sit as a child would seat them; each has a free standing point in the bar."""
    looks = {c["name"]: c for c in (p["children"][0] for p in bar["children"] if p.get("children"))}
    out = []
    for name, look, cell in (("Sleeper", "Prisoner", 2), ("Resting", "Officer", 0)):
        c = copy.deepcopy(looks[look])
        c["name"] = name
        c["position"] = [CELLS_X[cell] + 1.55 - 0.5, LEVEL_GAP - 1.2 - 2.0 + 0.2]
        for o in c["overrides"]:
            if o["path"] == "" and o["component"] == "CharacterManager":
                o["fields"]["isAlreadyOnGround"] = True
        out.append(c)
    return out


def level2():
    base = 2 * LEVEL_GAP
    objs = floor(2)
    objs += [prefab("station/BenchPress", "BenchPress", [-12, base + FLOOR_Y]),
             prefab("station/Trampoline", "Trampoline", [-6, base + FLOOR_Y]),
             prefab("station/GuitarStand", "GuitarStand", [-1, base + FLOOR_Y]),
             prefab("station/BajaStand", "BajaStand", [2.4, base + FLOOR_Y]),
             prefab("station/DancingLights", "DancingLights", [0.6, base + 4.4]),
             prefab("station/BlinkingSign", "BlinkingSign", [-3.5, base + 3.4])]
    objs += lift(2, LIFT_X)
    return {"name": "Level2", "active": False, "children": objs}


def seats():
    s = ["Level0/ChairLeft/Seat", "Level0/ChairRight/Seat", "Level0/Lift/Cab", "Level0/MetalDetector",
         "Level1/Lift/Cab", "Level1/GuardChair/Seat", "Level2/Lift/Cab", "Level2/BenchPress", "Level2/Trampoline"]
    s += [f"Level1/Cell{i}/Bed" for i in range(3)]
    return s


def add_bar_points(bar, n):
    """Free standing points for the characters the station puts in its rooms, so each finds a place in the bar."""
    points = [c for c in bar["children"] if c["name"].startswith("P")]
    y = points[-1]["position"][1]
    step = points[-1]["position"][0] - points[-2]["position"][0]
    for c in bar["components"]:
        if c["type"] == "CharacterBarController":
            for i in range(n):
                name = f"P{len(points) + i}"
                bar["children"].append({"name": name, "position": [0, y]})
                c["arrayOfStandingPoints"].append(f"Main Camera/Bar/{name}")
    # the row stays centred on the screen
    row = [c for c in bar["children"] if c["name"].startswith("P")]
    for i, pt in enumerate(row):
        pt["position"] = [round((i - (len(row) - 1) / 2) * step, 3), y]


def retarget(o, areas):
    """The bar's characters may sit in the station's places."""
    if isinstance(o, dict):
        for k, v in o.items():
            if k == "arrayOfAreasToCollideWith":
                o[k] = areas
            else:
                retarget(v, areas)
    elif isinstance(o, list):
        for v in o:
            retarget(v, areas)


def make_scene():
    kitchen = json.load(open(os.path.join(ROOT, "scenes", "Kitchen.json")))
    keep = {}
    for o in kitchen["objects"]:
        keep[o["name"]] = copy.deepcopy(o)
    cam = keep["Main Camera"]
    cam["children"] = [c for c in cam.get("children", []) if c["name"] == "Bar"]
    retarget(cam, seats())
    # the station opens framed on the lift, as every level a ride arrives at (the buttons in view on a 4:3 tablet)
    cam["position"][0] = LIFT_X - LIFT_SPOT_DX
    bar = next(c for c in cam["children"] if c["name"] == "Bar")
    add_bar_points(bar, 2)
    root = keep["Kitchen"]
    root["name"] = "Station"
    for c in root["components"]:
        if c["type"] == "MainScript":
            c["bgTransform"] = [f"Level{i}/Background" for i in range(3)]
            c["minimumSortingOrderForScene"] = [60, 60, 60]
            c["LiftPlacingArea"] = [f"Level{i}/LiftSpot" for i in range(3)]
            c["MainSceneObjects"] = [f"Level{i}" for i in range(3)]
    bg = keep["BgSound"]
    for c in bg["components"]:
        if c["type"] == "AudioSource":
            c["clip"] = "sounds/music/station_loop.wav"
    levels = [level0(), level1(bar), level2()]
    for lv in levels:
        fix_paths(lv, "")
    back = keep["BackButton"]
    back["overrides"] = [{"path": "", "component": "BackButtonScript", "fields": {"goToSceneName": "MainMenu"}}]
    objects = [cam, root, keep["Sound"], bg] + levels + [keep["Canvas"], keep["SplashCanvas"], keep["Settings"], back]
    scene = {"name": "Station", "objects": objects}
    with open(os.path.join(ROOT, "scenes", "Station.json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    make_art()
    make_scene()
