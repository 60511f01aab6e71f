#!/usr/bin/python3
"""Cuts the fonts the browser build ships down to what the game shows.

Noto Sans keeps whole Latin, Vietnamese, Cyrillic and punctuation ranges (players' names too);
each Noto Sans CJK face keeps the characters of the game's texts (lang.csv and the sources).
The CJK faces go to LAZY_DIR: the page fetches one only when a text needs it. In OUT_DIR (the
assets every player loads) each CJK face has a small stand-in holding the language names of the
language list only, so the settings panel shows them without fetching whole faces.
Run with the system python3 (python3-fonttools). Usage: web-fonts.py SOURCE_ROOT OUT_DIR LAZY_DIR.
Prints nothing on success.
"""
import pathlib
import re
import subprocess
import sys

NOTO = "/usr/share/fonts/truetype/noto"
CJK = "/usr/share/fonts/opentype/noto"
LATIN_RANGES = ("U+0020-007E,U+00A0-024F,U+0259,U+02BB-02BC,U+02C6-02DD,U+0300-036F,U+0400-052F,"
                "U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-215F,U+2190-21FF,U+2212,U+2215,U+25A0-25FF,"
                "U+2600-26FF,U+FEFF,U+FFFD")
# Face index of each flavour inside the CJK collections.
CJK_FACES = {"jp": 0, "kr": 1, "sc": 2}


def game_text(root: pathlib.Path) -> str:
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update((root / "data" / "lang.csv").read_text(encoding="utf-8"))
    for source in list((root / "src").rglob("*.cpp")) + list((root / "src").rglob("*.h")):
        chars.update(re.findall(r"[^\x00-\x7f]", source.read_text(encoding="utf-8", errors="ignore")))
    chars.update("０１２３４５６７８９、。「」・ー～！？（）：")
    return "".join(sorted(c for c in chars if c not in "\r\n\t"))


def language_names(root: pathlib.Path) -> dict:
    """Each CJK flavour's own name in the language list ({"jp": "日本語", ...})."""
    text = (root / "src" / "localisation" / "GameLanguage.cpp").read_text(encoding="utf-8")
    codes = {"JP": "jp", "KR": "kr", "ZH": "sc"}
    return {codes[code]: name for name, code in re.findall(r'\{"([^"]+)", "(JP|KR|ZH)"', text)}


def subset(font: str, out: pathlib.Path, number: int = 0, unicodes: str = "", text_file: str = "") -> None:
    cmd = [sys.executable, "-m", "fontTools.subset", font, f"--output-file={out}", f"--font-number={number}", "--no-hinting",
           "--layout-features=*", "--name-IDs=*", "--notdef-outline"]
    cmd.append(f"--unicodes={unicodes}" if unicodes else f"--text-file={text_file}")
    subprocess.run(cmd, check=True)


def main() -> int:
    root, out, lazy = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    lazy.mkdir(parents=True, exist_ok=True)
    text_file = out / "text.txt"
    text_file.write_text(game_text(root), encoding="utf-8")
    names = language_names(root)
    for style in ("Regular", "Bold"):
        subset(f"{NOTO}/NotoSans-{style}.ttf", out / f"NotoSans-{style}.ttf", unicodes=LATIN_RANGES)
        for flavour, number in CJK_FACES.items():
            face = f"{CJK}/NotoSansCJK-{style}.ttc"
            subset(face, lazy / f"NotoSansCJK{flavour}-{style}.otf", number, text_file=str(text_file))
            stand_in = out / f"NotoSansCJK{flavour}-{style}.names.otf"
            subprocess.run([sys.executable, "-m", "fontTools.subset", face, f"--output-file={stand_in}",
                            f"--font-number={number}", "--no-hinting", "--notdef-outline",
                            f"--text={names.get(flavour, '')}"], check=True)
    text_file.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
