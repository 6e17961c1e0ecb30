#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays trials by touch on the web page in headless Chromium emulating a phone and a tablet, upright and then
turned, served from 127.0.0.1.

On each screen the whole window and its line of text must show at once, without sideways scrolling, at the
largest whole number of the screen's pixels to each of the window's pixels that fits (or the screen's own
ratio): taps alone play a whole trial, checked on screenshots in the screen's pixels, where each of the
field's pixels must be a square of one colour (magnified without blending). A cancelled touch, as a system
swipe sends, must press nothing and leave the next tap working; no tap may focus anything that would open
the on-screen keyboard.

Usage: web_touch.py [--screenshots FOLDER] [--timeout S] PAGE_FOLDER
"""

import argparse
import base64
import io
import os
import time

from PIL import Image

from trial import BUTTONS, FIELD, fail, play_trial, poll
from web_engines import chromium_driver
from web_trial import CLIENT, STARTED, WINDOW, WholeField, result_before_set_up, serve

DEVICES = [  # name, CSS pixels upright, device pixel ratio, whether a whole trial is played on it
    ("phone", (390, 844), 3, True),
    ("tablet", (768, 1024), 2, True),
    # More phones, for the fit alone: on the first and the last the largest fit upright is a whole number
    # and a half or more, below the screen's own ratio, so that a fit rounded rather than taken whole would
    # not fit; the second is a common screen besides.
    ("phone-360x800", (360, 800), 3, False),
    ("phone-412x915", (412, 915), 2, False),
    ("phone-360x740", (360, 740), 4, False),
]
MARGIN = 16  # the page's margin around the window and its text, in CSS pixels
# The element that has the keyboard's focus, inside a shadow tree too.
FOCUSED = ("let a = document.activeElement; while (a?.shadowRoot?.activeElement) a = a.shadowRoot.activeElement;"
           "return a && [a.tagName, a.isContentEditable, a.getAttribute('inputmode')];")


class TouchPage(WholeField):
    """The page on an emulated touch screen, with the interface of the trial helpers: press, field and a
    timeout. Taps and screenshots go through Chromium's DevTools."""

    def __init__(self, driver, url, timeout, size, ratio):
        self.driver, self.timeout, self.ratio = driver, timeout, ratio
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.emulate(size)
        driver.get(url)
        poll(lambda: self.script("return %s && !!%s" % (STARTED, WINDOW)), "the window", timeout)
        self.fit()

    def cdp(self, command, parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def script(self, code):
        return self.driver.execute_script(code)

    def emulate(self, size):
        self.size = size
        turned = size[0] > size[1]
        orientation = {"type": "landscapePrimary", "angle": 90} if turned else {"type": "portraitPrimary", "angle": 0}
        self.cdp("Emulation.setDeviceMetricsOverride", {"width": size[0], "height": size[1], "mobile": True,
                                                        "deviceScaleFactor": self.ratio,
                                                        "screenOrientation": orientation})

    def turn(self):
        self.emulate((self.size[1], self.size[0]))
        self.fit()

    def fit(self):
        """Waits until the page, laid out for this screen, shows the whole window and its text at a whole number
        of the screen's pixels to each window pixel; checks that this is the largest that fits."""
        def shown():
            state = self.script(
                "const r = %s.getBoundingClientRect(), p = document.querySelector('p').getBoundingClientRect();"
                "return {scale: visualViewport.scale, window: [r.left, r.top, r.width, r.height],"
                " text: [p.right, p.bottom], scroll: document.documentElement.scrollWidth,"
                " layout: document.documentElement.clientWidth, x: visualViewport.pageLeft, y: visualViewport.pageTop,"
                " asked: document.querySelector('meta[name=viewport]').content}"
                % WINDOW)
            pixels = round(self.ratio * state["scale"], 6)
            # The browser has taken the layout width and zoom the page last asked for on this screen.
            asked = dict(part.strip().split("=") for part in state["asked"].split(","))
            laid_out = asked.get("width") == str(state["layout"]) and \
                abs(float(asked.get("initial-scale", "nan")) - state["scale"]) < 1e-6 and \
                abs(state["layout"] * state["scale"] - self.size[0]) <= 1
            return state if laid_out and pixels == int(pixels) else None
        state = poll(shown, "the window drawn at a whole number of screen pixels to each of its pixels on %s"
                     % (self.size,), self.timeout)
        self.pixels = int(round(self.ratio * state["scale"]))
        self.left, self.top = round(state["window"][0]), round(state["window"][1])
        if state["window"][2:] != list(CLIENT):
            fail("the window is %s CSS pixels" % state["window"][2:])
        if state["scroll"] > state["layout"] or state["x"] or state["y"]:
            fail("the page scrolls: %s" % state)
        screen = [self.size[0] * self.ratio, self.size[1] * self.ratio]  # in the screen's pixels
        content = [max(self.left + CLIENT[0], state["text"][0]) + MARGIN, state["text"][1] + MARGIN]
        if any(c * self.pixels > s for c, s in zip(content, screen)):
            fail("on %s at %d screen pixels to a window pixel, the page of %s CSS pixels does not fit"
                 % (self.size, self.pixels, content))
        larger = self.pixels + 1
        if larger <= self.ratio and all(c * larger <= s for c, s in zip(content, screen)):
            fail("on %s the window shows at %d screen pixels to its pixel, but %d would fit"
                 % (self.size, self.pixels, larger))
        print("%s: the window at %d screen pixels to each of its pixels, the page %s of the screen's %s"
              % (self.size, self.pixels, [c * self.pixels for c in content], screen))

    def touch(self, kind, point=None):
        points = [{"x": point[0], "y": point[1]}] if point else []
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def centre(self, button):
        x, y, width, height = BUTTONS[button]
        return self.left + x + width / 2, self.top + y + height / 2

    def click(self, button, times=1):
        for _ in range(times):
            self.touch("touchStart", self.centre(button))
            self.touch("touchEnd")
            self.check_keyboard()

    def check_keyboard(self):
        focused = self.script(FOCUSED)
        if focused and (focused[0] in ("INPUT", "TEXTAREA") or focused[1]) and focused[2] != "none":
            fail("a tap focused %s, which opens the on-screen keyboard" % focused)

    def screenshot(self):
        shot = self.cdp("Page.captureScreenshot", {"format": "png"})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def window_colour(self):
        """The window's background as the screen shows it, clear of every button."""
        return self.screenshot().getpixel(((self.left + 4) * self.pixels, (self.top + 4) * self.pixels))

    def field(self):
        """The field's 200 × 200 pixels, read off a screenshot in the screen's pixels; each must show as a
        square of one colour."""
        n = self.pixels
        x0, y0 = (self.left + FIELD[0]) * n, (self.top + FIELD[1]) * n
        shot = self.screenshot().crop((x0, y0, x0 + FIELD[2] * n, y0 + FIELD[3] * n))
        pixels = shot.load()
        rows = []
        for y in range(FIELD[3]):
            row = []
            for x in range(FIELD[2]):
                square = {pixels[x * n + i, y * n + j] for i in range(n) for j in range(n)}
                if len(square) != 1:
                    fail("the field's pixel %s shows as %d colours %s: blended" % ((x, y), len(square), square))
                row.append(square.pop())
            rows.append(row)
        return rows


def cancelled_touch(page):
    """A touch on the set-up button that the system cancels presses nothing; the next tap sets up."""
    start, before = page.set_up_clear_start()
    page.touch("touchStart", page.centre("setup"))
    page.touch("touchCancel")
    time.sleep(0.3)
    if page.field() != before:
        fail("a cancelled touch on the set-up button set up a trial")
    page.press("setup")
    page.check_setup(poll(lambda: [f for f in [page.field()] if f != before],
                          "a set-up from the tap after a cancelled touch", page.timeout)[0])
    print("a cancelled touch pressed nothing; the next tap set up a trial")


def taps(page):
    """A set-up and a result by touch, each checked on the whole field."""
    start, _ = page.set_up_clear_start()
    page.press("result")
    page.wait_for_disc(start)
    print("%s: a set-up and a result by touch" % (page.size,))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screenshots", help="a folder for the screens with their finished trials")
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("folder", help="the built page: index.html with its .js and .wasm")
    args = parser.parse_args()

    server = serve(args.folder)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    driver = chromium_driver()
    try:
        for name, size, ratio, whole_trial in DEVICES:
            page = TouchPage(driver, url, args.timeout, size, ratio)
            for view in (name, name + "-turned"):
                if view != name:
                    page.turn()
                if not whole_trial:
                    taps(page)
                    continue
                if view == name:
                    result_before_set_up(page)
                play_trial(page, fresh=False)
                if args.screenshots:
                    page.screenshot().save(os.path.join(args.screenshots, "web_touch_%s.png" % view))
                cancelled_touch(page)
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
