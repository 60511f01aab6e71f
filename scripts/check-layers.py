#!/usr/bin/env python3
"""Holds every source file under src/ to the layer table in cmake/layers.txt.

A file may include headers of its own layer and of the layers its layer uses (directly or through
them). Only the front-end includes SDL, OpenGL or the browser's headers, and only the physics
system includes Bullet. Prints one line per broken rule, naming the file, the include and the rule,
and exits 1 when there is any; exits 0 when the code holds to the table.

Usage: check-layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Third-party headers that only some folders may include: (pattern, folders allowed, what they are).
RESTRICTED = [
    (re.compile(r'^(SDL|SDL2/)'), ("desktop", "web"), "SDL"),
    (re.compile(r'^(epoxy/|GL/|GLES\d?/)'), ("desktop", "web"), "OpenGL"),
    (re.compile(r'^emscripten'), ("desktop", "web"), "the browser (emscripten)"),
    (re.compile(r'^(bullet/|Bullet|btBullet|LinearMath/|BulletCollision/|BulletDynamics/)'), ("platform/physics",), "Bullet"),
]


def read_table(path):
    layers = []  # (name, folders, uses) in table order
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = [p.strip() for p in line.split("|")]
            if len(parts) != 3:
                sys.exit(f"{path}:{number}: expected 'layer | folders | uses', got: {line}")
            layers.append((parts[0], parts[1].split(), parts[2].split()))
    return layers


def allowed_layers(layers):
    uses = {name: set(u) for name, _, u in layers}
    allowed = {}
    for name in uses:
        seen, todo = {name}, list(uses[name])
        while todo:
            layer = todo.pop()
            if layer not in uses:
                sys.exit(f"layers.txt: layer '{name}' uses unknown layer '{layer}'")
            if layer not in seen:
                seen.add(layer)
                todo.extend(uses[layer])
        allowed[name] = seen
    return allowed


def layer_of(rel, folders):
    """The layer of a path relative to src/, by its folder (the longest table entry that holds it)."""
    folder = os.path.dirname(rel)
    best, best_len = None, -1
    for entry, layer in folders.items():
        if entry.endswith("/."):
            hit = folder == entry[:-2]
        else:
            hit = folder == entry or folder.startswith(entry + "/")
        if hit and len(entry) > best_len:
            best, best_len = layer, len(entry)
    return best


def check(root):
    src = os.path.join(root, "src")
    layers = read_table(os.path.join(root, "cmake", "layers.txt"))
    allowed = allowed_layers(layers)
    folders = {entry: name for name, entries, _ in layers for entry in entries}
    order = [name for name, _, _ in layers]
    problems = []
    for dirpath, _, files in os.walk(src):
        for file in sorted(files):
            if not file.endswith((".h", ".hpp", ".cpp", ".cc", ".inl")):
                continue
            path = os.path.join(dirpath, file)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            layer = layer_of(rel, folders)
            if layer is None:
                problems.append(f"src/{rel}: its folder is in no layer; add the folder to a layer in cmake/layers.txt")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, header = m.groups()
                    where = f"src/{rel}:{number}"
                    problems.extend(check_include(where, rel, layer, kind, header, src, folders, allowed, order))
    return problems


def check_include(where, rel, layer, kind, header, src, folders, allowed, order):
    for pattern, owners, what in RESTRICTED:
        if pattern.match(header) and not any(rel.startswith(o + "/") for o in owners):
            return [f'{where}: includes <{header}>, but only {" and ".join("src/" + o + "/" for o in owners)} '
                    f'may use {what}; reach it through the platform\'s own interfaces instead']
    if kind == "<" or not os.path.exists(os.path.join(src, header)):
        return []  # a system or library header
    target = layer_of(header, folders)
    if target is None or target in allowed[layer]:
        return []
    if order.index(target) > order.index(layer):
        rule = f"layer '{layer}' sits below layer '{target}' and a lower layer never includes a higher one"
        fix = "pass what it needs in from above (a hook or a pw::Event the higher layer sets), or move the code down"
    else:
        rule = f"layer '{layer}' does not use layer '{target}'"
        fix = "go through an interface of a layer it uses, or move the code"
    may = ", ".join(sorted(allowed[layer], key=order.index))
    return [f'{where}: includes "{header}" (layer \'{target}\'), but {rule} (it may use: {may}); {fix}. '
            f'The table is cmake/layers.txt, explained in ARCHITECTURE.md.']


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} include(s) break the layer table")
        return 1
    print("layer check: every include follows the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
