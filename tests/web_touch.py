#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the web page by touch in headless Chromium emulating phones and a tablet, and with the mouse in a
desktop browser zoomed to 125 % and 150 %, served from 127.0.0.1.

On each phone and tablet the window, its line of text and the margins must fill the screen's width upright
and its height turned, at any zoom, without sideways scrolling; a phone 360 pixels wide shows the window at
95 % of its width or more. A desktop page keeps the window at its place and size. Taps on every button play a
set-up and a result, and after each every device pixel of the field is checked against the rule of
docs/hidpi.md, computed here: the field covers the device pixels between its edges, each rounded to the
nearest device pixel (a half up), and each device pixel shows the picture pixel under its centre (on the
line between two, the right or lower one); the pixels just outside are the window's. A cancelled touch, as
a system swipe sends, must press nothing and leave the next tap working; no tap may focus anything that would
open the on-screen keyboard; the line of text stays 12 CSS pixels or more. Chromium is started at each
screen's ratio, which it then rounds at as a real screen of that ratio, where a ratio DevTools emulates is
scaled after drawing. Last, in Firefox, whose ratio can change while the page is open, a desktop page whose
ratio changes must show its field anew by the rule at the new ratio.

Usage: web_touch.py [--screenshots FOLDER] [--timeout S] PAGE_FOLDER
"""

import argparse
import base64
import io
import math
import os
import time

from PIL import Image

from trial import BUTTONS, FIELD, fail, poll
from web_engines import chromium_driver, start
from web_trial import CLIENT, NEXT_FRAME, STARTED, WINDOW, Page, WholeField, arrows, result_before_set_up, serve

# The screens, by their device pixel ratio: Chromium's own, at which it rounds as a device of that ratio does
# (a ratio that DevTools emulates, it rounds otherwise); each a touch screen of its size in CSS pixels, upright,
# turned or a desktop's.
SCREENS = [
    (3, [((360, 800), "touch"), ((800, 360), "turned"), ((390, 844), "touch")]),
    (2.625, [((412, 915), "touch")]),
    (2.75, [((393, 873), "touch")]),
    (2, [((820, 1180), "touch")]),
    (1.25, [((800, 800), "desktop")]),
    (1.5, [((800, 800), "desktop")]),
]
DESKTOP_RATIOS = [1.25, 1.5]  # a desktop browser's zooms, in Firefox
DESKTOP = (800, 800)  # the desktop browser's viewport, in CSS pixels
DESKTOP_MARGIN = 16  # the desktop page's margin around the window
# The element that has the keyboard's focus, inside a shadow tree too.
FOCUSED = ("let a = document.activeElement; while (a?.shadowRoot?.activeElement) a = a.shadowRoot.activeElement;"
           "return a && [a.tagName, a.isContentEditable, a.getAttribute('inputmode')];")
# Where the window, its field and the page's content lie, in CSS pixels, and how the page scrolls.
LAYOUT = ("const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };"
          "const body = getComputedStyle(document.body);"
          "return {window: box(%s), main: box(document.querySelector('main')),"
          " margin: [parseFloat(body.marginRight), parseFloat(body.marginBottom)],"
          " ratio: devicePixelRatio, text: parseFloat(getComputedStyle(document.querySelector('main p')).fontSize),"
          " scroll: [document.documentElement.scrollWidth, document.documentElement.clientWidth, scrollX, scrollY]};"
          % WINDOW)


def device_edge(position, ratio):
    """The device pixel nearest to an edge at a CSS position, a half rounded up."""
    return math.floor(position * ratio + 0.5)


def picture_pixel(i, device_length, picture_length):
    """The picture pixel under the centre of device pixel i, of device_length over picture_length."""
    return (2 * i + 1) * picture_length // (2 * device_length)


class ZoomedPage(WholeField):
    """The page in Chromium at a device pixel ratio, with the interface of the trial helpers: press, field and
    a timeout. Clicks, or taps on a touch screen, and screenshots go through DevTools; the field is read off
    the screen's own pixels."""

    def __init__(self, driver, url, timeout, size, ratio, touch):
        """On Chromium whose own device pixel ratio is ratio."""
        self.driver, self.timeout, self.touch_screen, self.own_ratio = driver, timeout, touch, ratio
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
        self.emulate(size, ratio)
        driver.get(url)
        poll(lambda: self.script("return %s && !!%s" % (STARTED, WINDOW)), "the window", timeout)
        self.read_layout()

    def cdp(self, command, parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def script(self, code):
        return self.driver.execute_script(code)

    def emulate(self, size, ratio):
        self.size, self.ratio = size, ratio
        turned = size[0] > size[1] and self.touch_screen
        orientation = {"type": "landscapePrimary", "angle": 90} if turned else {"type": "portraitPrimary", "angle": 0}
        self.cdp("Emulation.setDeviceMetricsOverride", {"width": size[0], "height": size[1],
                                                        "mobile": self.touch_screen,
                                                        "deviceScaleFactor": 0 if ratio == self.own_ratio else ratio,
                                                        "screenOrientation": orientation})

    def read_layout(self):
        """Waits for the page laid out at this screen's size and ratio, and keeps where its window lies."""
        self.layout = poll(lambda: [s for s in [self.script(LAYOUT)] if abs(s["ratio"] - self.ratio) < 1e-6
                                    and s["scroll"][1] == self.size[0]],
                           "the page laid out on %s at %s" % (self.size, self.ratio), self.timeout)[0]
        self.zoom = (self.layout["window"][2] - self.layout["window"][0]) / CLIENT[0]
        self.left, self.top = self.layout["window"][:2]

    def check_fit(self):
        """On a touch screen, the window, its text and the margins at the largest zoom that fits; on a desktop,
        the window at its place and size. Never a sideways scroll."""
        layout, width, height = self.layout, self.size[0], self.size[1]
        window_width, window_height = (layout["window"][2] - layout["window"][0],
                                       layout["window"][3] - layout["window"][1])
        if abs(window_height - CLIENT[1] * self.zoom) > 0.5:
            fail("on %s the window is %s CSS pixels: not %s zoomed evenly" % (self.size, [window_width, window_height],
                                                                             CLIENT))
        scroll_width, client_width, x, y = layout["scroll"]
        if scroll_width > client_width or x or y:
            fail("on %s the page scrolls: %s" % (self.size, layout["scroll"]))
        if not self.touch_screen:
            if [self.left, self.top, window_width, window_height] != [DESKTOP_MARGIN, DESKTOP_MARGIN, *CLIENT]:
                fail("on a desktop at %s the window is %s" % (self.ratio, layout["window"]))
            print("desktop at %s: the window at (16, 16), 540 × 437" % self.ratio)
            return
        right = layout["main"][2] + layout["margin"][0]
        bottom = layout["main"][3] + layout["margin"][1]
        if right > width + 0.5 or bottom > height + 0.5:
            fail("on %s the page of %s CSS pixels does not fit" % (self.size, [right, bottom]))
        filled = width - right if width < height else height - bottom
        if abs(filled) > 0.5:
            fail("on %s the page leaves %s CSS pixels of the screen's %s"
                 % (self.size, filled, "width" if width < height else "height"))
        if layout["text"] < 12:
            fail("on %s the line of text is %s CSS pixels high, below the 12 counted legible on a phone"
                 % (self.size, layout["text"]))
        share = window_width / width
        if self.size == (360, 800) and share < 0.95:
            fail("on %s the window is %.1f %% of the screen's width" % (self.size, 100 * share))
        print("%s at %s: the window %.1f × %.1f CSS pixels, %.1f %% of the width, at zoom %.3f"
              % (self.size, self.ratio, window_width, window_height, 100 * share, self.zoom))

    def turn(self, size, ratio):
        """A new size or ratio, once the page has drawn a frame at it: the page lays itself out before that."""
        self.emulate(size, ratio)
        self.read_layout()
        self.script(NEXT_FRAME)
        self.read_layout()

    def touch(self, kind, point=None):
        points = [{"x": point[0], "y": point[1]}] if point else []
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def centre(self, button):
        x, y, width, height = BUTTONS[button]
        return self.left + (x + width / 2) * self.zoom, self.top + (y + height / 2) * self.zoom

    def click(self, button, times=1):
        x, y = self.centre(button)
        for _ in range(times):
            if self.touch_screen:
                self.touch("touchStart", (x, y))
                self.touch("touchEnd")
                self.check_keyboard()
                continue
            for kind in ("mousePressed", "mouseReleased"):
                self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                      "buttons": 1 if kind == "mousePressed" else 0, "clickCount": 1})

    def check_keyboard(self):
        focused = self.script(FOCUSED)
        if focused and (focused[0] in ("INPUT", "TEXTAREA") or focused[1]) and focused[2] != "none":
            fail("a tap focused %s, which opens the on-screen keyboard" % focused)

    def screenshot(self):
        shot = self.cdp("Page.captureScreenshot", {"format": "png"})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def window_colour(self):
        """The window's background as the screen shows it, clear of every button."""
        return self.screenshot().getpixel((device_edge(self.left + 4 * self.zoom, self.ratio),
                                           device_edge(self.top + 4 * self.zoom, self.ratio)))

    def field(self):
        return field_by_rule(self.screenshot(), self.left, self.top, self.zoom, self.ratio)


def field_by_rule(shot, window_left, window_top, zoom, ratio):
    """The field's 200 × 200 picture pixels, read off a screenshot in device pixels of a window at CSS pixels
    (window_left, window_top) and zoom: each device pixel must show the picture pixel the rule puts under it,
    and those just outside the field the window's colour."""
    x, y, width, height = FIELD
    left, top = device_edge(window_left + x * zoom, ratio), device_edge(window_top + y * zoom, ratio)
    right = device_edge(window_left + (x + width) * zoom, ratio)
    bottom = device_edge(window_top + (y + height) * zoom, ratio)
    pixels = shot.load()
    background = pixels[device_edge(window_left + 4 * zoom, ratio), device_edge(window_top + 4 * zoom, ratio)]
    outside = [(x, y) for x in range(left - 1, right + 1) for y in (top - 1, bottom)] + \
              [(x, y) for y in range(top, bottom) for x in (left - 1, right)]
    for x, y in outside:
        if pixels[x, y] != background:
            fail("device pixel %s just outside the field at %s shows %s, not the window's %s"
                 % ((x, y), (left, top, right, bottom), pixels[x, y], background))
    rows = [[None] * width for _ in range(height)]
    for j in range(bottom - top):
        v = picture_pixel(j, bottom - top, height)
        for i in range(right - left):
            u = picture_pixel(i, right - left, width)
            colour = pixels[left + i, top + j]
            if rows[v][u] is None:
                rows[v][u] = colour
            elif rows[v][u] != colour:
                fail("device pixel %s of the field shows %s, where picture pixel %s shows %s: not the rule"
                     % ((i, j), colour, (u, v), rows[v][u]))
    if any(None in row for row in rows):
        fail("the field's %d device pixels show only part of the picture" % (right - left))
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


class FirefoxPage(Page):
    """The page in Firefox, whose device pixel ratio the test sets as the browser's zoom does, with the field
    read off its screenshots in device pixels."""

    def set_ratio(self, ratio):
        self.ratio = ratio
        self.browser.send("browsingContext.setViewport", {"context": self.browser.context, "viewport":
                                                          {"width": DESKTOP[0], "height": DESKTOP[1]},
                                                          "devicePixelRatio": ratio})
        poll(lambda: self.script("return devicePixelRatio") == ratio, "the ratio of %s" % ratio, self.timeout)
        self.script(NEXT_FRAME)

    def field(self):
        shot = self.browser.send("browsingContext.captureScreenshot", {"context": self.browser.context})
        return field_by_rule(Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB"), self.left,
                             self.top, 1, self.ratio)


def redrawn(url, timeout):
    """A desktop page whose ratio changes, as the browser's zoom changes it, shows its field anew at the new
    ratio by the rule, with no press: in Firefox, whose ratio the test can change while the page is open."""
    browser = start("firefox")
    try:
        page = FirefoxPage(browser, url, timeout)
        page.ratio = 1
        page.set_up_clear_start()
        before = page.field()
        for ratio in DESKTOP_RATIOS:
            page.set_ratio(ratio)
            if page.field() != before:
                fail("at ratio %s the field is not the one shown at 1" % ratio)
            print("desktop: the field drawn anew at ratio %s by the rule" % ratio)
    finally:
        browser.quit()


def play(page, first, screenshots):
    """The fit, then taps on every button; on the first screen also a result before any set-up and a cancelled
    touch."""
    page.check_fit()
    if first:
        result_before_set_up(page)
    arrows(page)
    if screenshots:
        page.screenshot().save(os.path.join(screenshots, "web_touch_%dx%d@%s.png" % (page.size + (page.ratio,))))
    if first:
        cancelled_touch(page)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screenshots", help="a folder for the screens with their finished trials")
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("folder", help="the built page: index.html with its .js and .wasm")
    args = parser.parse_args()

    server = serve(args.folder)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    try:
        for ratio, screens in SCREENS:
            driver = chromium_driver(ratio)
            try:
                page = None
                for size, kind in screens:
                    if kind == "turned":
                        page.turn(size, ratio)
                    else:
                        page = ZoomedPage(driver, url, args.timeout, size, ratio, touch=kind != "desktop")
                    play(page, first=page.size == SCREENS[0][1][0][0], screenshots=args.screenshots)
            finally:
                driver.quit()
        redrawn(url, args.timeout)
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
