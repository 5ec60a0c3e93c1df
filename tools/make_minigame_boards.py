#!/usr/bin/env python3
"""Writes the five mini-game boards as templates under assets/prefabs/minigames/.

Each board is one object: its root carries the game's controller, its child "Popup" (inactive)
the overlay: a veil over the room, the board in world units and a canvas with the back button
and the game's buttons. A room places a board under its Main Camera at local (0, 0, 10), so the
board sits at z 0 in front of the room wherever the camera has panned, and fills in the
references outside the board (the character bar's button, the plug, the vent holes ...) with
overrides. World units are relative to the camera's centre (half height 6).

    tools/make_minigame_boards.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ART = "art/minigames/"
UI_LAYER = "UI"


def sprite(path, order, color=None, **extra):
    c = {"type": "SpriteRenderer", "sprite": path if path is None or isinstance(path, dict) else ART + path,
         "sortingLayerName": UI_LAYER, "sortingOrder": order}
    if color is not None:
        c["color"] = color
    c.update(extra)
    return c


def obj(name, position=None, components=None, children=None, **extra):
    o = {"name": name}
    if position is not None:
        o["position"] = position
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ui(name, anchor, pos, size, image=None, components=None, children=None, raycast=True):
    comps = [{"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": [0.5, 0.5],
              "anchoredPosition": pos, "sizeDelta": size}]
    if image is not None:
        img = {"type": "Image", "sprite": image, "raycastTarget": raycast}
        comps.append(img)
    comps += components or []
    return obj(name, components=comps, children=children)


def overlay(board_children, ui_children, veil=True):
    children = []
    if veil:
        children.append(obj("Veil", [0, 0, 0], [sprite("veil.svg", 0)], scale=[12, 4, 1]))
    children += board_children
    children.append(obj("UI", components=[{"type": "Canvas", "referenceWidth": 1920, "referenceHeight": 1080,
                                           "matchWidthOrHeight": 1, "sortingOrder": 5}],
                        children=[ui("BackButton", [0, 1], [110, -110], [150, 150], "art/ui/back_button.svg",
                                     [{"type": "Button", "targetGraphic": "Popup/UI/BackButton"}])] + ui_children))
    return obj("Popup", active=False, children=children)


def hold_button(name, anchor, pos, size, image, press, release):
    return ui(name, anchor, pos, size, image,
              [{"type": "Button", "targetGraphic": "Popup/UI/" + name},
               {"type": "HoldButton", "onPress": press, "onRelease": release}])


def write(name, board):
    path = os.path.join(ROOT, "prefabs", "minigames", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(board, f, indent=1)
        f.write("\n")


# ---- wiring: 3 rows x 4 columns of tiles between the server (left) and the computer (right) ----
def wiring():
    rows, cols, step = 3, 4, 1.8
    xs = [-2.7 + step * c for c in range(cols)]
    ys = [2.7 - step * r for r in range(rows)]
    tiles, slots = [], []
    def tile_path(r, c):
        return f"Popup/Tiles/T{r}{c}"
    for r in range(rows):
        for c in range(cols):
            block = {"type": "BlockType", "SM": "",
                     "Top": tile_path(r - 1, c) if r > 0 else None,
                     "Down": tile_path(r + 1, c) if r < rows - 1 else None,
                     "Left": tile_path(r, c - 1) if c > 0 else ("Popup/Server" if r == 1 else None),
                     "Right": tile_path(r, c + 1) if c < cols - 1 else ("Popup/Computer" if r == 1 else None)}
            tiles.append(obj(f"T{r}{c}", [xs[c], ys[r], 0], [
                sprite("wiring/piece_cross.svg", 3, [1, 1, 1, 0]),
                {"type": "BoxCollider2D", "enabled": False, "size": [1.8, 1.8]}, block]))
            slots.append(obj(f"S{r}{c}", [xs[c], ys[r], 0], [sprite("wiring/slot.svg", 2)]))
    pieces = ["piece_elbow", "piece_cross", "piece_straight", "piece_tee", "piece_deadend"]
    buttons = [hold_button(f"Piece{i}", [0.5, 0], [-500 + 250 * i, 120], [190, 190], ART + f"wiring/{p}.svg",
                           [{"target": "", "method": "PointerDown", "argument": i}],
                           [{"target": "", "method": "PointerUp"}]) for i, p in enumerate(pieces)]
    board = [obj("Panel", [0, 0.9, 0], [sprite("wiring/plug_board.svg", 1)], scale=[1.22, 1.05, 1]),
             obj("Slots", children=slots), obj("Tiles", children=tiles),
             obj("Server", [-4.5, ys[1], 0], [sprite("wiring/server.svg", 3),
                                              {"type": "BlockType", "SM": "", "Right": tile_path(1, 0)}]),
             obj("Computer", [4.5, ys[1], 0], [sprite("wiring/computer.svg", 3),
                                               {"type": "BlockType", "SM": "", "isLast": True,
                                                "Left": tile_path(1, cols - 1)}]),
             obj("Piece", [0, 0, 0], [sprite("wiring/piece_cross.svg", 20, [1, 1, 1, 0])])]
    game = {"type": "ServerMiniGame", "Popup": "Popup", "BackButton": "Popup/UI/BackButton",
            "ObjectToDrag": "Popup/Piece", "SP": [ART + f"wiring/{p}.svg" for p in pieces],
            "TapAble": [tile_path(r, c) for r in range(rows) for c in range(cols)],
            "StartBlock": "Popup/Server", "EndBlock": "Popup/Computer", "dropReach": 0.75}
    write("WiringBoard", obj("WiringGame", components=[game], children=[overlay(board, buttons)]))


# ---- baking: the oven window with the food, the heat bar and the hold button ----
def baking():
    board = [obj("Panel", [0, 0.4, 0], [sprite("baking/oven_panel.svg", 1)]),
             obj("Chicken", [0, 2.1, 0], [sprite("baking/chicken_cooked.svg", 5, [1, 1, 1, 0])]),
             obj("HeatBar", [-2.6, -1.6, 0], children=[
                 obj("Bar", [2.0, 0, 0], [sprite("baking/heat_bar.svg", 4)]),
                 obj("Marker", [0, 0.85, 0], [sprite("baking/face_cold.svg", 7)])]),
             obj("HoldButton", [3.7, -1.5, 0], [sprite("baking/hold_up.svg", 6),
                                                {"type": "BoxCollider2D", "size": [2.4, 2.2]}])]
    # The timer: a clock face whose fill sweeps round from the top as the bake runs out. The fill is
    # a small template placed with an override, the one place the scene format takes an Image's
    # "type" (a component entry's own "type" key names the component).
    write("parts/TimerFill", ui("TimerFill", [0.5, 0.5], [0, 0], [190, 190], ART + "baking/timer_fill.svg",
                                [], raycast=False))
    fill = {"prefab": "prefabs/minigames/parts/TimerFill.json", "name": "Fill",
            "overrides": [{"path": "", "component": "Image",
                           "fields": {"type": 1, "fillMethod": 2, "fillOrigin": 2, "fillAmount": 1}}]}
    timer = ui("TimerFace", [1, 1], [-170, -170], [220, 220], ART + "baking/timer_face.svg", raycast=False,
               children=[fill])
    game = {"type": "BakingMiniGame", "Popup": "Popup", "BackButton": "Popup/UI/BackButton",
            "Timer": "Popup/UI/TimerFace/Fill", "ButtonToPress": "Popup/HoldButton",
            "Pressed": ART + "baking/hold_down.svg", "UnPressed": ART + "baking/hold_up.svg",
            "Chicken": "Popup/Chicken", "UnCooked": ART + "baking/chicken_raw.svg",
            "Cooked": ART + "baking/chicken_cooked.svg", "OverCooked": ART + "baking/chicken_burnt.svg",
            "BarEmoji": "Popup/HeatBar/Marker", "Sad": ART + "baking/face_cold.svg",
            "Normal": ART + "baking/face_happy.svg", "Angry": ART + "baking/face_hot.svg",
            "MinX": 0, "MaxX": 4,
            "GameChickenCooked": ART + "baking/chicken_cooked.svg",
            "GameChickenOverCooked": ART + "baking/chicken_burnt.svg"}
    write("BakingBoard", obj("BakingGame", components=[game], children=[overlay(board, [timer])]))


# ---- laundry: three pipes, the cart with 13 slots, the progress bar ----
def laundry():
    garments = ["shirt", "sock", "dress", "pants"]
    templates = [obj(g.capitalize(), [0, 0, 0], [
        sprite(f"laundry/{g}.svg", 8), {"type": "Rigidbody2D", "gravityScale": 0.35, "freezeRotation": True},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.3, 1.3]},
        {"type": "Clothes", "clothesNumber": i + 1}]) for i, g in enumerate(garments)]
    pipes = [obj(f"Pipe{i}", [-4 + 4 * i, 3.9, 0], [{"type": "Animator", "controller": "animations/minigames/pipe.json"}],
                 children=[obj("Picture", [0, 0, 0], [sprite("laundry/pipe.svg", 6)])]) for i in range(3)]
    slots = []
    for i in range(13):
        col, row = i % 7, i // 7
        slots.append(obj(f"Slot{i + 1}", [-1.5 + 0.5 * col + 0.25 * row, 0.05 + 0.45 * row, 0],
                         [sprite(f"laundry/{garments[i % 4]}.svg", 9, [1, 1, 1, 0])], scale=[0.42, 0.42, 1]))
    cart = obj("Cart", [0, -3.3, 0], [{"type": "BoxCollider2D", "size": [4.0, 1.6], "offset": [0, 0.1]}],
               children=[obj("Picture", [0, 0, 0], [sprite("laundry/cart.svg", 7)])] + slots, tag="Cart")
    board = [obj("Panel", [0, 0.3, 0], [sprite("laundry/board.svg", 1)]),
             obj("BarFrame", [0, 4.95, 0], [sprite("laundry/bar_frame.svg", 2)]),
             obj("Bar", [-3.18, 4.95, 0], [sprite({"path": ART + "laundry/bar_fill.svg", "pivot": [0, 0.5],
                                                   "border": [22, 22, 22, 22]}, 3, drawMode=1, size=[0, 0.48])]),
             obj("Pipes", children=pipes), cart,
             obj("Sink", [0, -5.6, 0], [{"type": "BoxCollider2D", "isTrigger": True, "size": [40, 0.6]}],
                 tag="ClothDestroy"),
             obj("Templates", active=False, children=templates)]
    game = {"type": "ClothesMiniGame", "Popup": "Popup", "BackButton": "Popup/UI/BackButton",
            "Timer": "Popup/Bar", "cart": "Popup/Cart", "Pipes": [f"Popup/Pipes/Pipe{i}" for i in range(3)],
            "Clothes": [f"Popup/Templates/{g.capitalize()}" for g in garments],
            "ClothesSound": "sounds/place/cloth.wav"}
    write("LaundryBoard", obj("LaundryGame", components=[game], children=[overlay(board, [])]))


# ---- maze: a 7 x 4 grid of 1.4-unit cells, a winding way from the bottom left to the top left ----
MAZE_VERTICAL = [  # walls on the left edge of cell (c, r), c = 1..6
    (4, 0), (2, 1)]
MAZE_HORIZONTAL = [  # walls on the top edge of cell (c, r), r = 0..2 (between row r and r + 1)
    (0, 0), (1, 0), (2, 0), (4, 0), (5, 0),
    (0, 1), (1, 1), (2, 1), (3, 1), (4, 1), (5, 1),
    (0, 2), (1, 2), (2, 2), (4, 2), (5, 2), (6, 2)]


def maze_path(cols, rows, start, goal):
    """Cells on the shortest way from start to goal through the walls above; None if there is none."""
    vertical, horizontal = set(MAZE_VERTICAL), set(MAZE_HORIZONTAL)
    def open_between(a, b):
        (c1, r1), (c2, r2) = sorted([a, b])
        if r1 == r2:
            return (c2, r2) not in vertical
        return (c1, r1) not in horizontal
    seen, todo = {start: None}, [start]
    while todo:
        cell = todo.pop(0)
        if cell == goal:
            way = []
            while cell:
                way.append(cell)
                cell = seen[cell]
            return way[::-1]
        c, r = cell
        for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
            if 0 <= n[0] < cols and 0 <= n[1] < rows and n not in seen and open_between(cell, n):
                seen[n] = cell
                todo.append(n)
    return None


def maze():
    cell, cols, rows = 1.4, 7, 4
    way = maze_path(cols, rows, (0, 0), (0, 3))
    assert way, "the maze has no way from the entrance to the flag"
    print("maze: the way is", len(way), "cells long")
    left, bottom = -4.9, -2.6
    entrance = (left + 0.5 * cell, bottom + 0.5 * cell)
    origin = (entrance[0] - 3.547, entrance[1] - 0.989)  # the character's start pose is local (3.547, 0.989)
    walls = []
    def wall(name, cx, cy, w, h):
        walls.append(obj(name, [round(cx - origin[0], 3), round(cy - origin[1], 3), 0],
                         [sprite({"path": ART + "maze/wall.svg", "border": [20, 20, 20, 20]}, 3, drawMode=1,
                                 size=[w, h]), {"type": "BoxCollider2D", "size": [w, h]}]))
    t = 0.24
    W, H = cols * cell, rows * cell
    wall("Top", left + W / 2, bottom + H, W + t, t)
    wall("Bottom", left + W / 2, bottom, W + t, t)
    wall("Left", left, bottom + H / 2, t, H + t)
    wall("Right", left + W, bottom + H / 2, t, H + t)
    for i, (c, r) in enumerate(MAZE_VERTICAL):
        wall(f"V{i}", left + c * cell, bottom + (r + 0.5) * cell, t, cell + t)
    for i, (c, r) in enumerate(MAZE_HORIZONTAL):
        wall(f"H{i}", left + (c + 0.5) * cell, bottom + (r + 1) * cell, cell + t, t)
    finish = (left + 0.5 * cell, bottom + 3.5 * cell)
    maze_children = [
        obj("Floor", [round(left + W / 2 - origin[0], 3), round(bottom + H / 2 - origin[1], 3), 0],
            [sprite({"path": ART + "maze/floor.svg", "border": [40, 40, 40, 40]}, 1, drawMode=1, size=[W + 0.8, H + 0.8])]),
        obj("Finish", [round(finish[0] - origin[0], 3), round(finish[1] - origin[1], 3), 0],
            [sprite("maze/finish.svg", 4), {"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, 0.8]}]),
        obj("Walker", [3.547, 0.989, 0], [
            {"type": "Rigidbody2D", "bodyType": 1}, {"type": "CircleCollider2D", "radius": 0.32},
            {"type": "Animator", "controller": "animations/minigames/maze_walker.json"},
            {"type": "ForMiniGameCharacter", "PG": ""}],
            rotation=[0, 0, -90], children=[obj("Picture", [0, 0, 0], [sprite("maze/walker.svg", 6)], rotation=[0, 0, 90])]),
    ] + walls
    board = [obj("Panel", [0, 0.2, 0], [sprite("panel.svg", 0)], scale=[3.0, 1.9, 1]),
             obj("Maze", [round(origin[0], 3), round(origin[1], 3), 0], children=maze_children)]
    def arrow(name, pos, press, release):
        return hold_button(name, [1, 0], pos, [170, 170], ART + f"maze/arrow_{name.lower()}.svg", press, release)
    buttons = [arrow("Up", [-230, 360], [{"target": "", "method": "UpDownTap", "argument": 1}],
                     [{"target": "", "method": "UpDownUp"}]),
               arrow("Down", [-230, 120], [{"target": "", "method": "UpDownTap", "argument": -1}],
                     [{"target": "", "method": "UpDownUp"}]),
               arrow("Left", [-370, 240], [{"target": "", "method": "RightLeftTap", "argument": -1}],
                     [{"target": "", "method": "RightLeftUp"}]),
               arrow("Right", [-90, 240], [{"target": "", "method": "RightLeftTap", "argument": 1}],
                     [{"target": "", "method": "RightLeftUp"}])]
    game = {"type": "PuzzelMiniGame", "Popup": "Popup", "BackButton": "Popup/UI/BackButton",
            "Character": "Popup/Maze/Walker", "speed": 2.5}
    write("MazeBoard", obj("MazeGame", components=[game], children=[overlay(board, buttons)]))


# ---- tools: five outlines on a pegboard, three tools in the bar below ----
TOOLS = ["hammer", "wrench", "screwdriver", "saw", "pliers"]


def tools():
    outlines = [obj(f"Outline{i}", [-4.4 + 2.2 * i, 1.9, 0], [sprite(None, 3)])
                for i in range(len(TOOLS))]
    bar_tools = [obj(t.capitalize(), [0, 0, 0], [
        sprite(f"tools/{t}.svg", 5), {"type": "BoxCollider2D", "size": [2.0, 2.0]},
        {"type": "ToolDragging", "ReferenceOfObject": f"Popup/Outlines/Outline{i}", "TM": "", "dropReach": 0.7}],
        active=False, scale=[0.7, 0.7, 1]) for i, t in enumerate(TOOLS)]
    board = [obj("Panel", [0, 1.9, 0], [sprite("panel.svg", 1)], scale=[3.0, 0.95, 1]),
             obj("Outlines", children=outlines),
             obj("BarPicture", [0, -2.8, 0], [sprite("tools/bar.svg", 2)], scale=[0.75, 0.9, 1]),
             obj("Bar", [0, -2.8, 0], children=bar_tools)]
    game = {"type": "ToolDragingMiniGame", "MiniGamePopup": "Popup", "BackButton": "Popup/UI/BackButton",
            "listOfReference": [f"Popup/Outlines/Outline{i}" for i in range(5)],
            "ReferenceImages": [ART + f"tools/{t}_outline.svg" for t in TOOLS],
            "listOfObjects": [f"Popup/Bar/{t.capitalize()}" for t in TOOLS],
            "positionInBar": [-3.6, 0, 3.6]}
    write("ToolBoard", obj("ToolGame", components=[game], children=[overlay(board, [])]))


if __name__ == "__main__":
    wiring()
    baking()
    laundry()
    maze()
    tools()
    print("boards written to assets/prefabs/minigames/")
