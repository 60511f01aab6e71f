#!/usr/bin/env python3
"""Holds every source file under src/ to the layer table in cmake/layers.txt.

A file may include headers of its own layer and of the layers its layer uses (directly or through
them). Only the front-end includes SDL, OpenGL or the browser's headers, and only the physics
system includes Bullet. Prints one line per broken rule, naming the file, the include and the rule,
and exits 1 when there is any; exits 0 when the code holds to the table.

A layer's public headers, listed in cmake/public-headers.txt, are the only ones of its headers that
files of other layers may include; the rest are internal to it.

Between the units of the game's layers (a unit is a class's file pair, X.h and X.cpp; unit A reaches
unit B when A.h or A.cpp includes B.h) there is no circle: each circle is printed with the way round.

Usage: check-layers.py [ROOT]                  (ROOT defaults to the repository holding this script)
       check-layers.py --write-public [ROOT]   rewrites cmake/public-headers.txt from today's includes:
                                               every header another layer includes now is public
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")
PUBLIC = os.path.join("cmake", "public-headers.txt")
PUBLIC_HEAD = """\
# The public headers of each layer: the only headers of a layer that files of other layers may
# include (its own files may include any of them). A header not listed is internal to its layer.
# Checked by scripts/check-layers.py and scripts/check-layers-built.py; explained in ARCHITECTURE.md.
# Written by `python3 scripts/check-layers.py --write-public` from the includes of the day: run it
# again after moving files between layers, or add a header by hand when another layer needs it.
"""

# Third-party headers that only some folders may include: (pattern, folders allowed, what they are).
RESTRICTED = [
    (re.compile(r'^(SDL|SDL2/)'), ("desktop", "web"), "SDL"),
    (re.compile(r'^(epoxy/|GL/|GLES\d?/)'), ("desktop", "web"), "OpenGL"),
    (re.compile(r'^emscripten'), ("desktop", "web"), "the browser (emscripten)"),
    (re.compile(r'^(bullet/|Bullet|btBullet|LinearMath/|BulletCollision/|BulletDynamics/)'), ("engine/physics",), "Bullet"),
]

# The game's layers start here in the table; the engine's layers below it and the front-end may hold
# circles between their units, the game's may not.
FIRST_GAME_LAYER = "helpers"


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


def read_public(root):
    """Layer name to the set of its public headers (paths under src/), or None with no list."""
    path = os.path.join(root, PUBLIC)
    if not os.path.exists(path):
        return None
    public, layer = {}, None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                layer = line[1:-1].strip()
                public.setdefault(layer, set())
            elif layer is None:
                sys.exit(f"{PUBLIC}:{number}: a header before any [layer] line: {line}")
            else:
                public[layer].add(line)
    return public


def internal_message(header, target, public):
    name = os.path.basename(header)
    if target not in public:
        return (f"{name} belongs to layer '{target}', which has no list in {PUBLIC}; after a change to the layer "
                f"table, rewrite the list with `python3 scripts/check-layers.py --write-public` and read its diff")
    return (f"{name} is internal to layer '{target}'; include one of its public headers, or add {header} to "
            f"[{target}]'s list in {PUBLIC} if it is meant for other layers")


def source_files(src):
    """(path, path relative to src/) of every source file, in a stable order."""
    for dirpath, dirs, files in os.walk(src):
        dirs.sort()
        for file in sorted(files):
            if file.endswith(SOURCES):
                path = os.path.join(dirpath, file)
                yield path, os.path.relpath(path, src).replace(os.sep, "/")


def includes(path):
    """(line number, "<" or '"', header as spelt) of every #include of a file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), m.group(2)


def write_public(root):
    """Lists as public every header that a file of another layer includes today."""
    src = os.path.join(root, "src")
    layers = read_table(os.path.join(root, "cmake", "layers.txt"))
    folders = {entry: name for name, entries, _ in layers for entry in entries}
    public = {name: set() for name, _, _ in layers}
    for path, rel in source_files(src):
        layer = layer_of(rel, folders)
        for _, kind, header in includes(path):
            if kind == '"' and os.path.isfile(os.path.join(src, header)):
                target = layer_of(header, folders)
                if target and target != layer:
                    public[target].add(header)
    with open(os.path.join(root, PUBLIC), "w", encoding="utf-8") as f:
        f.write(PUBLIC_HEAD)
        for name, _, _ in layers:
            f.write(f"\n[{name}]\n")
            f.writelines(h + "\n" for h in sorted(public[name]))
    count = sum(len(h) for h in public.values())
    print(f"layer check: wrote {PUBLIC} with {count} public header(s) in {len(layers)} layers")


def check(root):
    src = os.path.join(root, "src")
    layers = read_table(os.path.join(root, "cmake", "layers.txt"))
    rules = {
        "src": src,
        "folders": {entry: name for name, entries, _ in layers for entry in entries},
        "allowed": allowed_layers(layers),
        "order": [name for name, _, _ in layers],
        "public": read_public(root),
    }
    problems = []
    for path, rel in source_files(src):
        layer = layer_of(rel, rules["folders"])
        if layer is None:
            problems.append(f"src/{rel}: its folder is in no layer; add the folder to a layer in cmake/layers.txt")
            continue
        for number, kind, header in includes(path):
            problems.extend(check_include(f"src/{rel}:{number}", rel, layer, kind, header, rules))
    problems.extend(circle_problems(src, layers, rules["folders"]))
    return problems


def unit_reaches(src, folders, game_layers):
    """Unit (path under src/ without its extension) to the set of game units it includes a header of."""
    def in_game(rel):
        return layer_of(rel, folders) in game_layers

    reaches = {}
    for path, rel in source_files(src):
        if not in_game(rel):
            continue
        unit = os.path.splitext(rel)[0]
        for _, kind, header in includes(path):
            target = os.path.splitext(header)[0]
            if kind == '"' and target != unit and os.path.isfile(os.path.join(src, header)) and in_game(header):
                reaches.setdefault(unit, set()).add(target)
    return reaches


def circle_groups(reaches):
    """The groups of two or more units that all reach each other (strongly connected), each sorted."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    for start in sorted(reaches):
        if start in index:
            continue
        work = [(start, iter(sorted(reaches.get(start, ()))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, targets = work[-1]
            target = next(targets, None)
            if target is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[unit])
                if low[unit] == index[unit]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == unit:
                            break
                    if len(group) > 1:
                        groups.append(sorted(group))
            elif target not in index:
                index[target] = low[target] = len(index)
                stack.append(target)
                on_stack.add(target)
                work.append((target, iter(sorted(reaches.get(target, ())))))
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
    return sorted(groups)


def shortest_circle(group, reaches):
    """The shortest way round from the group's first unit back to it, staying inside the group."""
    start, members = group[0], set(group)
    came_from, todo = {start: None}, [start]
    for unit in todo:
        for target in sorted(reaches.get(unit, ())):
            if target == start:
                way = [unit]
                while came_from[way[-1]] is not None:
                    way.append(came_from[way[-1]])
                return list(reversed(way)) + [start]
            if target in members and target not in came_from:
                came_from[target] = unit
                todo.append(target)
    return group + [start]


def circle_problems(src, layers, folders):
    order = [name for name, _, _ in layers]
    game_layers = set(order[order.index(FIRST_GAME_LAYER):]) if FIRST_GAME_LAYER in order else set()
    reaches = unit_reaches(src, folders, game_layers)
    problems = []
    for group in circle_groups(reaches):
        way = " \u2192 ".join(shortest_circle(group, reaches))
        also = f" (the circle holds {len(group)} units: {', '.join(group)})" if len(group) > 2 else ""
        problems.append(f"include circle: {way}: break it with a forward declaration, a hook, or by moving the "
                        f"shared part into a lower unit{also}")
    return problems


def check_include(where, rel, layer, kind, header, rules):
    src, folders, allowed, order = rules["src"], rules["folders"], rules["allowed"], rules["order"]
    for pattern, owners, what in RESTRICTED:
        if pattern.match(header) and not any(rel.startswith(o + "/") for o in owners):
            return [f'{where}: includes <{header}>, but only {" and ".join("src/" + o + "/" for o in owners)} '
                    f'may use {what}; reach it through the engine\'s own interfaces instead']
    if kind == "<" or not os.path.exists(os.path.join(src, header)):
        return []  # a system or library header
    target = layer_of(header, folders)
    if target is None or target == layer:
        return []
    if target in allowed[layer]:
        public = rules["public"]
        if public is None or header in public.get(target, ()):
            return []
        return [f'{where}: includes "{header}": {internal_message(header, target, public)}.']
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
    args = sys.argv[1:]
    write = "--write-public" in args
    args = [a for a in args if a != "--write-public"]
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if write:
        write_public(root)
        return 0
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} include(s) or circle(s) break the layer table")
        return 1
    print("layer check: every include follows the layer table, and no game unit reaches itself round a circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
