#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page's window against the window every back end must show, tests/window.tsv, in a browser engine
(headless Chromium, headless Firefox or WebKitGTK in Xvfb), served from 127.0.0.1.

On the page: the title, the window's size, each of the table's buttons (a TBitBtn) and its field (the
TImage) where the table puts them, with its caption, the field's canvas of as many pixels as the field, and
nothing else in the window; in Chromium's accessibility tree each with its name and description (a button
without a name of its own is named by its caption; the field is a picture); Tab and Shift+Tab move through
the buttons in the table's tab order.

Usage: web_form.py [--engine chromium|firefox|webkit] [--timeout S] PAGE_FOLDER
"""

import argparse

import layout
from trial import fail
from web_engines import ENGINES, SHIFT, TAB, start
from web_trial import NEXT_FRAME, WINDOW, Page, accessible_nodes, serve, value

ELEMENTS = {"TBitBtn": "BUTTON", "TImage": "CANVAS"}  # what a page shows each class of component as
HEADING = "Дарновик"
DESCRIPTION = "Управление без обратной связи: ведите невидимый объект стрелками к мишени по памяти."
STRUCTURE = ("const main = [...document.querySelectorAll('main')], headings = [...document.querySelectorAll('h1')];"
             "const r = headings[0]?.getBoundingClientRect();"
             "return {main: main.length, window: !!main[0]?.contains(%s),"
             " text: !!main[0]?.querySelector('p')?.textContent.includes('«Результат»'),"
             " headings: headings.map(h => h.textContent), area: r && r.width * r.height,"
             " description: document.querySelector('meta[name=description]')?.content ?? null};" % WINDOW)


def structure(page):
    """The window and its line of text in the page's one main landmark, a level-one heading that screen
    readers alone meet, and the page's description; in Chromium's accessibility tree, the landmark and the
    heading by name."""
    found = page.script(STRUCTURE)
    wanted = {"main": 1, "window": True, "text": True, "headings": [HEADING], "area": found["area"],
              "description": DESCRIPTION}
    if found != wanted or not found["area"] or found["area"] > 1:
        fail("the page's structure is %s" % found)
    if not page.browser.skips("the accessibility tree"):
        nodes = accessible_nodes(page).values()
        roles = [(value(n, "role"), value(n, "name")) for n in nodes if value(n, "role") in ("main", "heading")]
        if roles != [("main", ""), ("heading", HEADING)]:
            fail("the accessibility tree's landmarks and headings are %s" % roles)
    print("structure: the window and its text in main, the heading %r shown to screen readers alone, the"
          " description" % HEADING)


def forced_colours(page):
    """In forced colours with a light theme, the field, white on a white page, keeps an edge of the text's
    colour all round, just outside it."""
    if page.browser.skips("forced colours"):
        return
    page.browser.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "forced-colors", "value": "active"},
                                                                 {"name": "prefers-color-scheme", "value": "light"}]})
    try:
        page.script(NEXT_FRAME)
        x, y, width, height = page.field_box
        ring = page.grab(x - 1, y - 1, width + 2, height + 2)
        edge = ring[0] + ring[-1] + [row[0] for row in ring] + [row[-1] for row in ring]
        inside, outside = ring[1][1], page.grab(x - 3, y - 3, 1, 1)[0][0]
        if len(set(edge)) != 1 or edge[0] in (inside, outside):
            fail("in forced colours the field's edge shows %s, the field %s, around it %s"
                 % (sorted(set(edge)), inside, outside))
    finally:
        page.browser.cdp("Emulation.setEmulatedMedia", {"features": []})
    print("forced colours: the field's edge %s between the field's %s and the page's %s" % (edge[0], inside, outside))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", choices=ENGINES, default="chromium", help="the browser engine")
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("folder", help="the built page")
    args = parser.parse_args()
    window, components = layout.window()
    if any(c.cls not in ELEMENTS for c in components):
        fail("the table holds components this test does not know: %s" % [c for c in components
                                                                           if c.cls not in ELEMENTS])
    buttons = [c for c in components if c.cls == "TBitBtn"]
    fields = [c for c in components if c.cls == "TImage"]

    server = serve(args.folder)
    browser = start(args.engine)
    try:
        page = Page(browser, "http://127.0.0.1:%d/index.html" % server.server_address[1], args.timeout)
        title = page.script("return document.title")
        if title != window.caption:
            fail("the page's title is %r, the table's %r" % (title, window.caption))
        if list(page.size) != [window.width, window.height]:
            fail("the window is %s, the table's %s" % (page.size, (window.width, window.height)))
        # Everything in the window, in its client coordinates, as the browser laid it out.
        shown = page.script(
            "const w = document.querySelector('canvas').offsetParent;"
            "const box = w.getBoundingClientRect();"
            "return [...w.children].filter(e => e.getClientRects().length).map(e => {"
            " const r = e.getBoundingClientRect();"
            " return [e.tagName, [r.left - box.left, r.top - box.top, r.width, r.height], e.textContent,"
            " e.width || 0, e.height || 0]; });")
        wanted = [[ELEMENTS[c.cls], [c.left, c.top, c.width, c.height], c.caption or "",
                   c.width if c.cls == "TImage" else 0, c.height if c.cls == "TImage" else 0] for c in components]
        if sorted(shown) != sorted(wanted):
            fail("the window holds %s, the table %s" % (sorted(shown), sorted(wanted)))
        print("the window: %d × %d, the buttons and the field at the table's places, with the table's captions"
              % (window.width, window.height))
        structure(page)
        page.field_box = (fields[0].left, fields[0].top, fields[0].width, fields[0].height)
        forced_colours(page)

        if not browser.skips("the accessibility tree"):
            nodes = accessible_nodes(page).values()
            found = sorted((value(n, "name"), value(n, "description")) for n in nodes if value(n, "role") == "button")
            named = sorted((c.accessible_name or c.caption, c.accessible_description or "") for c in buttons)
            if found != named:
                fail("the accessible buttons are %s, the table's %s" % (found, named))
            # The field's description is what it shows, as on the desktop: an empty field before the first press.
            pictures = [(value(n, "name"), value(n, "description")) for n in nodes if value(n, "role") == "image"]
            if pictures != [(f.accessible_name, "Поле пусто.") for f in fields]:
                fail("the page's pictures are %s, the table's field %s" % (pictures, fields))
            print("screen readers: the buttons' names and descriptions and the field's name are the table's")

        # From outside the window, Tab goes through the buttons in the table's order, and Shift+Tab back.
        captions = [c.caption for c in layout.tab_order(components)]
        page.script("document.activeElement.blur()")
        forward = []
        for _ in captions:
            page.keys([TAB])
            forward.append(page.script("return document.activeElement.textContent"))
        backward = [forward[-1]]
        for _ in captions[1:]:
            browser.type([("down", SHIFT), ("down", TAB), ("up", TAB), ("up", SHIFT)])
            backward.append(page.script("return document.activeElement.textContent"))
        if forward != captions or backward != captions[::-1]:
            fail("Tab goes %s and Shift+Tab %s; the table's order is %s" % (forward, backward, captions))
        print("Tab and Shift+Tab: %s" % " → ".join(forward))
    finally:
        browser.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
