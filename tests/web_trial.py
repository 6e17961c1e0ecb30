#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays trials on the web page in headless Chromium, served from 127.0.0.1, and checks the screen.

Checks the page's title and icon and the window's size; a set-up draws the white field, the red marker and
the ring; steering draws nothing; results land where the clicks took the object and stay as a trail; Tab,
Shift+Tab and Space work the buttons; each set-up starts where MT19937 seeded with the page's millisecond
clock (Date.now()) at the click puts it, so two set-ups at different counts start at different places, and
so do two loads of the page set up at the same time after loading; every caption fits its button. Then it
reads Chromium's accessibility tree: the six buttons with their names and descriptions, and the field as a
picture with its name and description; the page's first Tab stop is the set-up button.

Usage: web_trial.py [--screenshot FILE.png] [--timeout S] PAGE_FOLDER
"""

import argparse
import base64
import functools
import http.server
import io
import math
import os
import shutil
import threading

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from trial import (BLACK, BUTTONS, FIELD, RED, WHITE, Trial, check_result_before_set_up, disc_mismatches, fail,
                   play_trial, poll, whole_marker)

TITLE = "Дарновик"
CLIENT = (540, 437)
# What a screen reader meets: each button's name and description, as on the desktop.
ACCESSIBLE_BUTTONS = [
    ("Управляемый объект и мишень", ""),
    ("Вверх", "Сдвинуть объект на один пиксель вверх"),
    ("Вниз", "Сдвинуть объект на один пиксель вниз"),
    ("Влево", "Сдвинуть объект на один пиксель влево"),
    ("Вправо", "Сдвинуть объект на один пиксель вправо"),
    ("Результат", ""),
]
ACCESSIBLE_FIELD = ("Поле", "Мишень в центре поля, красная отметка — начальное положение объекта, "
                    "чёрные кружки — где он оказался")
# The window: the element the field is placed in.
WINDOW = "document.querySelector('canvas')?.offsetParent"
# The program has started: its runtime has taken the compiled .wasm.
STARTED = "performance.getEntriesByName('darnovik-started').length > 0"


def mt19937(seed, count):
    """The first count outputs of MT19937 seeded with seed, as std::mt19937 gives them."""
    state = [seed & 0xFFFFFFFF]
    for i in range(1, 624):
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


def serve(folder, wasm_type="application/wasm"):
    """An HTTP server for folder on 127.0.0.1, on a free port, in a thread of its own, serving .wasm as
    wasm_type."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": wasm_type})

        def log_message(self, *_):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser():
    """Headless Chromium without WebGL (the page draws on a 2D canvas), closed to the network."""
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("CHROMIUM") or shutil.which("chromium") or fail("no chromium on PATH")
    for flag in ["--headless=new", "--disable-3d-apis", "--window-size=800,800", "--force-device-scale-factor=1",
                 "--no-first-run", "--disable-quic", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync"]:
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    driver = os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver") or fail("no chromedriver on PATH")
    return webdriver.Chrome(service=Service(driver), options=options)


class Page:
    """The page in the browser, with the interface of the X session's trial helpers: press, field and a
    timeout."""

    set_up_clear_start = Trial.set_up_clear_start
    wait_for_disc = Trial.wait_for_disc

    def __init__(self, driver, url, timeout):
        self.driver, self.timeout = driver, timeout
        driver.get(url)
        poll(lambda: self.script("return %s && !!%s" % (STARTED, WINDOW)), "the window", timeout)
        box = self.script("const r = %s.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"
                          % WINDOW)
        self.left, self.top = round(box[0]), round(box[1])
        self.size = (box[2], box[3])
        # The window is drawn once the buttons are: the set-up button's frame is darker than its face.
        poll(lambda: len(set(sum(self.grab(*BUTTONS["setup"]), []))) > 2, "the first frame", timeout)

    def script(self, code):
        return self.driver.execute_script(code)

    def now(self):
        """The page's millisecond clock, which seeds a set-up."""
        return self.script("return Date.now();")

    def since_load(self):
        """Milliseconds since this load of the page began."""
        return self.script("return performance.now();")

    def screenshot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def grab(self, x, y, width, height):
        """The pixels of a rectangle in the window's client coordinates, as rows of (r, g, b), from a
        screenshot of that rectangle alone."""
        clip = {"x": self.left + x, "y": self.top + y, "width": width, "height": height, "scale": 1}
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": clip})
        pixels = list(Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB").getdata())
        if len(pixels) != width * height:
            fail("a screenshot of %d × %d pixels held %d" % (width, height, len(pixels)))
        return [pixels[row * width:(row + 1) * width] for row in range(height)]

    def field(self):
        return self.grab(*FIELD)

    def press(self, button, times=1):
        x, y, width, height = BUTTONS[button]
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(self.left + x + width // 2, self.top + y + height // 2)
        for _ in range(times):
            actions.pointer_action.click()
        actions.perform()

    def keys(self, keys, shift=False):
        """Types keys, one by one; with shift, all but the last with Shift held."""
        actions = ActionChains(self.driver)
        if shift:
            actions.key_down(Keys.SHIFT)
        for n, key in enumerate(keys):
            if shift and n == len(keys) - 1:
                actions.key_up(Keys.SHIFT)
            actions.key_down(key).key_up(key)
        actions.perform()


def shows_new_setup(page, before):
    picture = page.field()
    colours = {pixel for row in picture for pixel in row}
    return [picture] if picture != before and RED in colours and colours <= {WHITE, RED, BLACK} else None


def timed_setup(page, before):
    """Presses set-up; returns the time since the page's load and its clock just before the click, its clock
    just after, and the field it shows."""
    since = page.since_load()
    earlier = page.now()
    page.press("setup")
    later = page.now()
    shown = poll(lambda: shows_new_setup(page, before), "a set-up unlike the one before it (a set-up at another"
                 " millisecond count starts elsewhere)", page.timeout)[0]
    return since, earlier, later, shown


def check_seed(earlier, later, field):
    """The marker must be where some millisecond count between the two readings of the clock puts it."""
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
        start = check_seed(earlier, later, picture)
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
        ink = [(c, r) for r in range(4, height - 4) for c in range(4, width - 4) if sum(rows[r][c]) < 200]
        if not ink:
            fail("the %s button shows no caption" % name)
        left, right = min(c for c, _ in ink), max(c for c, _ in ink)
        top, bottom = min(r for _, r in ink), max(r for _, r in ink)
        if left < 8 or right > width - 9 or top < 6 or bottom > height - 7:
            fail("the %s button's caption reaches its edge: columns %d … %d of %d, rows %d … %d of %d"
                 % (name, left, right, width, top, bottom, height))
        print("caption of %s: columns %d … %d of %d" % (name, left, right, width))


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


def hold(page, key, code, repeats=5):
    """Holds a key down through several of the keyboard's repeats, then lets it go."""
    event = {"key": key, "code": code, "windowsVirtualKeyCode": {"Space": 32, "Enter": 13}[code]}
    text = {"Space": " ", "Enter": "\r"}[code]
    for repeat in range(repeats + 1):
        page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="keyDown", text=text,
                                                                   autoRepeat=repeat > 0))
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="keyUp"))


def keyboard(page):
    """After a click on set-up the focus is on it: Tab moves along the buttons, Space presses, and a key held
    down presses once."""
    start, _ = page.set_up_clear_start()
    sideways = 1 if start[0] < 100 else -1
    page.keys([Keys.TAB] * (4 if sideways > 0 else 3) + [Keys.SPACE] * 3)  # to > or <, three steps
    hold(page, " ", "Space")  # one step more
    hold(page, "Enter", "Enter")  # and one more
    page.keys([Keys.TAB] * (1 if sideways > 0 else 2) + [Keys.SPACE])  # on to Результат
    end = (start[0] + 5 * sideways, start[1])
    finished = page.wait_for_disc(end)
    print("keyboard: result disc at", end)
    page.keys([Keys.TAB] * 5 + [Keys.SPACE], shift=True)  # back to the set-up button
    poll(lambda: shows_new_setup(page, finished), "a set-up from Space after Shift+Tab", page.timeout)
    print("keyboard: Shift+Tab back to set-up, Space set up anew")


def accessible_nodes(page):
    """The nodes of Chromium's accessibility tree that a screen reader meets, by id."""
    nodes = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    return {node["nodeId"]: node for node in nodes if not node.get("ignored")}


def value(node, key):
    return node.get(key, {}).get("value") or ""


def accessible_buttons(nodes):
    return [(value(node, "name"), value(node, "description")) for node in nodes.values()
            if value(node, "role") == "button"]


def screen_reader(page):
    """Checks the buttons and the field in Chromium's accessibility tree and the page's first Tab stop, and
    sets up as a screen reader presses a button."""
    nodes = accessible_nodes(page)
    if accessible_buttons(nodes) != ACCESSIBLE_BUTTONS:
        fail("the accessible buttons are %s" % accessible_buttons(nodes))
    name, description = ACCESSIBLE_FIELD
    pictures = [(value(node, "name"), value(node, "description")) for node in nodes.values()
                if value(node, "role") == "image"]
    if pictures != [ACCESSIBLE_FIELD]:
        fail("the page's pictures are %s" % pictures)
    print("screen readers: the six buttons with their names and descriptions, and the picture %r described" % name)
    # From outside the window, as from the browser's address bar, Tab lands on the window's first button.
    page.script("document.activeElement.blur()")
    page.keys([Keys.TAB])
    focused = page.script("return document.activeElement.textContent")
    if focused != ACCESSIBLE_BUTTONS[0][0]:
        fail("the page's first Tab stop is %r" % focused)
    # A screen reader presses a button with a click on its element.
    before = page.field()
    page.script("[...document.querySelectorAll('button')].find(b => b.textContent === %r).click()"
                % ACCESSIBLE_BUTTONS[0][0])
    poll(lambda: shows_new_setup(page, before), "a set-up from a click on the set-up button's element",
         page.timeout)
    print("screen readers: the set-up button's element set up a trial")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screenshot", help="save the page with the finished trial as a PNG")
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("folder", help="the built page: index.html with its .js and .wasm")
    args = parser.parse_args()

    server = serve(args.folder)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    driver = browser()
    try:
        page = Page(driver, url, args.timeout)
        if driver.title != TITLE:
            fail("the page's title is %r" % driver.title)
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
        check_result_before_set_up(page)

        (first, first_count, first_since), (second, second_count, _) = seeded_setups(page)
        if first == second:
            fail("two set-ups %d ms apart both started at %s" % (second_count - first_count, first))
        print("set-ups at %d and %d ms started at %s and %s" % (first_count, second_count, first, second))

        trial(page)
        if args.screenshot:
            bottom = page.script("return document.body.getBoundingClientRect().bottom")
            page.screenshot().crop((0, 0, page.left * 2 + CLIENT[0], round(bottom) + page.top)).save(args.screenshot)
        keyboard(page)

        # A second load, set up as long after its loading began as the first was: the clock that seeds it has
        # run on meanwhile, so it starts elsewhere.
        page = Page(driver, url, args.timeout)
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
            screen_reader(Page(driver, "http://127.0.0.1:%d/index.html" % plain.server_address[1], args.timeout))
        finally:
            plain.shutdown()
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
