"""What the game's screens look like, as checks on a screenshot of the window
at the screen's top-left corner. Each check returns a list of what is wrong,
empty when the screenshot shows that screen; the cheap probes go first, so a
screenshot of another screen is turned down quickly while polling.

Only what the font cannot change is probed exactly: frame, arrows, boxes,
walls, dividers, obstacles, food and snake cells. Texts are checked loosely:
inside a text's cell only black and the text's colour, and the text's colour
present; just above, below and left of the cell, none of it.
"""

# The kit's colours as the screen shows them (red, green, blue).
BLACK = (0, 0, 0)
BLUE = (0, 0, 128)
GREEN = (0, 128, 0)
CYAN = (0, 128, 128)
RED = (128, 0, 0)
LIGHTCYAN = (128, 255, 255)
YELLOW = (255, 255, 0)
WHITE = (255, 255, 255)

WIDTH, HEIGHT = 1550, 800

# Text cells of font 9 by size: height, and average character width.
CELL_HEIGHT = {3: 24, 4: 32, 5: 42, 6: 53}
CHAR_WIDTH = {3: 14, 4: 19, 5: 25, 6: 31}

MAIN_MENU_TEXTS = [
    ("Snake Menu Game !", 540, 100, 5, YELLOW),
    ("START GAME", 640, 275, 4, YELLOW),
    ("REGULAMENT", 630, 375, 4, YELLOW),
    ("EXIT", 725, 475, 4, YELLOW),
]
# Back edge top (x, y) of the pointer beside each entry; it is 50 high and
# its tip lies 60 to the right at mid-height.
ARROWS = [(540, 265), (535, 365), (600, 465)]

DIFFICULTY_TEXTS = [
    ("Alege dificultatea", 540, 100, 5, YELLOW),
    ("USOR", 660, 250, 6, GREEN),
    ("DIFICIL", 640, 400, 6, RED),
    (" <~ INAPOI ", 50, 50, 3, CYAN),
]
# Highlight boxes, back / USOR / DIFICIL: innermost rectangle, thickness, colour.
BOXES = [((50, 40, 220, 80), 3, CYAN), ((650, 240, 880, 310), 5, GREEN), ((630, 390, 910, 460), 5, RED)]

RULES_TEXTS = [
    ("REGULILE JOCULUI IMPLEMENTATE DE MINE", 140, 100, 5, YELLOW),
    (" Pentru a parasii aceasta interfata apasati tasta ENTER ", 140, 150, 3, WHITE),
    (" Prima regula :", 140, 200, 3, WHITE),
    (" Jucatorul controleaza sarpele apasand pe cele 4 butoane functionale: Sus, Jos, Stanga, Dreapta ;",
     140, 250, 3, WHITE),
    (" A doua regula :", 140, 300, 3, WHITE),
    (" Jocul se termina atunci cand sarpele loveste peretele de culoare ", 140, 350, 3, WHITE),
    ("CYAN", 1000, 350, 3, CYAN),
    (";", 1100, 350, 3, WHITE),
    ("Explicarea jocului:", 600, 400, 3, WHITE),
    ("Jocul contine doua dificultati iar ambele se caracterizeaza ca avand TIMP si SCORE . Dupa ce a doua",
     140, 450, 3, WHITE),
    (" regula se incalca jocul se va oprii si pe ecran se va afisa scorul si timpul minim obtinut",
     140, 500, 3, WHITE),
]

# Round: walls and the two dividers of the status area, as bars.
WALLS = [(0, 0, 50, 800), (50, 0, 1550, 50), (1500, 50, 1550, 800), (50, 750, 1550, 800),
         (50, 550, 1500, 575), (725, 575, 750, 750)]
FIELD = (50, 50, 1500, 550)
STATUS_COMPARTMENTS = [(50, 575, 725, 750), (750, 575, 1500, 750)]
STATUS_TEXT_ROWS = (650, 682)
OBSTACLES = [(1150, 50, 1310, 410), (900, 370, 1150, 410), (700, 250, 800, 550),
             (200, 300, 310, 410), (650, 50, 690, 510), (150, 150, 400, 300)]
# Start cells of the head and the first food, and the head's row, by level.
LEVELS = {
    "Easy": {"head": (800, 400), "food": (200, 200), "obstacles": []},
    "Hard": {"head": (200, 100), "food": (900, 200), "obstacles": OBSTACLES},
}


def main_menu(shot, cursor):
    """The main menu with its pointer at `cursor` (0 START GAME, 1 REGULAMENT, 2 EXIT)."""
    wrong = _probes(shot, _arrow_probes(cursor) + [
        (491, 141, LIGHTCYAN, "frame's outer top-left corner"),
        (1059, 659, LIGHTCYAN, "frame's outer bottom-right corner"),
        (500, 150, LIGHTCYAN, "frame's inner top-left corner"),
        (1050, 650, LIGHTCYAN, "frame's inner bottom-right corner"),
        (501, 151, BLACK, "just inside the frame"),
        (1049, 649, BLACK, "just inside the frame"),
        (545, 141, BLACK, "the title's cell covers the frame's outer row"),
    ])
    if wrong:
        return wrong
    wrong += _only(shot, (0, 0, WIDTH, HEIGHT), {BLACK, LIGHTCYAN, YELLOW}, "main menu")
    # The frame, ten pixels thick; its top row 141 lies partly under the title.
    for box, what in [((491, 142, 1060, 151), "top"), ((491, 650, 1060, 660), "bottom"),
                      ((491, 141, 501, 660), "left"), ((1050, 142, 1060, 660), "right")]:
        wrong += _only(shot, box, {LIGHTCYAN}, f"frame's {what} side")
    for box, what in [((490, 141, 491, 661), "left"), ((1060, 141, 1061, 661), "right"),
                      ((490, 660, 1061, 661), "below"), ((501, 151, 1050, 152), "inside top"),
                      ((501, 649, 1050, 650), "inside bottom")]:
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
    wrong = _probes(shot, [(491, 400, BLACK, "no main menu frame"), (650, 240, BLACK, "no USOR box")])
    wrong += _texts(shot, RULES_TEXTS[:1])
    if wrong:
        return wrong
    whole = shot.histogram(0, 0, WIDTH, HEIGHT)
    wrong += _only_counts(whole, {BLACK, YELLOW, WHITE, CYAN}, "rules screen")
    # "CYAN" is the only cyan on the screen, between its place and the ";".
    if shot.histogram(1000, 350, 1100, 350 + CELL_HEIGHT[3])[CYAN] != whole[CYAN]:
        wrong.append("cyan outside the word CYAN")
    return wrong + _texts(shot, RULES_TEXTS[1:])


def round_picture(shot, level, head_from=None):
    """A picture of a round on `level` ("Easy" or "Hard") in which no key has
    steered: the head on its start row, right of its start cell (and at or
    right of x `head_from`), the first food in place, nothing eaten."""
    start = LEVELS[level]
    (start_x, row), food = start["head"], start["food"]
    wrong = _probes(shot, [(25, 400, CYAN, "left wall"), (1525, 400, CYAN, "right wall"),
                           (775, 560, CYAN, "field divider"), (737, 700, CYAN, "status divider"),
                           (food[0] + 5, food[1] + 5, RED, "first food")])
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
