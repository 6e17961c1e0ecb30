#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays trials on the web page in a browser engine (headless Chromium, headless Firefox or WebKitGTK in
Xvfb), served from 127.0.0.1, and checks the screen.

Checks the page's title and icon and the window's size; a set-up draws the white field, the red marker and
the ring; steering draws nothing; results land where the clicks took the object and stay as a trail; each
arrow, pressed a number of times of its own, moves the object its own way; Tab, Shift+Tab and Space work the
buttons, and Space, Enter and the keypad's Enter held down press once; each set-up starts where MT19937
seeded with the page's millisecond clock (Date.now()) at the click puts it, so two set-ups at different
counts start at different places, and so do two loads of the page set up at the same time after loading;
every caption fits its button; clicks made while the program is still loading take effect once it has
started, in order and once each. After every set-up and result the test waits for, the whole field must be,
pixel for pixel, the picture made from tests/figures.h's figures. Then, in Chromium, it reads the
accessibility tree: the six buttons with their names and descriptions, and the field as a picture with its
name and description; the page's first Tab stop is the set-up button.

Usage: web_trial.py [--engine chromium|firefox|webkit] [--screenshot FILE.png] [--timeout S] PAGE_FOLDER
"""

import argparse
import functools
import http.server
import math
import threading

from trial import (BLACK, BUTTONS, FIELD, RED, WHITE, Trial, check_result_before_set_up, disc_mismatches,
                   expected_field, fail, field_difference, play_trial, poll, whole_marker)
from web_engines import ENGINES, SHIFT, SPACE, TAB, start

TITLE = "Дарновик"
CLIENT = (540, 437)
# What a screen reader meets: each button's name and description, as on the desktop.
ACCESSIBLE_BUTTONS = [
    ("Управляемый объект и мишень", "Очистить поле, поставить объект в случайное место и нарисовать мишень"),
    ("Вверх", "Сдвинуть объект на один пиксель вверх"),
    ("Вниз", "Сдвинуть объект на один пиксель вниз"),
    ("Влево", "Сдвинуть объект на один пиксель влево"),
    ("Вправо", "Сдвинуть объект на один пиксель вправо"),
    ("Результат", "Нарисовать чёрный кружок там, где сейчас объект"),
]
# The field before anything is drawn on it: its description is what it shows.
ACCESSIBLE_FIELD = ("Поле", "Поле пусто.")
RING_CENTRE, RING_RADIUS, DISC_RADIUS = (100, 100), 20, 3
# What a screen reader is told: the live region's text, the field's description, and how often the live
# region has changed since the test began to count.
SPOKEN = ("const spoken = document.querySelector('[role=status]'), canvas = document.querySelector('canvas');"
          "if (!window.spokenChanges) { window.spokenChanges = [0];"
          " new MutationObserver(() => ++spokenChanges[0]).observe(spoken, {childList: true, characterData: true,"
          " subtree: true}); }"
          "return [spoken.textContent, document.getElementById(canvas.getAttribute('aria-describedby')).textContent,"
          " spokenChanges[0]];")
# The window: the element the field is placed in.
WINDOW = "document.querySelector('canvas')?.offsetParent"
# The program has started: its runtime has taken the compiled .wasm.
STARTED = "performance.getEntriesByName('darnovik-started').length > 0"
# The clicks the page has taken since it loaded, counted from the first call on.
COUNT_CLICKS = ("if (window.clicksSeen === undefined) { window.clicksSeen = 0; "
                "document.addEventListener('click', () => ++window.clicksSeen, true); } return clicksSeen;")
# Once the page has drawn the frame after the one in the making.
NEXT_FRAME = "return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));"


def mt19937(seed, count):
    """The first count outputs of MT19937 seeded with seed, as std::mt19937 gives them."""
    # Output i takes words i, i + 1 and i + 397 of the seeded state: a few outputs need no more of it.
    state = [seed & 0xFFFFFFFF]
    for i in range(1, 624 if count > 227 else count + 397):
        state.append((1812433253 * (state[-1] ^ (state[-1] >> 30)) + i) & 0xFFFFFFFF)
    outputs = []
    for i in range(count):
        y = (state[i] & 0x80000000) | (state[i + 1] & 0x7FFFFFFF)
        state.append(state[i + 397] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0))
        y = state[-1]
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        outputs.append(y ^ (y >> 18))
    return outputs


def start_from(count):
    """Where a set-up at this millisecond count puts the object."""
    return tuple((u * 200) >> 32 for u in mt19937(count & 0xFFFFFFFF, 2))


def serve(folder, wasm_type="application/wasm", wasm_gate=None):
    """An HTTP server for folder on 127.0.0.1, on a free port, in a thread of its own, serving .wasm as
    wasm_type; with wasm_gate, an event, the .wasm only once it is set."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": wasm_type})

        def do_GET(self):
            if wasm_gate and self.path.split("?")[0].endswith(".wasm"):
                wasm_gate.wait(60)
            super().do_GET()

        def log_message(self, *_):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class WholeField(Trial):
    """Trial steps that check the whole field once a set-up or a result they wait for shows, against the
    picture made from figures.h's figures: a set-up's at the start that MT19937 gives for one of the counts
    the page's clock showed around the press (and that the marker shows, where it shows whole), with the
    results' discs since. The page's own press is click(button, times)."""

    counts = None  # the page's clock just before and just after the last press of the set-up button
    start, discs = None, []

    def press(self, button, times=1):
        """Presses a button, and returns once the page has taken the clicks and drawn a frame after them: a
        screenshot taken sooner may show the field as it was, which a set-up before may make look new."""
        seen = self.script(COUNT_CLICKS)
        earlier = self.now()
        self.click(button, times)
        poll(lambda: self.script("return clicksSeen") >= seen + times, "the page to take %d clicks" % times,
             self.timeout)
        if button == "setup":
            self.counts = (earlier, self.now())
        self.script(NEXT_FRAME)

    def now(self):
        """The page's millisecond clock, which seeds a set-up."""
        return self.script("return Date.now();")

    def check_setup(self, shown, marker=None):
        """The field just set up must be a set-up's at a count the clock showed around the press; returns its
        start."""
        counts = range(math.floor(self.counts[0]), math.ceil(self.counts[1]) + 1)
        starts = list(dict.fromkeys(start_from(count) for count in counts))
        if marker is not None and marker not in starts:
            fail("the start marker at %s follows from no count in %d … %d ms" % (marker, counts[0], counts[-1]))
        for start in starts if marker is None else [marker]:
            if shown == expected_field(start):
                self.start, self.discs = start, []
                return start
        nearest = marker or starts[0]
        fail("the field set up at a count in %d … %d ms is no set-up's at those counts: to one at %s, %s"
             % (counts[0], counts[-1], nearest, field_difference(shown, expected_field(nearest))))

    def set_up_clear_start(self):
        start, shown = Trial.set_up_clear_start(self)
        self.check_setup(shown, start)
        return start, shown

    def wait_for_disc(self, end):
        shown = Trial.wait_for_disc(self, end)
        self.discs = self.discs + [end]
        difference = field_difference(shown, expected_field(self.start, self.discs))
        if difference:
            fail("the field after the results at %s from the start %s: %s" % (self.discs, self.start, difference))
        return shown


class Page(WholeField):
    """The page in a browser engine's window, with the interface of the X session's trial helpers: press,
    field and a timeout. Without started, it waits only for the window, drawn before the program starts."""

    def __init__(self, browser, url, timeout, started=True):
        self.browser, self.timeout = browser, timeout
        browser.get(url)
        poll(lambda: self.script("return %s && !!%s" % (STARTED if started else "true", WINDOW)), "the window",
             timeout)
        box = self.script("const r = %s.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"
                          % WINDOW)
        self.left, self.top = round(box[0]), round(box[1])
        self.size = (box[2], box[3])
        # The window is drawn once the buttons are: the set-up button's frame is darker than its face.
        poll(lambda: len(set(sum(self.grab(*BUTTONS["setup"]), []))) > 2, "the first frame", timeout)

    def script(self, code):
        return self.browser.script(code)

    def since_load(self):
        """Milliseconds since this load of the page began."""
        return self.script("return performance.now();")

    def grab(self, x, y, width, height):
        """The pixels of a rectangle in the window's client coordinates, as rows of (r, g, b), from a
        screenshot of that rectangle alone."""
        pixels = list(self.browser.image(self.left + x, self.top + y, width, height).getdata())
        if len(pixels) != width * height:
            fail("a screenshot of %d × %d pixels held %d" % (width, height, len(pixels)))
        return [pixels[row * width:(row + 1) * width] for row in range(height)]

    def field(self):
        return self.grab(*FIELD)

    def window_colour(self):
        """The window's background as the screen shows it, clear of every button."""
        return self.grab(4, 4, 1, 1)[0][0]

    def click(self, button, times=1):
        x, y, width, height = BUTTONS[button]
        self.browser.click(self.left + x + width // 2, self.top + y + height // 2, times)

    def keys(self, keys, shift=False):
        """Types keys, one by one; with shift, all but the last with Shift held."""
        strokes = [("down", SHIFT)] if shift else []
        for n, key in enumerate(keys):
            if shift and n == len(keys) - 1:
                strokes.append(("up", SHIFT))
            strokes += [("down", key), ("up", key)]
        self.browser.type(strokes)


def shows_new_setup(page, before):
    picture = page.field()
    colours = {pixel for row in picture for pixel in row}
    return [picture] if picture != before and RED in colours and colours <= {WHITE, RED, BLACK} else None


def timed_setup(page, before):
    """Presses set-up; returns the time since the page's load and its clock just before the click, its clock
    just after, and the field it shows."""
    since = page.since_load()
    page.press("setup")
    earlier, later = page.counts
    shown = poll(lambda: shows_new_setup(page, before), "a set-up unlike the one before it (a set-up at another"
                 " millisecond count starts elsewhere)", page.timeout)[0]
    return since, earlier, later, shown


def check_seed(page, earlier, later, field):
    """The marker must be where some millisecond count between the two readings of the clock puts it, and the
    whole field that set-up's."""
    page.check_setup(field)
    start = whole_marker(field)
    if start is None:
        return None
    counts = range(math.floor(earlier), math.ceil(later) + 1)
    if start not in [start_from(count) for count in counts]:
        fail("the start %s follows from no count in %d … %d ms" % (start, counts[0], counts[-1]))
    return start


def seeded_setups(page):
    """Two set-ups one after the other, each where its own count puts it: returns their starts, counts and
    times since the load."""
    found, picture = [], None
    for _ in range(50):
        since, earlier, later, picture = timed_setup(page, picture)
        start = check_seed(page, earlier, later, picture)
        if start:
            found.append((start, earlier, since))
            if len(found) == 2:
                return found
        else:
            found = []
    fail("no two set-ups in a row gave markers wholly inside the field")


def check_captions(page):
    """Every caption fits its button: its dark pixels keep clear of the button's frame on every side."""
    for name, (x, y, width, height) in BUTTONS.items():
        rows = page.grab(x, y, width, height)
        # Dark, not black: Debian 12's WebKitGTK draws a thin ">" no darker than grey 68.
        ink = [(c, r) for r in range(4, height - 4) for c in range(4, width - 4) if sum(rows[r][c]) < 300]
        if not ink:
            fail("the %s button shows no caption" % name)
        left, right = min(c for c, _ in ink), max(c for c, _ in ink)
        top, bottom = min(r for _, r in ink), max(r for _, r in ink)
        if left < 8 or right > width - 9 or top < 6 or bottom > height - 7:
            fail("the %s button's caption reaches its edge: columns %d … %d of %d, rows %d … %d of %d"
                 % (name, left, right, width, top, bottom, height))
        print("caption of %s: columns %d … %d of %d" % (name, left, right, width))


def set_up_words(start):
    """What a set-up at start is told as."""
    return "Старт: x %d, y %d. Мишень: кольцо, центр x %d, y %d, радиус %d." % (start + RING_CENTRE + (RING_RADIUS,))


def result_words(end):
    """What a result at end, wholly on the field, is told as: its distance from the ring's centre to a tenth,
    with a decimal comma, and whether the disc is inside the ring, on it or outside."""
    distance = math.hypot(end[0] - RING_CENTRE[0], end[1] - RING_CENTRE[1])
    tenths = math.floor(distance * 10 + 0.5)
    where = ("внутри кольца" if distance <= RING_RADIUS - DISC_RADIUS else
             "вне кольца" if distance >= RING_RADIUS + DISC_RADIUS else "на кольце")
    return "Результат: x %d, y %d; %d,%d пикселя от центра мишени, %s." % (end + (tenths // 10, tenths % 10, where))


def spoken(page):
    """A screen reader is told a set-up's start, found on the field's own pixels, and the ring at once, then
    nothing while steering, then the result; the field's description holds both."""
    page.script(SPOKEN)
    start, _ = page.set_up_clear_start()
    told, described, changes = page.script(SPOKEN)
    if told != set_up_words(start) or described != told:
        fail("after a set-up at %s the page says %r and describes the field as %r" % (start, told, described))
    page.press("right", 2)
    page.press("down", 1)
    if page.script(SPOKEN) != [told, described, changes]:
        fail("steering changed what the page says: %s" % page.script(SPOKEN))
    page.press("result")
    end = (start[0] + 2, start[1] + 1)
    page.wait_for_disc(end)
    told, described, _ = page.script(SPOKEN)
    if told != result_words(end) or described != set_up_words(start) + " " + result_words(end):
        fail("after a result at %s the page says %r and describes the field as %r" % (end, told, described))
    if not page.browser.skips("the accessibility tree"):
        nodes = accessible_nodes(page).values()
        pictures = [value(node, "description") for node in nodes if value(node, "role") == "image"]
        live = [{p["name"]: p["value"].get("value") for p in node.get("properties", [])}.get("live")
                for node in nodes if value(node, "role") == "status"]
        if pictures != [described] or live != ["polite"]:
            fail("the accessibility tree describes the field as %s and has the live regions %s" % (pictures, live))
    print("spoken: %r, nothing while steering, then %r" % (set_up_words(start), told))


def result_before_set_up(page):
    """A result on the fresh page: the corner of the disc around (0, 0) on a field of the window's colour."""
    check_result_before_set_up(page)
    difference = field_difference(page.field(), expected_field(None, [(0, 0)], page.window_colour()))
    if difference:
        fail("a result before any set-up: %s" % difference)
    print("a result before any set-up: the disc's corner on the window's colour, the whole field as it should be")


def trial(page):
    """One trial with the mouse, then a second result further on: the first disc stays, as a trail."""
    start, end = play_trial(page, fresh=False)
    sideways = 1 if end[0] > start[0] else -1
    further = (end[0] + 10 * sideways, end[1])
    page.press("right" if sideways > 0 else "left", 10)
    page.press("result")
    trail = page.wait_for_disc(further)
    if disc_mismatches(trail, *end, inside=BLACK):
        fail("the first result disc did not stay")
    print("second result disc found at", further, "beside the first")
    # End and further lie clear of the edges, so the edges stay white but where the start marker, wholly
    # inside the field, may touch them with its outline.
    edges = [(x, y) for x in range(200) for y in (0, 199)] + [(x, y) for x in (0, 199) for y in range(200)]
    if any(trail[y][x] != WHITE for x, y in edges if max(abs(x - start[0]), abs(y - start[1])) > 3):
        fail("the field's edges are not white")
    return start


# Each arrow a number of presses of its own, so that a press taken by the wrong arrow, or twice, or not at
# all, lands the disc elsewhere.
ARROW_PRESSES = [("up", 3), ("right", 5), ("down", 7), ("left", 2)]
STEPS = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}


def arrows(page):
    """Every arrow, each pressed its own number of times in turn: the result lands where they add up to."""
    start, _ = page.set_up_clear_start()
    # Mirrored toward the middle where need be, so that the disc lands inside the field.
    mirror = dict([("left", "right"), ("right", "left")] * (start[0] > 100) + [("up", "down"), ("down", "up")]
                  * (start[1] > 100))
    presses = [(mirror.get(button, button), times) for button, times in ARROW_PRESSES]
    for button, times in presses:
        page.press(button, times)
    page.press("result")
    end = (start[0] + sum(STEPS[b][0] * n for b, n in presses), start[1] + sum(STEPS[b][1] * n for b, n in presses))
    page.wait_for_disc(end)
    print("arrows %s from %s: the disc at %s" % (presses, start, end))


def hold(page, key):
    """Holds a key down on the focused button through the keyboard's repeats, and checks that the page saw a
    press and then repeats of that key."""
    seen = page.browser.hold(key, 5)
    name = "Enter" if key.endswith("Enter") else " "
    if len(seen) < 2 or seen[0] != [name, key, False] or any(event != [name, key, True] for event in seen[1:]):
        fail("holding %s down, the page saw %s" % (key, seen))


def keyboard(page):
    """After a click on set-up the focus is on it: Tab moves along the buttons, Space presses, and a key held
    down presses once, Space, Enter and the keypad's Enter alike."""
    start, _ = page.set_up_clear_start()
    sideways = 1 if start[0] < 100 else -1
    page.keys([TAB] * (4 if sideways > 0 else 3) + [SPACE] * 3)  # to > or <, three steps
    for key in ["Space", "Enter", "NumpadEnter"]:  # and one more each
        hold(page, key)
    page.keys([TAB] * (1 if sideways > 0 else 2) + [SPACE])  # on to Результат
    end = (start[0] + 6 * sideways, start[1])
    finished = page.wait_for_disc(end)
    print("keyboard: result disc at", end, "after Space, Enter and the keypad's Enter each held down")
    earlier = page.now()
    page.keys([TAB] * 5 + [SPACE], shift=True)  # back to the set-up button
    shown = poll(lambda: shows_new_setup(page, finished), "a set-up from Space after Shift+Tab", page.timeout)[0]
    page.counts = (earlier, page.now())
    page.check_setup(shown)
    print("keyboard: Shift+Tab back to set-up, Space set up anew")


def clicks_while_loading(browser, folder, timeout):
    """Clicks on the window while its program is still on the way (the .wasm held back by the server) take
    effect once the program has started, in order and once each. No set-up among them, which would make a
    second run of them look like the first: a result at (0, 0), ten steps right, a result, eight steps down;
    then, the program started, one more result."""
    gate = threading.Event()
    server = serve(folder, wasm_gate=gate)
    try:
        page = Page(browser, "http://127.0.0.1:%d/index.html" % server.server_address[1], timeout, started=False)
        for button, times in [("result", 1), ("right", 10), ("result", 1), ("down", 8)]:
            page.press(button, times)
        if page.script("return " + STARTED):
            fail("the program started before the clicks were made: the .wasm was not held back")
        gate.set()
        poll(lambda: page.script("return " + STARTED), "the program to start", timeout)
        background = page.window_colour()
        poll(lambda: page.field() == expected_field(None, [(0, 0), (10, 0)], background),
             "the results clicked while loading, at (0, 0) and (10, 0)", timeout)
        page.press("result")
        shown = poll(lambda: [f for f in [page.field()] if f != expected_field(None, [(0, 0), (10, 0)], background)],
                     "the result clicked after the start", timeout)[0]
        difference = field_difference(shown, expected_field(None, [(0, 0), (10, 0), (10, 8)], background))
        if difference:
            fail("after the clicks made while loading and one more result: %s" % difference)
        print("clicks while loading: taken once the program started, in order, once each")
    finally:
        gate.set()
        server.shutdown()


def accessible_nodes(page):
    """The nodes of Chromium's accessibility tree that a screen reader meets, by id."""
    nodes = page.browser.cdp("Accessibility.getFullAXTree")["nodes"]
    return {node["nodeId"]: node for node in nodes if not node.get("ignored")}


def value(node, key):
    return node.get(key, {}).get("value") or ""


def accessible_buttons(nodes):
    return [(value(node, "name"), value(node, "description")) for node in nodes.values()
            if value(node, "role") == "button"]


def screen_reader(page):
    """Checks the buttons and the field in Chromium's accessibility tree and the page's first Tab stop, and
    sets up as a screen reader presses a button."""
    if not page.browser.skips("the accessibility tree"):
        nodes = accessible_nodes(page)
        if accessible_buttons(nodes) != ACCESSIBLE_BUTTONS:
            fail("the accessible buttons are %s" % accessible_buttons(nodes))
        name, description = ACCESSIBLE_FIELD
        pictures = [(value(node, "name"), value(node, "description")) for node in nodes.values()
                    if value(node, "role") == "image"]
        if pictures != [ACCESSIBLE_FIELD]:
            fail("the page's pictures are %s" % pictures)
        print("screen readers: the six buttons with their names and descriptions, and the picture %r described"
              % name)
    # From outside the window, as from the browser's address bar, Tab lands on the window's first button.
    page.script("document.activeElement.blur()")
    page.keys([TAB])
    focused = page.script("return document.activeElement.textContent")
    if focused != ACCESSIBLE_BUTTONS[0][0]:
        fail("the page's first Tab stop is %r" % focused)
    # A screen reader presses a button with a click on its element.
    before = page.field()
    earlier = page.now()
    page.script("[...document.querySelectorAll('button')].find(b => b.textContent === %r).click()"
                % ACCESSIBLE_BUTTONS[0][0])
    page.counts = (earlier, page.now())
    page.check_setup(poll(lambda: shows_new_setup(page, before), "a set-up from a click on the set-up button's"
                          " element", page.timeout)[0])
    print("screen readers: the set-up button's element set up a trial")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", choices=ENGINES, default="chromium", help="the browser engine")
    parser.add_argument("--screenshot", help="save the page with the finished trial as a PNG")
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("folder", help="the built page: index.html with its .js and .wasm")
    args = parser.parse_args()

    server = serve(args.folder)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    browser = start(args.engine)
    try:
        page = Page(browser, url, args.timeout)
        title = page.script("return document.title")
        if title != TITLE:
            fail("the page's title is %r" % title)
        icon = page.script("return fetch(document.querySelector('link[rel=icon]').href)"
                           ".then(r => r.ok && r.headers.get('Content-Type'));")
        if icon != "image/png":
            fail("the page's icon answers %r" % icon)
        fetched = page.script("return performance.getEntriesByType('resource')"
                              ".filter(e => e.name.endsWith('/darnovik.wasm')).length")
        if fetched != 1:
            fail("the page fetched darnovik.wasm %d times" % fetched)
        if page.size != CLIENT:
            fail("the window is %s at %s" % (page.size, (page.left, page.top)))
        check_captions(page)
        result_before_set_up(page)

        (first, first_count, first_since), (second, second_count, _) = seeded_setups(page)
        if first == second:
            fail("two set-ups %d ms apart both started at %s" % (second_count - first_count, first))
        print("set-ups at %d and %d ms started at %s and %s" % (first_count, second_count, first, second))

        trial(page)
        if args.screenshot:
            bottom = page.script("return document.body.getBoundingClientRect().bottom")
            browser.image(0, 0, page.left * 2 + CLIENT[0], round(bottom) + page.top).save(args.screenshot)
        arrows(page)
        spoken(page)
        keyboard(page)

        # A second load, set up as long after its loading began as the first was: the clock that seeds it has
        # run on meanwhile, so it starts elsewhere.
        page = Page(browser, url, args.timeout)
        poll(lambda: page.since_load() >= first_since, "%d ms since the second load" % first_since, args.timeout)
        (again, again_count, again_since), _ = seeded_setups(page)
        if again == first:
            fail("two page loads, set up %d and %d ms after loading, started at the same place, %s"
                 % (first_since, again_since, first))
        print("loads set up %d and %d ms after loading, at %d and %d, started at %s and %s"
              % (first_since, again_since, first_count, again_count, first, again))
        # The third load from a host that does not know wasm's type: the page compiles after the download.
        plain = serve(args.folder, "application/octet-stream")
        try:
            screen_reader(Page(browser, "http://127.0.0.1:%d/index.html" % plain.server_address[1], args.timeout))
        finally:
            plain.shutdown()
        clicks_while_loading(browser, args.folder, args.timeout)
    finally:
        browser.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
