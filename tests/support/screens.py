"""What the game's screens look like, from the table that the headless screen
tests read too (screen_table.txt): the colours, and checks on a screenshot
of the window at the screen's top-left corner. Each check returns a list of
what is wrong, empty when the screenshot shows that screen; the cheap probes
go first, so a screenshot of another screen is turned down quickly while
polling. which_screen() tells the screens apart from a few pixels.

Only what the font cannot change is probed exactly: frame, arrows, boxes,
walls, dividers, obstacles, food and snake cells. Texts are checked loosely:
inside a text's cell only black and the text's colour, and the text's colour
present; just above, below and left of the cell, none of it.
"""

import os
import shlex
import time

WIDTH, HEIGHT = 1550, 800


def _read_table(path):
    rows = {}
    with open(path) as f:
        for line in f:
            if line.strip() and not line.lstrip().startswith("#"):
                kind, *fields = shlex.split(line)
                rows.setdefault(kind, []).append([int(v) if v.lstrip("-").isdigit() else v for v in fields])
    return rows


_TABLE = _read_table(os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen_table.txt"))

# The kit's colours as the screen shows them (red, green, blue), by name and by number.
COLOURS = {name: (r, g, b) for _, name, r, g, b in _TABLE["colour"]}
COLOUR_OF_NUMBER = {number: COLOURS[name] for number, name, *_ in _TABLE["colour"]}
BLACK, BLUE, GREEN, CYAN = COLOURS["BLACK"], COLOURS["BLUE"], COLOURS["GREEN"], COLOURS["CYAN"]
RED, LIGHTCYAN, YELLOW, WHITE = COLOURS["RED"], COLOURS["LIGHTCYAN"], COLOURS["YELLOW"], COLOURS["WHITE"]

# Text cells of font 9 by size: height, and average character width.
CELL_HEIGHT = {size: height for size, height, _ in _TABLE["cell"]}
CHAR_WIDTH = {size: width for size, _, width in _TABLE["cell"]}


# The screens before a round, as the table registers them, and the texts of
# each: (words, x, y, size, colour) in the table's order.
SCREENS = [name for name, _ in _TABLE["screen"]]
TEXTS = {name: [] for name in SCREENS}
for _where, _colour, _x, _y, _size, _words in _TABLE["text"]:
    if _where not in TEXTS:
        raise ValueError(f"screen_table.txt: a text row names {_where}, which no screen row registers")
    TEXTS[_where].append((_words, _x, _y, _size, COLOURS[_colour]))
MAIN_MENU_TEXTS, DIFFICULTY_TEXTS, RULES_TEXTS = TEXTS["main_menu"], TEXTS["difficulty_menu"], TEXTS["rules_screen"]


def texts(shot, screen):
    """What is wrong with the texts of `screen` (a name of the table) on the
    screenshot, loosely: see _texts()."""
    return _texts(shot, TEXTS[screen])

# The main menu's frame: innermost rectangle, thickness, colour.
(_, _FRAME_COLOUR, *_FRAME_INNER, FRAME_THICKNESS), = _TABLE["frame"]
FRAME = tuple(_FRAME_INNER)
# Back edge top (x, y) of the pointer beside each entry; it is 50 high and
# its tip lies 60 to the right at mid-height.
ARROWS = [(x, y) for _, _, _, x, y in sorted(_TABLE["arrow"], key=lambda row: row[1])]
# Highlight boxes, back / USOR / DIFICIL: innermost rectangle, thickness, colour.
BOXES = [((left, top, right, bottom), thickness, COLOURS[colour])
         for _, _, colour, left, top, right, bottom, thickness in sorted(_TABLE["box"], key=lambda row: row[1])]

# Round: walls and the two dividers of the status area, as bars.
_ROUND_BARS = [(what, tuple(box)) for _, what, _, *box in _TABLE["bar"]]
WALLS = [box for what, box in _ROUND_BARS if what == "wall"]
FIELD = next(box for what, box in _ROUND_BARS if what == "field")
STATUS_COMPARTMENTS = [box for what, box in _ROUND_BARS if what == "status"]
_STATUS_TEXT = next(box for what, box in _ROUND_BARS if what == "status_text")
STATUS_TEXT_ROWS = (_STATUS_TEXT[1], _STATUS_TEXT[3])
OBSTACLES = [tuple(box) for level, _, *box in _TABLE["obstacle"] if level == "Hard"]
# Start cells of the head and the first food, and the head's row, by level.
LEVELS = {
    level: {"head": (hx, hy), "food": (fx, fy),
            "obstacles": [tuple(box) for where, _, *box in _TABLE["obstacle"] if where == level]}
    for level, _, hx, hy, fx, fy in _TABLE["start"]
}
# The difficulty menu's entry of each level: the back entry is 0, then the
# levels in their order, as the start rows list them.
LEVEL_ENTRY = {level: 1 + i for i, level in enumerate(LEVELS)}


def which_screen(pixel):
    """Which screen a picture shows, from pixels that no text covers: "main
    menu" (its frame), "difficulty menu" (a box), "round" (the walls) or
    "other" (the rules screen, or nothing drawn yet). `pixel(x, y)` is the
    colour of window pixel (x, y): a Screenshot's pixel, or XServer.pixel
    for a poll that costs next to nothing."""
    # First: the left wall runs where the back entry's box would be.
    if all(pixel((l + r) // 2, (t + b) // 2) == CYAN for l, t, r, b in WALLS):
        return "round"
    left, top, right, bottom = FRAME
    side = FRAME_THICKNESS // 2
    middle = (top + bottom) // 2
    if pixel(left - side, middle) == LIGHTCYAN and pixel(right + side, middle) == LIGHTCYAN:
        return "main menu"
    for (left, top, right, bottom), thickness, colour in BOXES:
        if pixel(left - (thickness - 1) // 2, (top + bottom) // 2) == colour:
            return "difficulty menu"
    return "other"


def main_menu(shot, cursor):
    """The main menu with its pointer at `cursor` (0 START GAME, 1 REGULAMENT, 2 EXIT)."""
    left, top, right, bottom = FRAME
    n = FRAME_THICKNESS - 1
    title_x = MAIN_MENU_TEXTS[0][1]
    wrong = _probes(shot, _arrow_probes(cursor) + [
        (left - n, top - n, LIGHTCYAN, "frame's outer top-left corner"),
        (right + n, bottom + n, LIGHTCYAN, "frame's outer bottom-right corner"),
        (left, top, LIGHTCYAN, "frame's inner top-left corner"),
        (right, bottom, LIGHTCYAN, "frame's inner bottom-right corner"),
        (left + 1, top + 1, BLACK, "just inside the frame"),
        (right - 1, bottom - 1, BLACK, "just inside the frame"),
        (title_x + 5, top - n, BLACK, "the title's cell covers the frame's outer row"),
    ])
    if wrong:
        return wrong
    wrong += _only(shot, (0, 0, WIDTH, HEIGHT), {BLACK, LIGHTCYAN, YELLOW}, "main menu")
    # The frame, ten pixels thick; its top row lies partly under the title.
    for box, what in [((left - n, top - n + 1, right + n + 1, top + 1), "top"),
                      ((left - n, bottom, right + n + 1, bottom + n + 1), "bottom"),
                      ((left - n, top - n, left + 1, bottom + n + 1), "left"),
                      ((right, top - n + 1, right + n + 1, bottom + n + 1), "right")]:
        wrong += _only(shot, box, {LIGHTCYAN}, f"frame's {what} side")
    for box, what in [((left - n - 1, top - n, left - n, bottom + n + 2), "left"),
                      ((right + n + 1, top - n, right + n + 2, bottom + n + 2), "right"),
                      ((left - n - 1, bottom + n + 1, right + n + 2, bottom + n + 2), "below"),
                      ((left + 1, top + 1, right, top + 2), "inside top"),
                      ((left + 1, bottom - 1, right, bottom), "inside bottom")]:
        wrong += _only(shot, box, {BLACK}, f"{what} of the frame")
    return wrong + _texts(shot, MAIN_MENU_TEXTS)


def difficulty_menu(shot, cursor):
    """The difficulty menu with its box at `cursor` (0 back, 1 USOR, 2 DIFICIL)."""
    wrong = []
    for index, ((left, top, right, bottom), thickness, colour) in enumerate(BOXES):
        shown = colour if index == cursor else BLACK
        wrong += _probes(shot, [(left, top, shown, f"box {index} inner corner"),
                                (right + thickness - 1, bottom + thickness - 1, shown, f"box {index} outer corner")])
    if wrong:
        return wrong
    wrong += _only(shot, (0, 0, WIDTH, HEIGHT), {BLACK, YELLOW, GREEN, RED, CYAN}, "difficulty menu")
    for index, ((left, top, right, bottom), thickness, colour) in enumerate(BOXES):
        shown = colour if index == cursor else BLACK
        n = thickness - 1
        sides = [((left - n, top - n, right + n + 1, top + 1), "top"),
                 ((left - n, bottom, right + n + 1, bottom + n + 1), "bottom"),
                 ((left - n, top - n, left + 1, bottom + n + 1), "left"),
                 ((right, top - n, right + n + 1, bottom + n + 1), "right")]
        # A text may reach under the sides of its box; the box, when drawn, covers it.
        for box, what in sides if index == cursor else sides[:2]:
            wrong += _only(shot, box, {shown}, f"box {index} {what} side")
        around = [((left - n - 1, top - n - 1, right + n + 2, top - n), "above"),
                  ((left - n - 1, bottom + n + 1, right + n + 2, bottom + n + 2), "below"),
                  ((left - n - 1, top - n, left - n, bottom + n + 1), "left"),
                  ((right + n + 1, top - n, right + n + 2, bottom + n + 1), "right"),
                  ((left + 1, top + 1, right, top + 2), "inside top"),
                  ((left + 1, bottom - 1, right, bottom), "inside bottom")]
        for box, what in around if index == cursor else around[:2] + around[4:]:
            wrong += _only(shot, box, {BLACK}, f"{what} of box {index}")
    # The back box, when shown, stands just left of its text's cell.
    return wrong + _texts(shot, DIFFICULTY_TEXTS[:3]) + _texts(shot, DIFFICULTY_TEXTS[3:], left_side=cursor != 0)


def rules_screen(shot):
    frame_left = FRAME[0] - FRAME_THICKNESS // 2
    (usor_left, usor_top, _, _), _, _ = BOXES[1]
    wrong = _probes(shot, [(frame_left, (FRAME[1] + FRAME[3]) // 2, BLACK, "no main menu frame"),
                           (usor_left, usor_top, BLACK, "no USOR box")])
    wrong += _texts(shot, RULES_TEXTS[:1])
    if wrong:
        return wrong
    whole = shot.histogram(0, 0, WIDTH, HEIGHT)
    wrong += _only_counts(whole, {BLACK, YELLOW, WHITE, CYAN}, "rules screen")
    # "CYAN" is the only cyan on the screen, between its place and the ";".
    (_, cyan_x, row, size, _), (_, semicolon_x, _, _, _) = [t for t in RULES_TEXTS if t[0] in ("CYAN", ";")]
    if shot.histogram(cyan_x, row, semicolon_x, row + CELL_HEIGHT[size])[CYAN] != whole[CYAN]:
        wrong.append("cyan outside the word CYAN")
    return wrong + _texts(shot, RULES_TEXTS[1:])


def round_picture(shot, level, head_from=None):
    """A picture of a round on `level` ("Easy" or "Hard") in which no key has
    steered: the head on its start row, right of its start cell (and at or
    right of x `head_from`), the first food in place, nothing eaten."""
    start = LEVELS[level]
    (start_x, row), food = start["head"], start["food"]
    wrong = _probes(shot, [((l + r) // 2, (t + b) // 2, CYAN, "wall or divider") for l, t, r, b in WALLS]
                    + [(food[0] + 5, food[1] + 5, RED, "first food")])
    if wrong:
        return wrong
    for bar in WALLS:
        wrong += _only(shot, bar, {CYAN}, "wall or divider")
    for index, bar in enumerate(start["obstacles"], 1):
        wrong += _only(shot, bar, {CYAN}, f"obstacle {index}")
    field = shot.histogram(*FIELD)
    obstacle_area = sum((r - l) * (b - t) for l, t, r, b in start["obstacles"])
    wrong += _only_counts(field, {BLACK, RED} | ({CYAN} if obstacle_area else set()), "field")
    if field[CYAN] != obstacle_area:
        wrong.append(f"field: {field[CYAN]} cyan pixels, the obstacles cover {obstacle_area}")

    # Food and snake are whole red cells on the 10-pixel grid: two of them.
    red = [(cx, cy) for cy in range(FIELD[1], FIELD[3], 10) for cx in range(FIELD[0], FIELD[2], 10)
           if shot.pixel(cx + 5, cy + 5) == RED]
    heads = [cell for cell in red if cell != food]
    if food not in red or len(heads) != 1:
        return wrong + [f"red cells {red}: want the food at {food} and one snake cell"]
    head = heads[0]
    if field[RED] != 200:
        wrong.append(f"field: {field[RED]} red pixels, not two whole cells")
    for cell in red:
        wrong += _only(shot, (cell[0], cell[1], cell[0] + 10, cell[1] + 10), {RED}, f"cell {cell}")
    if head[1] != row or head[0] <= start_x or (head_from is not None and head[0] < head_from):
        wrong.append(f"snake cell at {head}: want row {row}, right of {start_x}"
                     + (f", from x {head_from}" if head_from is not None else ""))

    # "SCORE: 0" and the clock, in cyan on the rows of the status texts.
    for box in STATUS_COMPARTMENTS:
        left, top, right, bottom = box
        wrong += _only(shot, box, {BLACK, CYAN}, f"status compartment {box}")
        if not shot.histogram(left, STATUS_TEXT_ROWS[0], right, STATUS_TEXT_ROWS[1])[CYAN]:
            wrong.append(f"no status text in {box}")
        for rows in [(top, STATUS_TEXT_ROWS[0] - 1), (STATUS_TEXT_ROWS[1] + 1, bottom)]:
            wrong += _none(shot, (left, rows[0], right, rows[1]), CYAN, f"status text outside its rows in {box}")
    return wrong


def _arrow_probes(cursor):
    probes = []
    for index, (x, y) in enumerate(ARROWS):
        shown = YELLOW if index == cursor else BLACK
        probes += [(x + 20, y + 25, shown, f"inside arrow {index}"),
                   (x, y + 1, shown, f"back edge of arrow {index}"),
                   (x, y + 49, shown, f"back edge of arrow {index}"),
                   (x + 60, y + 25, shown, f"tip of arrow {index}"),
                   (x - 1, y + 25, BLACK, f"behind arrow {index}"),
                   (x + 61, y + 25, BLACK, f"beyond the tip of arrow {index}"),
                   (x + 30, y + 3, BLACK, f"above the slope of arrow {index}")]
    return probes


def _texts(shot, texts, left_side=True):
    wrong = []
    for words, x, y, size, colour in texts:
        height = CELL_HEIGHT[size]
        width = len(words) * CHAR_WIDTH[size] // 2  # less than any face makes of it
        inside = shot.histogram(x, y + 1, x + width, y + height - 1)
        if colour not in inside:
            wrong.append(f"{words!r}: no text colour in its cell")
        wrong += _only_counts(inside, {BLACK, colour}, f"{words!r}: inside its cell")
        wrong += _none(shot, (x, y - 5, x + width, y - 1), colour, f"{words!r}: above its cell")
        wrong += _none(shot, (x, y + height + 1, x + width, y + height + 5), colour, f"{words!r}: below its cell")
        # Left of the cell, unless an earlier text on the same row reaches there.
        if left_side and not any(ty == y and tx < x for _, tx, ty, _, _ in texts):
            wrong += _none(shot, (x - 5, y, x - 1, y + height), colour, f"{words!r}: left of its cell")
    return wrong


def _probes(shot, probes):
    return [f"({x}, {y}) {what}: {shot.pixel(x, y)}, want {colour}"
            for x, y, colour, what in probes if shot.pixel(x, y) != colour]


def _only(shot, box, colours, what):
    return _only_counts(shot.histogram(*box), colours, f"{what} {box}")


def _only_counts(counts, colours, what):
    stray = {colour: n for colour, n in counts.items() if colour not in colours}
    return [f"{what}: unexpected colours {stray}"] if stray else []


def _none(shot, box, colour, what):
    n = shot.histogram(*box)[colour]
    return [f"{what} {box}: {n} pixels of {colour}"] if n else []


def which_entry(pixel, screen):
    """The entry that the menu's pointer ("main menu") or box ("difficulty
    menu") marks, 0 to 2; None when none or more than one is drawn."""
    if screen == "main menu":
        marked = [pixel(x + 20, y + 25) == YELLOW for x, y in ARROWS]  # well inside each pointer
    else:
        marked = [pixel(left - (thickness - 1) // 2, (top + bottom) // 2) == colour
                  for (left, top, right, bottom), thickness, colour in BOXES]
    return marked.index(True) if marked.count(True) == 1 else None


def content_bands(shot, left, top, width, height):
    """The rectangle's rows that hold anything but its background (the
    colour just inside its top-left corner), joined into bands, top to
    bottom: (top, bottom, leftmost x, rightmost x). A message window's lines
    of text and its button, say."""
    background = shot.pixel(left + 1, top + 1)
    bands = []
    for y in range(top, top + height):
        xs = [x for x in range(left, left + width) if shot.pixel(x, y) != background]
        if not xs:
            continue
        if bands and bands[-1][1] == y - 1:
            t, _, l, r = bands[-1]
            bands[-1] = (t, y, min(l, xs[0]), max(r, xs[-1]))
        else:
            bands.append((y, y, xs[0], xs[-1]))
    return bands


def wait_for_screen(x, screen, timeout=30.0, poll=0.002):
    """Polls the window, at the screen's top-left corner of X server `x`,
    until which_screen() names `screen`; returns the monotonic time at which
    it was first seen."""
    deadline = time.monotonic() + timeout
    while True:
        shown = which_screen(x.pixel)
        if shown == screen:
            return time.monotonic()
        if time.monotonic() > deadline:
            raise TimeoutError(f"the window shows the {shown}, not the {screen}, after {timeout} s")
        time.sleep(poll)


# The pause's notice, which the kit draws over the picture's lower middle,
# under the round's field: "PAUZA" in yellow in a double light-cyan frame.
# Where its title stands nothing else is yellow, and below the main menu's
# frame nothing else draws long light-cyan rows.
_NOTICE_TITLE = (550, 625, 1000, 700)
_NOTICE_FRAME_BOTTOM = (300, 700, 1250, 780)


def pause_notice(shot):
    """What is wrong with the pause's notice over the picture; see also no_pause_notice()."""
    wrong = []
    yellow = shot.histogram(*_NOTICE_TITLE)[YELLOW]
    if yellow < 200:
        wrong.append(f"notice: {yellow} yellow pixels of its title in {_NOTICE_TITLE}")
    left, top, right, bottom = _NOTICE_FRAME_BOTTOM
    rows = sum(1 for y in range(top, bottom) if shot.histogram(left, y, right, y + 1)[LIGHTCYAN] >= 400)
    if rows != 2:
        wrong.append(f"notice: {rows} rows of its frame's bottom in {_NOTICE_FRAME_BOTTOM}, want 2")
    return wrong


def no_pause_notice(shot):
    """The picture as the game drew it: none of the notice's title and frame there."""
    wrong = pause_notice(shot)
    return [] if len(wrong) == 2 else ["the pause's notice is shown"]


class InWindow:
    """A screenshot seen from a window's top-left corner, for the checks
    above on a window that a window manager has framed."""

    def __init__(self, shot, left, top):
        self.shot, self.left, self.top = shot, left, top

    def pixel(self, x, y):
        return self.shot.pixel(x + self.left, y + self.top)

    def histogram(self, left, top, right, bottom):
        return self.shot.histogram(left + self.left, top + self.top, right + self.left, bottom + self.top)
