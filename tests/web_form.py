#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page's window against the desktop's form file, in headless Chromium, served from 127.0.0.1.

Read from the form file here: the window's title and size, and each button's and the field's place, size,
caption, accessible name and description, and the tab order. On the page: the title, the window's size, each
button and the field where the form puts them, with its caption, and in Chromium's accessibility tree with
its name and description (a button without a name of its own is named by its caption; the field is a
picture); Tab and Shift+Tab move through the buttons in the form's order.

Usage: web_form.py [--timeout S] FORM.ui PAGE_FOLDER
"""

import argparse
import xml.etree.ElementTree as ElementTree

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from trial import fail
from web_trial import Page, accessible_nodes, browser, serve, value


def form_file(path):
    """The title, the window's size, and for each widget its class, geometry, caption, accessible name and
    description, by name; and the tab order."""
    root = ElementTree.parse(path).getroot()
    window = root.find("widget")

    def text(widget, name):
        return widget.findtext("property[@name='%s']/string" % name) or ""

    def geometry(widget):
        return [int(widget.findtext("property[@name='geometry']/rect/" + edge)) for edge in ("x", "y", "width", "height")]

    widgets = {w.get("name"): (w.get("class"), geometry(w), text(w, "text"), text(w, "accessibleName"),
                               text(w, "accessibleDescription")) for w in window.findall("widget")}
    tab_order = [stop.text for stop in root.findall("tabstops/tabstop")]
    return text(window, "windowTitle"), geometry(window)[2:], widgets, tab_order


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("form", help="the desktop's form file, res/unit1.ui")
    parser.add_argument("folder", help="the built page")
    args = parser.parse_args()
    title, size, widgets, tab_order = form_file(args.form)
    buttons = {name: w for name, w in widgets.items() if w[0] == "TBitBtn"}
    fields = [w for w in widgets.values() if w[0] == "TImage"]
    if len(buttons) + len(fields) != len(widgets) or len(fields) != 1:
        fail("the form holds widgets this test does not know: %s" % widgets)

    server = serve(args.folder)
    driver = browser()
    try:
        page = Page(driver, "http://127.0.0.1:%d/index.html" % server.server_address[1], args.timeout)
        if driver.title != title:
            fail("the page's title is %r, the form's %r" % (driver.title, title))
        if list(page.size) != size:
            fail("the window is %s, the form's %s" % (page.size, size))
        # What is in the window, in its client coordinates, as the browser laid it out.
        shown = page.script(
            "const w = document.querySelector('canvas').offsetParent.getBoundingClientRect();"
            "return [...document.querySelectorAll('button, canvas')].map(e => { const r = e.getBoundingClientRect();"
            " return [e.tagName, [r.left - w.left, r.top - w.top, r.width, r.height], e.textContent,"
            " e.width || 0, e.height || 0]; });")
        wanted = sorted(["BUTTON", geometry, caption, 0, 0] for _, geometry, caption, _, _ in buttons.values())
        wanted += [["CANVAS", geometry, "", geometry[2], geometry[3]] for _, geometry, _, _, _ in fields]
        if sorted(shown) != sorted(wanted):
            fail("the window holds %s, the form %s" % (sorted(shown), sorted(wanted)))
        print("the window: %d × %d, the buttons and the field at the form's places, the captions the form's"
              % tuple(size))

        nodes = accessible_nodes(page).values()
        found = sorted((value(n, "name"), value(n, "description")) for n in nodes if value(n, "role") == "button")
        named = sorted((name or caption, description) for _, _, caption, name, description in buttons.values())
        if found != named:
            fail("the accessible buttons are %s, the form's %s" % (found, named))
        pictures = [(value(n, "name"), value(n, "description")) for n in nodes if value(n, "role") == "image"]
        if pictures != [(f[3], f[4]) for f in fields]:
            fail("the page's pictures are %s, the form's field %s" % (pictures, fields))
        print("screen readers: the buttons' and the field's names and descriptions are the form's")

        # From outside the window, Tab goes through the buttons in the form's order, and Shift+Tab back.
        captions = [buttons[name][2] for name in tab_order]
        page.script("document.activeElement.blur()")
        forward = []
        for _ in captions:
            page.keys([Keys.TAB])
            forward.append(page.script("return document.activeElement.textContent"))
        backward = [forward[-1]]
        for _ in captions[1:]:
            ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            backward.append(page.script("return document.activeElement.textContent"))
        if forward != captions or backward != captions[::-1]:
            fail("Tab goes %s and Shift+Tab %s; the form's order is %s" % (forward, backward, captions))
        print("Tab and Shift+Tab: %s" % " → ".join(forward))
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
