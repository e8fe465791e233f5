#!/usr/bin/env python3
"""Seeded generator of the brick puzzle's 80 levels.

Each level is written as one solution: a list of (piece template, board cell of its root) in
drawing order, bottom first. The outline templates, the piece templates, the board and the
built-in hint table are all derived from that list, so they cannot disagree.

The completion test never looks at positions: it samples three pixels beside and above every
drawn cell (the first pixel of the left, right and upper neighbour) and compares the lists in
column order. With flat faces, black rims just inside each piece's border and one backdrop
colour, a sample reads backdrop, rim or face. This script models exactly that and rejects a
level when a one-piece shift or restacking would give a different picture with equal samples.

Run from the repository root:  python3 tools/brick_levels/generate.py
"""

import itertools
import os
import random

SEED = 20261229
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "Zarn", "Prefabs", "Birck")
HINT_CPP = os.path.join(ROOT, "src", "brick_block", "brick", "BrickHintTable.cpp")

# Rows per level (levels 1 to 80).
ROWS = [2, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 3, 4, 4, 3, 4, 3, 3, 3, 3, 3, 3, 3, 3, 5, 3, 3, 2, 3, 7,
        8, 5, 4, 3, 4, 10, 7, 6, 9, 10, 9, 9, 8, 8, 8, 8, 9, 9, 10, 6, 5, 9, 11, 9, 8, 7, 7, 7, 13,
        9, 6, 7, 12, 6, 4, 7, 7, 7, 10, 8, 11, 8, 13, 15, 10, 14, 18, 23, 12, 13]
assert len(ROWS) == 80 and sum(ROWS) == 534

BOARD = 23            # cells a side of the grid the levels are placed and numbered on
BOARD_SHOWN = 15      # cells a side of the board that is built: the middle of that grid
SHAPE_LIMIT = 13      # the finished shape fits 13 x 13 cells
REPEAT_LEVELS = 46    # levels that use one template more than once
SHARED_ROOT_LEVELS = 9  # levels where two or more roots lie on one cell

# Screen geometry of the board, in logical pixels (1 world unit = 1 pixel).
BOARD_PITCH = 35
BOARD_PIVOT_RISE = 6   # the board cell's pivot sits this far above its middle
OUTLINE_PITCH = 15
BOARD_RIM = 4
OUTLINE_RIM = 2

NAMES = (["group1"] + [f"group2.{i}" for i in range(1, 13)] +
         [f"group3.{i}" for i in list(range(1, 18)) + [19, 20]] +
         [f"group4.{i}" for i in range(1, 40)] + [f"group5.{i}" for i in range(1, 5)])
assert len(NAMES) == 75


# --- shapes ----------------------------------------------------------------------------------

def normalise(cells):
    mx = min(x for x, _ in cells)
    my = min(y for _, y in cells)
    return frozenset((x - mx, y - my) for x, y in cells)


def fixed_polyominoes(size):
    """Every polyomino of `size` cells in a fixed orientation that fits 4 x 4."""
    shapes = {frozenset([(0, 0)])}
    for _ in range(size - 1):
        grown = set()
        for shape in shapes:
            for x, y in shape:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    cell = (x + dx, y + dy)
                    if cell in shape:
                        continue
                    made = normalise(shape | {cell})
                    if max(x for x, _ in made) < 4 and max(y for _, y in made) < 4:
                        grown.add(made)
        shapes = grown
    return sorted(shapes, key=lambda s: sorted(s))


def root_of(shape):
    """The cell nearest the middle of the bounding box: the piece's pivot."""
    w = max(x for x, _ in shape)
    h = max(y for _, y in shape)
    return min(sorted(shape), key=lambda c: (abs(c[0] - w / 2) + abs(c[1] - h / 2), -c[1], c[0]))


def make_shapes(rng):
    by_size = {n: fixed_polyominoes(n) for n in range(3, 8)}
    square = frozenset({(0, 0), (1, 0), (0, 1), (1, 1)})
    used = {square}
    shapes = {"group1": square}

    def pick(sizes, count):
        pool = [s for n in sizes for s in by_size[n] if s not in used]
        rng.shuffle(pool)
        chosen = pool[:count]
        used.update(chosen)
        return chosen

    families = [("group2.", range(1, 13), (3, 4)),
                ("group3.", list(range(1, 18)) + [19, 20], (4, 5)),
                ("group4.", range(1, 40), (5, 6)),
                ("group5.", range(1, 5), (6, 7))]
    for prefix, numbers, sizes in families:
        numbers = list(numbers)
        for number, shape in zip(numbers, pick(sizes, len(numbers))):
            shapes[f"{prefix}{number}"] = shape
    # Cells relative to the root, which the hint puts on a board cell.
    placed = {}
    for name, shape in shapes.items():
        rx, ry = root_of(shape)
        placed[name] = sorted((x - rx, y - ry) for x, y in shape)
    return placed


# --- the sample model -----------------------------------------------------------------------

BACKDROP, FACE, RIM = "B", "F", "R"


def draw(shapes, pieces):
    """Top piece index per cell, and each piece's cell set."""
    top = {}
    sets = []
    for index, (name, (rx, ry)) in enumerate(pieces):
        cells = {(rx + dx, ry + dy) for dx, dy in shapes[name]}
        sets.append(cells)
        for cell in cells:
            top[cell] = index
    return top, sets


def samples(shapes, pieces):
    """Per covered cell, in the test's order (columns left to right, each top to bottom), the
    left, right and upper samples."""
    top, sets = draw(shapes, pieces)

    def read(cell, neighbour):
        owner = top.get(neighbour)
        if owner is None:
            return BACKDROP
        return FACE if cell in sets[owner] else RIM

    ordered = sorted(top, key=lambda c: (c[0], -c[1]))
    result = []
    for x, y in ordered:
        result.append(((x, y), read((x, y), (x - 1, y)) + read((x, y), (x + 1, y)) +
                       read((x, y), (x, y + 1))))
    return result


def picture(sampled):
    mx = min(c[0] for c, _ in sampled)
    my = min(c[1] for c, _ in sampled)
    return tuple(((x - mx, y - my), s) for (x, y), s in sampled)


def sequence(sampled):
    return tuple(s for _, s in sampled)


def fools_the_test(shapes, pieces):
    """True when one piece shifted or restacked draws a different picture with equal samples."""
    truth = samples(shapes, pieces)
    true_picture, true_sequence = picture(truth), sequence(truth)
    alternatives = []
    for k, (name, (rx, ry)) in enumerate(pieces):
        for dx, dy in itertools.product(range(-3, 4), repeat=2):
            if dx or dy:
                moved = list(pieces)
                moved[k] = (name, (rx + dx, ry + dy))
                alternatives.append(moved)
        for j in range(len(pieces)):
            if j != k:
                restacked = list(pieces)
                restacked.insert(j, restacked.pop(k))
                alternatives.append(restacked)
    for other in alternatives:
        sampled = samples(shapes, other)
        if len(sampled) == len(truth) and sequence(sampled) == true_sequence and \
                picture(sampled) != true_picture:
            return True
    return False


def readable(shapes, pieces):
    """Every piece keeps at least two cells, and at least half of them, in sight."""
    top, sets = draw(shapes, pieces)
    for index, cells in enumerate(sets):
        seen = sum(1 for c in cells if top[c] == index)
        if seen < 2 or 2 * seen < len(cells):
            return False
    xs = [x for x, _ in top]
    ys = [y for _, y in top]
    return max(xs) - min(xs) < SHAPE_LIMIT and max(ys) - min(ys) < SHAPE_LIMIT


def order_matters(shapes, pieces):
    truth = picture(samples(shapes, pieces))
    for k in range(len(pieces)):
        for j in range(len(pieces)):
            if j != k:
                other = list(pieces)
                other.insert(j, other.pop(k))
                if picture(samples(shapes, other)) != truth:
                    return True
    return False


# --- levels ---------------------------------------------------------------------------------

def template_pool(level):
    """Small pieces first; the whole set from level 20 on."""
    if level <= 7:
        return [n for n in NAMES if n.startswith(("group1", "group2."))]
    if level <= 20:
        return [n for n in NAMES if not n.startswith("group5.")]
    return list(NAMES)


def grow_level(rng, shapes, level, rows, repeat, shared_root, pinned, usage):
    """One level as [(template, root)] in relative cells, or None when this try failed."""
    pool = template_pool(level)
    pieces = []
    for k in range(rows):
        if k in pinned:
            name = pinned[k][0]
        else:
            taken = [n for n, _ in pieces]
            if repeat and k == rows - 1 and len(set(taken)) == len(taken):
                choices = taken                    # the level's repeat, if none came by chance
            elif repeat:
                choices = pool
            else:
                choices = [n for n in pool if n not in taken]
            weights = [1.0 / (1 + usage[n]) ** 2 for n in choices]
            name = rng.choices(choices, weights)[0]
        if not pieces:
            pieces.append((name, (0, 0)))
            continue
        want_same_root = None
        if k in pinned and pinned[k][1] is not None:
            want_same_root = pinned[k][1]
        roots = [r for _, r in pieces]
        if want_same_root is not None:
            candidates = [roots[want_same_root]]
        else:
            covered = set(draw(shapes, pieces)[0])
            candidates = sorted({(cx - dx, cy - dy) for cx, cy in covered
                                 for dx, dy in shapes[name]})
            rng.shuffle(candidates)
        placed = False
        for root in candidates:
            trial = pieces + [(name, root)]
            if readable(shapes, trial):
                pieces = trial
                placed = True
                break
        if not placed:
            return None
    names = [n for n, _ in pieces]
    roots = [r for _, r in pieces]
    if (len(set(names)) < len(names)) != repeat:
        return None
    if (len(set(roots)) < len(roots)) != shared_root:
        return None
    if fools_the_test(shapes, pieces):
        return None
    if rows > 1 and not order_matters(shapes, pieces):
        return None
    return pieces


def main():
    rng = random.Random(SEED)
    # The quoted rows stack pieces on one root cell; draw shapes until those stacks stay readable.
    while True:
        shapes = make_shapes(rng)
        trio = [("group2.11", (0, 0)), ("group3.14", (0, 0)), ("group3.11", (0, 0))]
        pair = [("group2.3", (0, 0)), ("group2.7", (0, 0))]
        if readable(shapes, trio) and readable(shapes, pair):
            break

    # Which levels repeat a template and which share a root cell.
    repeat_levels = {1}
    others = [lv for lv in range(2, 81) if lv not in (8, 66)]
    rng.shuffle(others)
    repeat_levels.update(others[:REPEAT_LEVELS - 1])
    shared_levels = {31, 66}
    candidates = [lv for lv in range(2, 81) if lv not in (1, 8, 31, 66) and ROWS[lv - 1] >= 3]
    rng.shuffle(candidates)
    shared_levels.update(candidates[:SHARED_ROOT_LEVELS - 2])

    # Quoted rows: (template, index of an earlier row whose root this one shares, or None).
    pins = {
        1: {0: ("group1", None), 1: ("group1", None)},
        8: {0: ("group4.29", None), 1: ("group4.18", None), 2: ("group2.5", None)},
        31: {2: ("group2.3", None), 3: ("group2.7", 2)},
        66: {0: ("group2.11", None), 1: ("group3.14", 0), 2: ("group3.11", 0)},
    }

    levels = {}
    usage = {n: 0 for n in NAMES}
    for level in range(1, 81):
        rows = ROWS[level - 1]
        for attempt in range(20000):
            if level == 1:
                pieces = [("group1", (0, 0)), ("group1", (1, -1))]
                assert readable(shapes, pieces) and not fools_the_test(shapes, pieces)
            else:
                pieces = grow_level(rng, shapes, level, rows, level in repeat_levels,
                                    level in shared_levels, pins.get(level, {}), usage)
            if pieces:
                break
        else:
            raise SystemExit(f"level {level}: no level found")
        levels[level] = pieces
        for name, _ in pieces:
            usage[name] += 1
    unused = [n for n in NAMES if usage[n] == 0]
    if unused:
        raise SystemExit(f"templates never used: {unused}")

    # Place each level on the board and name its root cells.
    labels = {}  # board position -> label number
    centre = BOARD // 2

    def shift_to_centre(pieces):
        top = draw(shapes, pieces)[0]
        xs = [x for x, _ in top]
        ys = [y for _, y in top]
        ox = centre - (min(xs) + max(xs)) // 2
        oy = centre - (min(ys) + max(ys)) // 2
        return [(n, (x + ox, y + oy)) for n, (x, y) in pieces]

    def shift_root(pieces, row, target):
        rx, ry = pieces[row][1]
        return [(n, (x - rx + target[0], y - ry + target[1])) for n, (x, y) in pieces]

    P149 = (centre, centre)
    P348 = (centre + 1, centre - 1)
    board_levels = {1: shift_root(levels[1], 0, P149)}
    assert board_levels[1][1][1] == P348
    labels[P149], labels[P348] = 149, 348
    board_levels[8] = shift_root(levels[8], 1, P149)
    p148, p479 = board_levels[8][0][1], board_levels[8][2][1]
    assert len({P149, P348, p148, p479}) == 4, "level 8 roots collide with level 1"
    labels[p148], labels[p479] = 148, 479
    for level in range(2, 81):
        if level not in board_levels:
            board_levels[level] = shift_to_centre(levels[level])
    # Rows 2 and 3 of level 31 on cell 466, the first three of level 66 on cell 32, and some root
    # of level 2 on 5 and of level 3 on 529, so that the cells used run from 5 to 529.
    for level, row, label in ((31, 2, 466), (66, 0, 32), (2, 0, 5), (3, 1, 529)):
        spot = board_levels[level][row][1]
        for nudge in [(0, 0), (1, 0), (0, 1), (-1, 0), (0, -1), (1, 1), (-1, -1)]:
            want = (spot[0] + nudge[0], spot[1] + nudge[1])
            if want not in labels:
                board_levels[level] = shift_root(board_levels[level], row, want)
                labels[want] = label
                break
    # Every other cell gets one of the remaining numbers; the corners, which no level uses,
    # take 1 to 4.
    corners = [(0, 0), (BOARD - 1, 0), (0, BOARD - 1), (BOARD - 1, BOARD - 1)]
    for number, corner in enumerate(corners, start=1):
        labels[corner] = number
    rest = [n for n in range(5, BOARD * BOARD + 1) if n not in labels.values()]
    rng.shuffle(rest)
    for y in range(BOARD):
        for x in range(BOARD):
            if (x, y) not in labels:
                labels[(x, y)] = rest.pop()
    assert sorted(labels.values()) == list(range(1, BOARD * BOARD + 1))

    hints = {}
    for level, pieces in board_levels.items():
        top = draw(shapes, pieces)[0]
        first = (BOARD - BOARD_SHOWN) // 2
        for x, y in top:
            assert first <= x < first + BOARD_SHOWN and first <= y < first + BOARD_SHOWN, \
                f"level {level} leaves the board"
        hints[level] = [(f"{name}(Clone)_{k + 1}", f"Image ({labels[root]})")
                        for k, (name, root) in enumerate(pieces)]
    used_cells = {int(cell[7:-1]) for rows in hints.values() for _, cell in rows}
    assert min(used_cells) == 5 and max(used_cells) == 529
    assert hints[1] == [("group1(Clone)_1", "Image (149)"), ("group1(Clone)_2", "Image (348)")]
    assert [c for _, c in hints[8]] == ["Image (148)", "Image (149)", "Image (479)"]
    assert hints[31][2][1] == hints[31][3][1] == "Image (466)"
    assert hints[66][0][1] == hints[66][1][1] == hints[66][2][1] == "Image (32)"
    repeats = sum(1 for p in board_levels.values() if len({n for n, _ in p}) < len(p))
    shared = sum(1 for p in board_levels.values() if len({r for _, r in p}) < len(p))
    assert repeats == REPEAT_LEVELS and shared == SHARED_ROOT_LEVELS, (repeats, shared)

    write_pieces(shapes)
    write_outlines(shapes, board_levels)
    write_board(labels)
    write_hints(hints)
    print(f"80 levels, {sum(len(p) for p in board_levels.values())} rows, "
          f"{repeats} with a repeated template, {shared} with shared root cells")


# --- writers --------------------------------------------------------------------------------

HEADER = "# Written by tools/brick_levels/generate.py; run it again rather than editing.\n"


def rims(shape_cells, pitch, rim, rise, indent):
    """Black strips just inside the piece's border, on the sides that face away from it.

    Strips along one straight run of border are one image: they follow the piece's cells, which
    never overlap one another, so they draw the same pixels as a strip per cell, with fewer
    objects for the interface to lay out each frame. `rise` is how far a cell's pivot sits above
    its middle."""
    def box(x, y):
        left, bottom = x * pitch - pitch / 2, y * pitch - rise - pitch / 2
        return left, bottom, left + pitch, bottom + pitch

    strips = []
    # Vertical sides run along y, horizontal ones along x.
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        exposed = {c for c in shape_cells if (c[0] + dx, c[1] + dy) not in shape_cells}
        vertical = dx != 0
        for x, y in sorted(exposed, key=lambda c: (c[0], c[1]) if vertical else (c[1], c[0])):
            before = (x, y - 1) if vertical else (x - 1, y)
            if before in exposed:
                continue
            end = (x, y)
            while ((end[0], end[1] + 1) if vertical else (end[0] + 1, end[1])) in exposed:
                end = (end[0], end[1] + 1) if vertical else (end[0] + 1, end[1])
            left, bottom, _, _ = box(x, y)
            _, _, right, top = box(*end)
            if dx == -1: right = left + rim
            if dx == 1: left = right - rim
            if dy == -1: top = bottom + rim
            if dy == 1: bottom = top - rim
            strips.append((left, bottom, right - left, top - bottom))
    return "".join(f"{indent}- name: rim\n"
                   f"{indent}  layer: UI\n"
                   f"{indent}  rect: {{size: [{w:g}, {h:g}], pivot: [0, 0], pos: [{l:g}, {b:g}]}}\n"
                   f"{indent}  components: [{{type: Image, color: \"#000000\", raycastTarget: false}}]\n"
                   for l, b, w, h in strips)


def cell_yaml(cell, pitch, tag, pivot_y, indent):
    x, y = cell
    return (f"{indent}- name: cell\n"
            f"{indent}  tag: {tag}\n"
            f"{indent}  layer: UI\n"
            f"{indent}  rect: {{size: [{pitch}, {pitch}], pivot: [0.5, {pivot_y}], "
            f"pos: [{x * pitch}, {y * pitch}]}}\n"
            f"{indent}  components: [{{type: Image, sprite: Zarn/Icons/BrickWorld1/blue}}]\n")


BOARD_PIVOT_Y = round((BOARD_PITCH / 2 + BOARD_PIVOT_RISE) / BOARD_PITCH, 6)


def write_pieces(shapes):
    folder = os.path.join(PREFABS, "Children")
    os.makedirs(folder, exist_ok=True)
    for name, cells in shapes.items():
        cell_set = set(cells)
        body = "".join(cell_yaml(c, BOARD_PITCH, "cube", BOARD_PIVOT_Y, "    ") for c in cells)
        body += rims(cell_set, BOARD_PITCH, BOARD_RIM, BOARD_PIVOT_RISE, "    ")
        text = (HEADER + f"# Piece {name}: {len(cells)} cells of {BOARD_PITCH} px; the root is the"
                f" pivot of one cell.\nobject:\n  name: {name}\n  tag: childrens\n  layer: UI\n"
                f"  rect: {{size: [0, 0]}}\n"
                f"  components:\n    - {{type: PieceDrag}}\n    - {{type: PieceGrabPad}}\n"
                f"  children:\n" + body +
                "    - name: grabPad\n      active: false\n      layer: UI\n"
                "      rect: {size: [460, 460]}\n"
                "      components: [{type: Image, color: \"#FFFFFF00\"}]\n")
        with open(os.path.join(folder, f"{name}.yaml"), "w") as f:
            f.write(text)


def write_outlines(shapes, board_levels):
    folder = os.path.join(PREFABS, "Panert")
    os.makedirs(folder, exist_ok=True)
    for level, pieces in board_levels.items():
        top = draw(shapes, pieces)[0]
        xs = [x for x, _ in top]
        ys = [y for _, y in top]
        cx = (min(xs) + max(xs)) // 2
        cy = (min(ys) + max(ys)) // 2
        text = (HEADER + f"# Level {level}: the target outline, pieces in drawing order.\n"
                f"object:\n  name: level{level}\n  layer: UI\n  rect: {{size: [0, 0]}}\n"
                f"  children:\n")
        for name, (rx, ry) in pieces:
            cell_set = set(shapes[name])
            text += (f"    - name: {name}\n      layer: UI\n"
                     f"      rect: {{size: [0, 0], pos: [{(rx - cx) * OUTLINE_PITCH}, "
                     f"{(ry - cy) * OUTLINE_PITCH}]}}\n      children:\n")
            text += "".join(cell_yaml(c, OUTLINE_PITCH, "targetGeZi", 0.5, "        ")
                            for c in shapes[name])
            text += rims(cell_set, OUTLINE_PITCH, OUTLINE_RIM, 0, "        ")
        with open(os.path.join(folder, f"level{level}.yaml"), "w") as f:
            f.write(text)


def write_board(labels):
    """The board: the middle BOARD_SHOWN x BOARD_SHOWN cells of the numbered grid, each named
    "Image (k)" after its number, in number order; its raw image repeats a dot tile."""
    first = (BOARD - BOARD_SHOWN) // 2
    shown = range(first, first + BOARD_SHOWN)
    by_label = sorted((number, pos) for pos, number in labels.items()
                      if pos[0] in shown and pos[1] in shown)
    side = BOARD_SHOWN * BOARD_PITCH
    origin = -BOARD * BOARD_PITCH / 2
    text = (HEADER + f"# The {BOARD_SHOWN} x {BOARD_SHOWN} board; a cell's pivot sits "
            f"{BOARD_PIVOT_RISE} px above its middle.\n# The cells draw nothing: the board's own "
            "image shows a dot at each cell's middle.\nobject:\n  name: grids\n  layer: UI\n"
            f"  rect: {{size: [{side}, {side}]}}\n"
            "  components:\n"
            "    - {type: RawImage, raycastTarget: false}\n"
            f"    - {{type: BoardDots, cells: {BOARD_SHOWN}, pitch: {BOARD_PITCH}, radius: 3, color: \"#C9DCF2\"}}\n"
            "  children:\n")
    for number, (x, y) in by_label:
        px = origin + x * BOARD_PITCH + BOARD_PITCH / 2
        py = origin + y * BOARD_PITCH + BOARD_PITCH / 2 + BOARD_PIVOT_RISE
        # A cell is only a place to snap to: a plain position, which the UI never lays out.
        text += (f"    - name: Image ({number})\n      tag: BG\n      layer: UI\n"
                 f"      position: [{px:g}, {py:g}, 0]\n")
    with open(os.path.join(PREFABS, "Board.yaml"), "w") as f:
        f.write(text)


def write_hints(hints):
    os.makedirs(os.path.dirname(HINT_CPP), exist_ok=True)
    lines = ["// Written by tools/brick_levels/generate.py from each level's solution; run it again",
             "// rather than editing. Rows list a level's pieces in drawing order, bottom first, with",
             "// the board cell on which each piece's root lies.",
             '#include "brick_block/brick/BrickHintTable.h"', "",
             "namespace pa::brick_block {", "",
             "// clang-format off",
             "const std::map<int, HintRows>& BrickHintTable() {",
             "    static const std::map<int, HintRows> table = {"]
    for level in range(1, 81):
        rows = ", ".join(f'{{"{p}", "{c}"}}' for p, c in hints[level])
        lines.append(f"        {{{level}, {{{rows}}}}},")
    lines += ["    };", "    return table;", "}", "// clang-format on", "", "}  // namespace pa::brick_block", ""]
    with open(HINT_CPP, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
