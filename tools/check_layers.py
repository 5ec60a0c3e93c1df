#!/usr/bin/env python3
"""Checks that every #include runs down the layers, never up.

Run from anywhere: python3 tools/check_layers.py [repository root]. Prints one
line per broken include (file:line: what and why) and exits 1 when there is
any, 0 otherwise. ctest runs it as "layers".

The engine, lowest first (a folder may include its own files and those of any
folder of a lower rank; folders of the same rank stand side by side and do not
include each other):
  0 base   1 scene   2 io physics render anim audio   3 input   4 ui
  5 services   6 sdl
The engine's start-up files (src/platform/EngineComponents.* and
EngineServices.*) sit on top of the engine and may include any engine folder
but sdl.

Also:
  - only src/platform/sdl/ includes SDL's own headers (<SDL.h>, <SDL_mixer.h>...);
  - the engine includes no game code (core, items, props, minigames, shell, the
    game registry);
  - only the program (src/app/) and the SDL checks (tests/sdl/, bench/sdl/)
    include src/platform/sdl/;
  - core, the base of the game's families, includes no other family, with one
    edge that stays: the drag control (core/ItemMover) reaches the item base
    in items/ (what it drags and where it drops it);
  - no header under src/ includes <nlohmann/json.hpp> (the forward header
    <nlohmann/json_fwd.hpp> names the type): JSON is read and written in .cpp
    files, so a header of a component costs no JSON parser to what includes it.
"""
import os
import re
import sys

ENGINE_RANK = {
    "base": 0,
    "scene": 1,
    "io": 2, "physics": 2, "render": 2, "anim": 2, "audio": 2,
    "input": 3,
    "ui": 4,
    "services": 5,
    "sdl": 6,
}
STARTUP = "<start-up>"
GAME_FAMILIES = ("core", "items", "props", "minigames", "shell")
GAME_ROOT_FILES = ("GameRegistry.h", "FamilyRegistry.h")

# The one game edge that stays: the drag control reaching the item base.
ALLOWED_GAME_EDGES = {
    ("src/core/ItemMover.cpp", "items"),
    ("src/core/ItemMover.h", "items"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_HEADER = re.compile(r"^SDL2?/|^SDL(_[a-z]+)?\.h$")


def engine_folder(path):
    """'render' for src/platform/render/..., STARTUP for src/platform/X.cpp, else None."""
    parts = path.split("/")
    if parts[:2] != ["src", "platform"] or len(parts) < 3:
        return None
    return parts[2] if len(parts) > 3 else STARTUP


def included_area(target):
    """What an include written "a/b/C.h" (relative to src/) names."""
    parts = target.split("/")
    if parts[0] == "platform":
        return ("engine", parts[1] if len(parts) > 2 else STARTUP)
    if parts[0] in GAME_FAMILIES:
        return ("game", parts[0])
    if len(parts) == 1 and parts[0] in GAME_ROOT_FILES:
        return ("game", "registry")
    return (None, None)


def check_file(rel, text):
    problems = []
    folder = engine_folder(rel)
    family = rel.split("/")[1] if rel.startswith("src/") and rel.count("/") >= 2 else None
    for number, line in enumerate(text.splitlines(), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        quote, target = m.groups()
        where = f"{rel}:{number}: {target}"
        if SDL_HEADER.search(target):
            if folder != "sdl":
                problems.append(f"{where}: SDL is included only under src/platform/sdl/")
            continue
        if quote != '"':
            if target == "nlohmann/json.hpp" and rel.startswith("src/") and rel.endswith((".h", ".hpp")):
                problems.append(f"{where}: headers include <nlohmann/json_fwd.hpp>; json.hpp goes in the .cpp")
            continue
        kind, area = included_area(target)
        if kind is None:
            continue
        if folder is not None:  # an engine file
            if kind == "game":
                problems.append(f"{where}: the engine never includes game code")
            elif folder == STARTUP:
                if area == "sdl":
                    problems.append(f"{where}: the engine's start-up stands below sdl")
            elif area == STARTUP:
                problems.append(f"{where}: only the program includes the engine's start-up files")
            elif area != folder:
                mine, theirs = ENGINE_RANK.get(folder), ENGINE_RANK.get(area)
                if mine is None or theirs is None:
                    problems.append(f"{where}: unknown engine folder (add it to ENGINE_RANK in tools/check_layers.py)")
                elif theirs > mine:
                    problems.append(f"{where}: {folder} (layer {mine}) includes {area} (layer {theirs}), above it")
                elif theirs == mine:
                    problems.append(f"{where}: {folder} and {area} stand side by side and do not include each other")
            continue
        if kind == "engine" and area == "sdl":
            allowed = rel.startswith(("src/app/", "tests/sdl/", "bench/sdl/"))
            if not allowed:
                problems.append(f"{where}: only the program and the SDL checks include src/platform/sdl/")
            continue
        if family == "core" and kind == "game" and area not in ("core", "registry"):
            if (rel, area) not in ALLOWED_GAME_EDGES:
                problems.append(f"{where}: core, the base of the game, includes no other family "
                                "(the one edge that stays: the drag control reaching the item base)")
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    for top in ("src", "tests", "bench", "fuzz"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp", ".hpp", ".cc")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    problems += check_file(rel, f.read())
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} include(s) run against the layers", file=sys.stderr)
        return 1
    print("check_layers: every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
