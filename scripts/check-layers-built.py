#!/usr/bin/env python3
"""Holds the built code to the layer table in cmake/layers.txt, from what the compiler and the
linker saw rather than from how an include is spelled.

- Every header a layer's source really included (the compiler's dependency file of each object,
  whatever the include looked like: a relative path, angle brackets, a macro) must belong to the
  object's own layer or to a layer it uses; SDL, OpenGL and the browser's headers only to the
  front-end, Bullet only to the physics system.
- A header of another layer is one of that layer's public headers (cmake/public-headers.txt), unless
  a file of that layer included it on the way (an internal header that a public one pulls in).
- Every symbol a layer's library leaves undefined must not be defined only in a layer it may not
  use: a function declared by hand and defined in a higher layer is a call upward all the same.

Prints one line per broken rule and exits 1 when there is any.
Usage: check-layers-built.py BUILD_DIR [ROOT]"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
layers_text = __import__("check-layers")  # the table and its rules, shared with the source check

THIRD_PARTY = [
    (re.compile(r"/SDL2?/"), ("frontend",), "SDL"),
    (re.compile(r"/(epoxy|GL|GLES\d?)/"), ("frontend",), "OpenGL"),
    (re.compile(r"/emscripten[/.]"), ("frontend",), "the browser (emscripten)"),
    (re.compile(r"/bullet/"), ("systems:engine/physics",), "Bullet"),
]
TABLE_NOTE = "The table is cmake/layers.txt, explained in ARCHITECTURE.md."


class Table:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.src = os.path.join(self.root, "src")
        layers = layers_text.read_table(os.path.join(self.root, "cmake", "layers.txt"))
        self.allowed = layers_text.allowed_layers(layers)
        self.folders = {entry: name for name, entries, _ in layers for entry in entries}
        self.order = [name for name, _, _ in layers]
        self.public = layers_text.read_public(self.root)

    def layer(self, rel):
        return layers_text.layer_of(rel, self.folders)

    def built_here(self, source, target):
        """Whether the library pw_TARGET builds this source today."""
        if target not in self.allowed:
            return True  # not a layer library (the tests, the program): held to nothing here
        return self.layer(source) == target and os.path.exists(os.path.join(self.src, source))

    def why(self, layer, target):
        may = ", ".join(sorted(self.allowed[layer], key=self.order.index))
        if self.order.index(target) > self.order.index(layer):
            return (f"layer '{layer}' sits below layer '{target}' and a lower layer never reaches a higher one "
                    f"(it may use: {may}); pass what it needs in from above (a hook or a pw::Event the higher "
                    f"layer sets), or move the code down")
        return f"layer '{layer}' does not use layer '{target}' (it may use: {may}); go through a layer it uses"


def dependency_files(build, table=None):
    """(source relative to src/, its dependency file) for every object of the layer libraries.
    With the table, an object left in a layer's folder by an older table (its source gone, or now
    another layer's) is skipped: the library no longer holds it."""
    base = os.path.join(build, "CMakeFiles")
    for target in sorted(os.listdir(base)) if os.path.isdir(base) else []:
        if not (target.startswith("pw_") and target.endswith(".dir")):
            continue
        for dirpath, _, files in os.walk(os.path.join(base, target)):
            for file in files:
                if file.endswith(".o.d"):
                    path = os.path.join(dirpath, file)
                    rel = os.path.relpath(path, os.path.join(base, target)).replace(os.sep, "/")
                    if not rel.startswith("src/"):
                        continue
                    source = rel[len("src/"):-len(".o.d")]
                    if table and not table.built_here(source, target[len("pw_"):-len(".dir")]):
                        continue
                    yield source, path


def read_dependencies(path, build):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read().replace("\\\n", " ")
    _, _, deps = text.partition(": ")
    for dep in re.split(r"(?<!\\)\s+", deps.split("\n", 1)[0].strip()):
        dep = dep.replace("\\ ", " ")
        if dep:
            yield os.path.normpath(os.path.join(build, dep))


def check_includes(table, build):
    problems = []
    for source, dep_file in dependency_files(build, table):
        layer = table.layer(source)
        if layer is None:
            continue
        deps = [(dep, os.path.realpath(dep)) for dep in read_dependencies(dep_file, build)]
        unit = {real for _, real in deps}
        for dep, real in deps:
            problems.extend(check_header(table, source, layer, dep, real, unit))
    return sorted(set(problems))


def pulled_in_by_own_layer(table, rel, target, unit):
    """Whether another file of the header's own layer among the unit's files includes it by name."""
    name = os.path.basename(rel)
    for other in unit:
        if not other.startswith(table.src + os.sep) or other.endswith(os.sep + rel):
            continue
        if table.layer(os.path.relpath(other, table.src).replace(os.sep, "/")) != target:
            continue
        if any(os.path.basename(h) == name for _, _, h in layers_text.includes(other)):
            return True
    return False


def check_header(table, source, layer, dep, real, unit=()):
    for pattern, owners, what in THIRD_PARTY:
        if pattern.search(dep):
            if any(ok(table, o, layer, source) for o in owners):
                return []
            return [f"src/{source}: includes {dep}, but only the front-end may use {what}"
                    if what != "Bullet" else
                    f"src/{source}: includes {dep}, but only src/engine/physics/ may use Bullet; "
                    f"reach it through the engine's own interfaces instead"]
    if not real.startswith(table.src + os.sep):
        return []  # the system's or a library's header
    rel = os.path.relpath(real, table.src).replace(os.sep, "/")
    target = table.layer(rel)
    if target is None or target == layer:
        return []
    if target in table.allowed[layer]:
        if table.public is None or rel in table.public.get(target, ()):
            return []
        if pulled_in_by_own_layer(table, rel, target, unit):
            return []
        return [f"src/{source}: includes src/{rel}: {layers_text.internal_message(rel, target, table.public)}."]
    return [f"src/{source}: includes src/{rel} (layer '{target}'), but {table.why(layer, target)}. {TABLE_NOTE}"]


def ok(table, owner, layer, source):
    name, _, folder = owner.partition(":")
    return layer == name and (not folder or source.startswith(folder + "/"))


def symbols(library):
    """(defined, undefined) symbol names of a static library, by object."""
    out = subprocess.run(["nm", "-A", "-C", library], capture_output=True, text=True, check=False).stdout
    defined, undefined = {}, {}
    for line in out.splitlines():
        # libpw_x.a:Object.cpp.o:0000000000000000 T name(args)   or   libpw_x.a:Object.cpp.o:                 U name
        m = re.match(r"^[^:]+:([^:]+):\s*(?:[0-9a-fA-F]+\s+)?([A-Za-z])\s+(.+)$", line)
        if not m:
            continue
        obj, kind, name = m.groups()
        if kind == "U":
            undefined.setdefault(name, set()).add(obj)
        elif kind not in "Nn":
            defined.setdefault(name, set()).add(obj)
    return defined, undefined


def source_names(table, build):
    """Archive member name ("AdsManager.cpp.o") to the sources of each layer it may stand for."""
    names = {}
    for source, _ in dependency_files(build, table):
        names.setdefault((table.layer(source), os.path.basename(source) + ".o"), []).append("src/" + source)
    return names


def check_symbols(table, build):
    names = source_names(table, build)
    libraries = {}
    for layer in table.order:
        path = os.path.join(build, f"libpw_{layer}.a")
        if os.path.exists(path):
            libraries[layer] = symbols(path)
    where = {}
    for layer, (defined, _) in libraries.items():
        for name in defined:
            where.setdefault(name, set()).add(layer)
    problems = []
    for layer, (defined, undefined) in libraries.items():
        for name, objects in sorted(undefined.items()):
            owners = where.get(name, set())
            if not owners or owners & table.allowed[layer]:
                continue  # the system's, a library's, or a layer it may use
            target = min(owners, key=table.order.index)
            for obj in sorted(objects):
                source = " or ".join(names.get((layer, obj), [obj.removesuffix(".o")]))
                problems.append(f"{source} (layer '{layer}'): uses {name}, defined in layer "
                                f"'{target}', but {table.why(layer, target)}. {TABLE_NOTE}")
    return problems


def main():
    if len(sys.argv) < 2:
        print(__doc__.split("\n\n")[-1].strip(), file=sys.stderr)
        return 2
    build = os.path.realpath(sys.argv[1])
    root = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    table = Table(root)
    problems = check_includes(table, build) + check_symbols(table, build)
    for p in problems:
        print(p)
    if problems:
        print(f"built layer check: {len(problems)} reach(es) across the layer table")
        return 1
    print("built layer check: every included header and every linked symbol follows the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
