#!/usr/bin/env python3
"""Checks every SVG under assets/art for things the game's SVG rasterizer cannot draw.

The game loads pictures through SDL2_image, whose SVG support draws only plain shapes
(rect, circle, ellipse, line, polyline, polygon, path, g), fills and strokes given as
attributes, opacity, transforms and linear/radial gradients whose coordinates are percents
or user-space numbers. Each file must also give width and height in px (100 px per world
unit) and a viewBox "0 0 width height".

Usage: tools/check_svg.py [folder ...]   (default: assets/art next to this tool)
Prints one line per problem as "file: problem" and exits 1 when there is any.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "g", "defs", "rect", "circle", "ellipse", "line", "polyline", "polygon", "path",
           "linearGradient", "radialGradient", "stop", "title", "desc"}
FORBIDDEN_ATTRS = {"clip-path", "mask", "filter", "style", "class", "href"}
GRADIENT_COORDS = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}
PURE_BLACK = {"#000", "#000000", "black"}
NUMBER = re.compile(r"^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$")


def local(name):
    return name.split("}", 1)[1] if name.startswith("{") else name


def check_size(root):
    problems = []
    sizes = []
    for attr in ("width", "height"):
        value = root.get(attr)
        if value is None:
            problems.append(f"missing {attr} attribute on <svg>")
            continue
        m = re.fullmatch(r"\s*(\d+(?:\.\d+)?)\s*(px)?\s*", value)
        if not m:
            problems.append(f'{attr}="{value}" is not a size in px')
            continue
        sizes.append(float(m.group(1)))
    view_box = root.get("viewBox")
    if view_box is None:
        problems.append("missing viewBox on <svg>")
    elif len(sizes) == 2:
        parts = view_box.replace(",", " ").split()
        try:
            numbers = [float(p) for p in parts]
        except ValueError:
            numbers = []
        if numbers != [0.0, 0.0, sizes[0], sizes[1]]:
            problems.append(f'viewBox="{view_box}" does not match "0 0 {sizes[0]:g} {sizes[1]:g}"')
    return problems


def check_gradient(el):
    units = el.get("gradientUnits", "objectBoundingBox")
    if units == "userSpaceOnUse":
        return []
    problems = []
    for attr in sorted(GRADIENT_COORDS):
        value = el.get(attr)
        if value is not None and NUMBER.match(value):
            problems.append(f'<{local(el.tag)} id="{el.get("id", "")}"> {attr}="{value}" is a bounding-box '
                            f'number (not drawn): write it as a percent or use gradientUnits="userSpaceOnUse"')
    return problems


def check_file(path):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return [f"not well-formed XML: {e}"]
    if local(root.tag) != "svg":
        return ["root element is not <svg>"]
    problems = check_size(root)
    ids = set()
    refs = []
    for el in root.iter():
        tag = local(el.tag)
        if tag not in ALLOWED:
            problems.append(f"<{tag}> is not drawn by the game's rasterizer")
        for name, value in el.attrib.items():
            attr = local(name)
            if attr in FORBIDDEN_ATTRS:
                problems.append(f'<{tag}> has attribute {attr}="{value[:40]}" (not supported: use plain attributes)')
            if attr == "id":
                ids.add(value)
            if attr in ("fill", "stroke", "stop-color") and value.strip().lower() in PURE_BLACK:
                problems.append(f'<{tag}> {attr}="{value}" is pure black: use the warm dark outline colour')
            refs += re.findall(r"url\(#([^)]+)\)", value)
        if tag in ("linearGradient", "radialGradient"):
            problems += check_gradient(el)
    for ref in sorted(set(refs) - ids):
        problems.append(f"url(#{ref}) refers to no element")
    return problems


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folders = argv[1:] or [os.path.join(here, "..", "assets", "art")]
    count = 0
    bad = 0
    for folder in folders:
        for dirpath, _, names in sorted(os.walk(folder)):
            for name in sorted(names):
                if not name.lower().endswith(".svg"):
                    continue
                path = os.path.normpath(os.path.join(dirpath, name))
                count += 1
                for problem in check_file(path):
                    print(f"{path}: {problem}")
                    bad += 1
    print(f"checked {count} SVG files, {bad} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
