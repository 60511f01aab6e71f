#!/usr/bin/env python3
"""The layer check fails, naming the file, the include and the rule, on each kind of wrong include,
and passes on a tree that holds to the table. Runs the check on small trees in a scratch folder
that use the project's own layer table. With a list of public headers, an include of another
layer's internal header fails too, and --write-public lists what other layers include."""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = sys.argv[1]
CHECK = os.path.join(ROOT, "scripts", "check-layers.py")

CASES = [
    # (file, its text, what the message must say)
    ("desktop/DesktopThing.cpp", '#include "content/Scenes.h"\n',
     ["src/desktop/DesktopThing.cpp:1", '"content/Scenes.h"', "layer 'frontend' sits below layer 'content'"]),
    ("engine/Thing.cpp", '#include "ads/AdsManager.h"\n',
     ["src/engine/Thing.cpp:1", '"ads/AdsManager.h"', "a lower layer never includes a higher one"]),
    ("engine/core/Thing.cpp", '#include "engine/physics/PhysicsWorld.h"\n',
     ["layer 'objects' sits below layer 'systems'"]),
    ("ads/Thing.cpp", '#include "screens/CanvasManager.h"\n',
     ["layer 'managers' sits below layer 'screens'", "hook"]),
    ("course/Thing.cpp", '#include "racers/CharacterBase.h"\n',
     ["src/course/Thing.cpp:1", '"racers/CharacterBase.h"', "layer 'course' sits below layer 'racers'"]),
    ("hazards/Thing.cpp", '#include "match/GameManager.h"\n', ["layer 'hazards' sits below layer 'match'"]),
    ("core/Thing.cpp", "#include <SDL.h>\n", ["<SDL.h>", "only src/desktop/ and src/web/ may use SDL"]),
    ("racers/Thing.cpp", "#include <btBulletDynamicsCommon.h>\n", ["may use Bullet"]),
    ("newfolder/Thing.cpp", "", ["src/newfolder/Thing.cpp: its folder is in no layer"]),
]

HEADERS = ["content/Scenes.h", "ads/AdsManager.h", "engine/physics/PhysicsWorld.h", "screens/CanvasManager.h",
           "engine/Log.h", "racers/CharacterBase.h", "match/GameManager.h", "match/state/MatchState.h"]


PUBLIC = "[base]\nengine/Log.h\n[content]\ncontent/Scenes.h\n"
INTERNAL = ("core/Thing.cpp", '#include "engine/Paths.h"\n')


def make_tree(extra=None, public=None):
    root = tempfile.mkdtemp(prefix="pw_layers_")
    os.makedirs(os.path.join(root, "cmake"))
    shutil.copy(os.path.join(ROOT, "cmake", "layers.txt"), os.path.join(root, "cmake", "layers.txt"))
    if public is not None:
        with open(os.path.join(root, "cmake", "public-headers.txt"), "w") as f:
            f.write(public)
    files = {h: "" for h in HEADERS + ["engine/Paths.h"]}
    files["app/main.cpp"] = '#include "content/Scenes.h"\n#include "engine/Log.h"\n'  # allowed
    files["course/Fine.cpp"] = '#include "match/state/MatchState.h"\n'  # the state sits below the course
    if extra:
        files[extra[0]] = extra[1]
    for rel, text in files.items():
        path = os.path.join(root, "src", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return root


def run(root):
    p = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return p.returncode, p.stdout


def public_header_failures():
    """An internal header included from another layer fails, naming the list; the list that
    --write-public writes makes the same tree pass, with the header in it; a layer the list lacks
    (a new row of the table) fails with the way to rewrite it."""
    failures = []
    root = make_tree(INTERNAL, PUBLIC)
    try:
        code, out = run(root)
        expected = ("src/core/Thing.cpp:1: includes \"engine/Paths.h\": Paths.h is internal to layer 'base'; include "
                    "one of its public headers, or add engine/Paths.h to [base]'s list in cmake/public-headers.txt "
                    "if it is meant for other layers")
        if code != 1 or expected not in out:
            failures.append(f"an internal header from another layer: expected exit 1 and {expected!r}, got {code}:\n{out}")
        subprocess.run([sys.executable, CHECK, "--write-public", root], capture_output=True, check=True)
        with open(os.path.join(root, "cmake", "public-headers.txt")) as f:
            listed = f.read()
        code, out = run(root)
        if code != 0 or "[base]\nengine/Log.h\nengine/Paths.h\n" not in listed:
            failures.append(f"--write-public: expected the tree to pass with both headers listed, got {code}:\n"
                            f"{out}\n{listed}")
    finally:
        shutil.rmtree(root)
    root = make_tree(None, "[base]\nengine/Log.h\n")  # no list for the layer of content/Scenes.h
    code, out = run(root)
    shutil.rmtree(root)
    if code != 1 or "which has no list in cmake/public-headers.txt" not in out or "--write-public" not in out:
        failures.append(f"a layer without a list: expected exit 1 and the way to write one, got {code}:\n{out}")
    return failures


CIRCLE = {"screens/PanelA.h": '#include "screens/PanelB.h"\n', "screens/PanelA.cpp": '#include "screens/PanelA.h"\n',
          "screens/PanelB.h": "", "screens/PanelB.cpp": '#include "screens/PanelB.h"\n#include "screens/PanelA.h"\n'}


def circle_failures():
    """A two-unit circle (A.h includes B.h, B.cpp includes A.h) fails with the way round and how to
    break it, in the screens as in the match's own folders; the same pair one way passes."""
    cases = [
        ("a two-unit circle", CIRCLE, 1,
         "include circle: screens/PanelA \u2192 screens/PanelB \u2192 screens/PanelA: break it with a forward "
         "declaration, a hook, or by moving the shared part into a lower unit"),
        ("a one-way pair", dict(CIRCLE, **{"screens/PanelB.cpp": '#include "screens/PanelB.h"\n'}), 0, None),
        ("a circle in the match folder", {k.replace("screens/", "match/"): v.replace("screens/", "match/")
                                         for k, v in CIRCLE.items()}, 1,
         "include circle: match/PanelA \u2192 match/PanelB \u2192 match/PanelA"),
    ]
    failures = []
    for name, files, want, message in cases:
        root = make_tree()
        for rel, text in files.items():
            path = os.path.join(root, "src", rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        code, out = run(root)
        shutil.rmtree(root)
        if code != want or (message and message not in out) or (not message and "include circle" in out):
            failures.append(f"{name}: expected exit {want}{' and ' + repr(message) if message else ''}, got {code}:\n{out}")
    return failures


def main():
    failures = []
    root = make_tree()
    code, out = run(root)
    shutil.rmtree(root)
    if code != 0:
        failures.append(f"a tree that holds to the table failed:\n{out}")
    for rel, text, expected in CASES:
        root = make_tree((rel, text))
        code, out = run(root)
        shutil.rmtree(root)
        if code != 1:
            failures.append(f"{rel}: expected exit 1, got {code}:\n{out}")
        for e in expected:
            if e not in out:
                failures.append(f"{rel}: message lacks {e!r}:\n{out}")
    failures.extend(public_header_failures())
    failures.extend(circle_failures())
    for f in failures:
        print(f)
    print(f"{len(CASES) + 7} cases as expected" if not failures else "FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
