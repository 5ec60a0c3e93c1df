#!/usr/bin/env python3
"""Moves the engine and game sources into one folder per subsystem or family and
rewrites every include to match. Run once from the repository root; it refuses
to run twice (a file already moved is skipped)."""
import os
import re
import subprocess
import sys

ENGINE = {
    "base": "Math Random Log Object Event AssetPaths",
    "scene": "GameObject Component Scene Engine EngineCore Sequence Time Fields Project Screen",
    "io": "SceneLoader SceneValidator BuildSettings SceneManager StateDump StoredSettings",
    "physics": "Physics2D Collider2D BoxCollider2D CircleCollider2D PolygonCollider2D Rigidbody2D",
    "render": "Sprite Camera Renderer SpriteRenderer SpriteSkin LineRenderer ParticleSystem DrawList "
              "WorldRenderer RenderBackend Capture",
    "anim": "Easing Tween AnimationClip AnimatorController Animator IkChain SpringBone",
    "audio": "AudioClip AudioSource AudioBackend RecordingAudioBackend",
    "input": "Input InputScript PointerColliderEvents",
    "ui": "Canvas RectTransform Button UiImage UiText UiRenderer EventSystem",
    "services": "Application AdsSdk LocalAdNetwork",
}
GAME = {
    "items/characters": "CharacterManager CharacterBarController CharacterRules",
}
TESTS_ENGINE = {  # test file stem -> engine folder
    "Animator": "anim", "Application": "services", "AudioSource": "audio", "CameraProjection": "render",
    "Capture": "render", "DrawList": "render", "Easing": "anim", "EngineComponents": "scene",
    "EventSystem": "ui", "Event": "base", "IkChain": "anim", "InputScript": "input", "Input": "input",
    "Lifecycle": "scene", "LineRenderer": "render", "LocalAdNetwork": "services", "Log": "base",
    "ParticleSystem": "render", "Physics2D": "physics", "PointerColliderEvents": "input", "Random": "base",
    "SceneLoader": "io", "SceneManager": "io", "SceneValidator": "io", "SpringBone": "anim",
    "SpriteRenderer": "render", "Sprite": "render", "StateDump": "io", "StoredSettings": "io",
    "TriggerContact": "physics", "Tween": "anim", "Ui": "ui",
}


def git(*args):
    subprocess.run(["git", *args], check=True)


def main():
    moves = {}  # old include path -> new include path
    for folder, names in ENGINE.items():
        for name in names.split():
            for ext in (".h", ".cpp"):
                old = f"src/platform/{name}{ext}"
                new = f"src/platform/{folder}/{name}{ext}"
                if os.path.exists(old):
                    os.makedirs(os.path.dirname(new), exist_ok=True)
                    git("mv", old, new)
                if ext == ".h":
                    moves[f"platform/{name}.h"] = f"platform/{folder}/{name}.h"
    for folder, names in GAME.items():
        top = folder.split("/")[0]
        for name in names.split():
            for ext in (".h", ".cpp"):
                old = f"src/{top}/{name}{ext}"
                new = f"src/{folder}/{name}{ext}"
                if os.path.exists(old):
                    os.makedirs(os.path.dirname(new), exist_ok=True)
                    git("mv", old, new)
                if ext == ".h":
                    moves[f"{top}/{name}.h"] = f"{folder}/{name}.h"
            old = f"tests/{top}/{name}Test.cpp"
            if os.path.exists(old):
                os.makedirs(f"tests/{folder}", exist_ok=True)
                git("mv", old, f"tests/{folder}/{name}Test.cpp")
    for stem, folder in TESTS_ENGINE.items():
        old = f"tests/platform/{stem}Test.cpp"
        if os.path.exists(old):
            os.makedirs(f"tests/platform/{folder}", exist_ok=True)
            git("mv", old, f"tests/platform/{folder}/{stem}Test.cpp")

    pattern = re.compile(r'#include "(' + "|".join(re.escape(k) for k in sorted(moves, key=len, reverse=True)) + r')"')
    for root in ("src", "tests", "bench", "fuzz", "tools", "docs"):
        for dirpath, _, files in os.walk(root):
            for f in files:
                if not f.endswith((".h", ".cpp", ".md", ".txt")):
                    continue
                path = os.path.join(dirpath, f)
                text = open(path, encoding="utf-8").read()
                new = pattern.sub(lambda m: f'#include "{moves[m.group(1)]}"', text)
                if new != text:
                    open(path, "w", encoding="utf-8").write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main())
