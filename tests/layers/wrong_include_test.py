#!/usr/bin/env python3
"""The layer check fails, naming the file, the include and the rule, on each kind of wrong include,
and passes on a tree that holds to the table. Runs the check on small trees in a scratch folder
that use the project's own layer table."""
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
    ("platform/Thing.cpp", '#include "ads/AdsManager.h"\n',
     ["src/platform/Thing.cpp:1", '"ads/AdsManager.h"', "a lower layer never includes a higher one"]),
    ("platform/core/Thing.cpp", '#include "platform/physics/PhysicsWorld.h"\n',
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

HEADERS = ["content/Scenes.h", "ads/AdsManager.h", "platform/physics/PhysicsWorld.h", "screens/CanvasManager.h",
           "platform/Log.h", "racers/CharacterBase.h", "match/GameManager.h", "match/state/MatchState.h"]


def make_tree(extra=None):
    root = tempfile.mkdtemp(prefix="pw_layers_")
    os.makedirs(os.path.join(root, "cmake"))
    shutil.copy(os.path.join(ROOT, "cmake", "layers.txt"), os.path.join(root, "cmake", "layers.txt"))
    files = {h: "" for h in HEADERS}
    files["app/main.cpp"] = '#include "content/Scenes.h"\n#include "platform/Log.h"\n'  # allowed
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
    for f in failures:
        print(f)
    print(f"{len(CASES) + 1 - len(failures)} of {len(CASES) + 1} cases as expected" if not failures else "FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
