#!/usr/bin/env python3
"""The built layer check refuses each way around the source check: an include by a relative path,
by angle brackets, through a macro, and a function declared by hand and defined in a higher layer;
and it holds the match's own sub-layers to their order the same way. It also refuses an include of
another layer's internal header (one not in cmake/public-headers.txt), while an internal header that
a public one pulls in is fine.
Compiles a small tree laid out as the project's build lays out its objects, with the project's own
layer table, and runs the check on it.
Usage: built_check_test.py ROOT"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = sys.argv[1]
CHECK = os.path.join(ROOT, "scripts", "check-layers-built.py")
COMPILER = os.environ.get("CXX", "c++")

SOURCES = {
    "engine/Log.h": "#pragma once\ninline int LogLevel() { return 1; }\n",
    "screens/CanvasManager.h": "#pragma once\nstruct CanvasManager { int shown = 0; };\n",
    "screens/PreAd.cpp": "void ShowPreAd() {}\n",
    "match/GameManager.h": "#pragma once\nstruct GameManager { int level = 0; };\n",
    "ads/Fine.cpp": '#include "engine/Log.h"\nint Fine() { return LogLevel(); }\n',
    "racers/CharacterBase.h": "#pragma once\nstruct CharacterBase { int curStage = 0; };\n",
    "match/EndMatch.cpp": "void EndMatch() {}\n",
    "match/state/MatchState.h": "#pragma once\nstruct MatchState { int level = 0; };\n",
    "course/Fine.cpp": '#include "match/state/MatchState.h"\nint CourseLevel() { return MatchState{}.level; }\n',
}

TRICKS = {
    "ads/Relative.cpp": ('#include "../screens/CanvasManager.h"\nint Relative() { return CanvasManager{}.shown; }\n',
                         "src/ads/Relative.cpp: includes src/screens/CanvasManager.h (layer 'screens'), but layer "
                         "'managers' sits below layer 'screens'"),
    "ads/Angle.cpp": ("#include <match/GameManager.h>\nint Angle() { return GameManager{}.level; }\n",
                      "src/ads/Angle.cpp: includes src/match/GameManager.h (layer 'match'), but layer 'managers' "
                      "sits below layer 'match'"),
    "ads/Macro.cpp": ('#define PW_HEADER "screens/CanvasManager.h"\n#include PW_HEADER\n'
                      "int Macro() { return CanvasManager{}.shown; }\n",
                      "src/ads/Macro.cpp: includes src/screens/CanvasManager.h (layer 'screens')"),
    "ads/Declared.cpp": ("void ShowPreAd();\nvoid AskForAd() { ShowPreAd(); }\n",
                         "src/ads/Declared.cpp (layer 'managers'): uses ShowPreAd(), defined in layer 'screens', but "
                         "layer 'managers' sits below layer 'screens'"),
    # The match's own order: the course sits below the racers, the racers below the controller.
    "course/Upward.cpp": ('#include "racers/CharacterBase.h"\nint Upward() { return CharacterBase{}.curStage; }\n',
                          "src/course/Upward.cpp: includes src/racers/CharacterBase.h (layer 'racers'), but layer "
                          "'course' sits below layer 'racers'"),
    "racers/EndsMatch.cpp": ("void EndMatch();\nvoid Finish() { EndMatch(); }\n",
                             "src/racers/EndsMatch.cpp (layer 'racers'): uses EndMatch(), defined in layer 'match', but "
                             "layer 'racers' sits below layer 'match'"),
}


PUBLIC = "[base]\nengine/Log.h\n[matchstate]\nmatch/state/MatchState.h\n"
WITH_INTERNALS = {
    **SOURCES,
    "engine/Log.h": '#pragma once\n#include "engine/LogDetail.h"\ninline int LogLevel() { return Detail(); }\n',
    "engine/LogDetail.h": "#pragma once\ninline int Detail() { return 1; }\n",
}


def build_tree(files, public=None):
    """A source tree and a build folder as CMake makes them: objects with their dependency files
    under CMakeFiles/pw_LAYER.dir/src/, and one static library per layer."""
    sys.path.insert(0, os.path.join(ROOT, "scripts"))
    table = __import__("check-layers")
    layers = table.read_table(os.path.join(ROOT, "cmake", "layers.txt"))
    folders = {entry: name for name, entries, _ in layers for entry in entries}
    root = tempfile.mkdtemp(prefix="pw_built_layers_")
    os.makedirs(os.path.join(root, "cmake"))
    shutil.copy(os.path.join(ROOT, "cmake", "layers.txt"), os.path.join(root, "cmake", "layers.txt"))
    if public is not None:
        with open(os.path.join(root, "cmake", "public-headers.txt"), "w", encoding="utf-8") as f:
            f.write(public)
    for rel, text in files.items():
        path = os.path.join(root, "src", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    build = os.path.join(root, "build")
    objects = {}
    for rel in files:
        if not rel.endswith(".cpp"):
            continue
        layer = table.layer_of(rel, folders)
        obj = os.path.join(build, "CMakeFiles", f"pw_{layer}.dir", "src", rel + ".o")
        os.makedirs(os.path.dirname(obj), exist_ok=True)
        subprocess.run([COMPILER, "-std=c++20", "-I", os.path.join(root, "src"), "-MD", "-MT", obj, "-MF", obj + ".d",
                        "-c", os.path.join(root, "src", rel), "-o", obj], check=True, cwd=build)
        objects.setdefault(layer, []).append(obj)
    for layer, objs in objects.items():
        subprocess.run(["ar", "rcs", os.path.join(build, f"libpw_{layer}.a")] + objs, check=True)
    return root, build


def run_check(root, build):
    p = subprocess.run([sys.executable, CHECK, build, root], capture_output=True, text=True)
    return p.returncode, p.stdout


class BuiltLayerCheck(unittest.TestCase):
    def test_a_tree_that_keeps_to_the_table_passes(self):
        root, build = build_tree(SOURCES)
        try:
            code, out = run_check(root, build)
            self.assertEqual(code, 0, out)
        finally:
            shutil.rmtree(root)

    def test_objects_an_older_table_left_behind_are_not_held_against_the_tree(self):
        # The course was once built into the match's library; its old objects stay in that folder.
        root, build = build_tree(SOURCES)
        try:
            stale = os.path.join(build, "CMakeFiles", "pw_match.dir", "src", "course", "Gone.cpp.o.d")
            os.makedirs(os.path.dirname(stale), exist_ok=True)
            with open(stale, "w", encoding="utf-8") as f:
                f.write(f"{stale[:-2]}: {os.path.join(root, 'src', 'racers', 'CharacterBase.h')}\n")
            code, out = run_check(root, build)
            self.assertEqual(code, 0, out)
        finally:
            shutil.rmtree(root)

    def test_each_way_around_the_include_check_is_refused(self):
        for rel, (text, message) in TRICKS.items():
            with self.subTest(rel):
                root, build = build_tree({**SOURCES, rel: text})
                try:
                    code, out = run_check(root, build)
                    self.assertEqual(code, 1, out)
                    self.assertIn(message, out)
                    self.assertIn("cmake/layers.txt", out, "the message names the table")
                    self.assertIn("(a hook or a pw::Event the higher layer sets)", out, "and what to do instead")
                finally:
                    shutil.rmtree(root)

    def test_an_internal_header_that_a_public_one_pulls_in_is_fine(self):
        root, build = build_tree(WITH_INTERNALS, PUBLIC)
        try:
            code, out = run_check(root, build)
            self.assertEqual(code, 0, out)
        finally:
            shutil.rmtree(root)

    def test_an_include_of_another_layers_internal_header_is_refused(self):
        for rel, text in {"ads/Inside.cpp": '#include "engine/LogDetail.h"\nint Inside() { return Detail(); }\n',
                          "ads/Around.cpp": '#include "../engine/LogDetail.h"\nint Around() { return Detail(); }\n'
                          }.items():
            with self.subTest(rel):
                root, build = build_tree({**WITH_INTERNALS, rel: text}, PUBLIC)
                try:
                    code, out = run_check(root, build)
                    self.assertEqual(code, 1, out)
                    self.assertIn(f"src/{rel}: includes src/engine/LogDetail.h: LogDetail.h is internal to layer "
                                  "'base'; include one of its public headers, or add engine/LogDetail.h to [base]'s "
                                  "list in cmake/public-headers.txt if it is meant for other layers", out)
                finally:
                    shutil.rmtree(root)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
