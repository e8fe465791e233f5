#!/usr/bin/env python3
"""Checks that every include under src/ points along the layering of the code:

    app -> game families -> shell -> bridge, frame -> engine,   host -> bridge

No family includes another, except that brick_block stands on puzzle. The hole game's window
manager and notification layer (holeui/core) sit below the hole rules; the windows
(holeui/windows) stand above them.

Prints every include that points the wrong way and exits 1 when there is one.
"""

import pathlib
import re
import sys

BASE = {"engine"}
LOWER = BASE | {"frame", "bridge", "shell"}
ALLOWED = {
    "engine": BASE,
    "frame": BASE,
    "bridge": BASE,
    "host": BASE | {"bridge"},
    "shell": BASE | {"frame", "bridge"},
    "holeui/core": BASE | {"frame", "bridge"},
    "hole": LOWER | {"holeui/core"},
    "holeui/windows": LOWER | {"hole", "holeui/core"},
    "jumpball": LOWER,
    "puzzle": LOWER,
    "cannon": LOWER,
    "brick_block": LOWER | {"puzzle"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def unit_of(relative: pathlib.PurePosixPath) -> str:
    """The layer a path below src/ belongs to ("holeui/core" or the top folder)."""
    parts = relative.parts
    if parts[0] == "holeui":
        # The family's Register.h at the top belongs with the windows, which it registers.
        return "holeui/core" if len(parts) > 1 and parts[1] == "core" else "holeui/windows"
    return parts[0]


def check(src: pathlib.Path) -> list[str]:
    units = {p.name for p in src.iterdir() if p.is_dir()}
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".hpp", ".cpp", ".inl"):
            continue
        relative = pathlib.PurePosixPath(file.relative_to(src).as_posix())
        unit = unit_of(relative)
        if unit == "app" or unit not in ALLOWED:
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = pathlib.PurePosixPath(match.group(1))
            if (file.parent / target).exists() or target.parts[0] not in units:
                continue  # beside the file, or generated / from a library
            to = unit_of(target)
            if to != unit and to not in ALLOWED[unit]:
                faults.append(f"src/{relative}:{number}: {unit} includes {target} ({to})")
    return faults


def main() -> int:
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    faults = check(root / "src")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes point against the layering", file=sys.stderr)
        return 1
    print("every include points along the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())
