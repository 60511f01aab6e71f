#!/usr/bin/python3
"""Finishes the page folder after the browser build links it.

Adds the web app manifest, the icons (drawn by web-icons.py, redrawn only when it changes), the
fonts the page fetches only when their language is shown, and the service worker with this
build's name and file list; then writes a .gz and a .br beside every file a host should send
compressed (web-serve.py picks them by Accept-Encoding).

Usage: web-pack.py SOURCE_ROOT WWW_DIR LAZY_FONTS_DIR ICON_CACHE_DIR. Run with the system python3
(python3-brotli).
"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

import brotli

ICONS = ("icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png", "favicon-32.png")
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".ttf", ".otf")
THEME = "#000000"  # the page around the game


def manifest():
    return {
        "name": "Pelliwick",
        "short_name": "Pelliwick",
        "description": "A one-thumb snowball race across islands and bridges.",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": "#000000",
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }


def icons(root, www, cache):
    script = root / "scripts" / "web-icons.py"
    stale = any(not (cache / n).exists() or (cache / n).stat().st_mtime < script.stat().st_mtime for n in ICONS)
    if stale:
        subprocess.run([sys.executable, str(script), str(cache)], check=True)
    for name in ICONS:
        shutil.copyfile(cache / name, www / name)


def service_worker(root, www, files):
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + (www / name).read_bytes())
    build = digest.hexdigest()[:16]
    text = (root / "src" / "web" / "sw.js").read_text(encoding="utf-8")
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(["./"] + sorted(files)))
    (www / "sw.js").write_text(text, encoding="utf-8")
    return build


def compress(path):
    data = path.read_bytes()
    for suffix, pack in ((".gz", lambda d: gzip.compress(d, 9, mtime=0)),
                         (".br", lambda d: brotli.compress(d, quality=11))):
        out = path.with_name(path.name + suffix)
        if out.exists() and out.stat().st_mtime >= path.stat().st_mtime:
            continue  # unchanged since it was packed
        out.write_bytes(pack(data))


def main() -> int:
    root, www, lazy, cache = (pathlib.Path(a) for a in sys.argv[1:5])
    (www / "manifest.webmanifest").write_text(json.dumps(manifest(), indent=1) + "\n", encoding="utf-8")
    icons(root, www, cache)
    fonts = www / "fonts"
    if fonts.exists():
        shutil.rmtree(fonts)
    shutil.copytree(lazy, fonts)
    for stale in list(www.glob("*.gz")) + list(www.glob("*.br")):
        if not stale.with_suffix("").exists():
            stale.unlink()
    files = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest"] + list(ICONS)
    build = service_worker(root, www, files)
    for path in [www / f for f in files] + [www / "sw.js"] + sorted(fonts.iterdir()):
        if path.suffix in COMPRESSED or path.name == "sw.js":
            compress(path)
    print(f"build {build}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
