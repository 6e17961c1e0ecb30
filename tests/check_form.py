#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The form file, res/unit1.ui, against the window every back end must show (tests/window.tsv): the window's
class, place, size and title; each component of the table and no other, of its class, at its place and size,
with its caption, accessible name and description and the handler its OnClick binds; and the tab order.

Usage: check_form.py FORM.ui
"""

import sys
import xml.etree.ElementTree as ElementTree

import layout


def text(widget, name):
    """A string property, or None where the form has none."""
    return widget.findtext("property[@name='%s']/string" % name)


def geometry(widget):
    rect = widget.find("property[@name='geometry']/rect")
    return tuple(int(rect.findtext(edge)) for edge in ("x", "y", "width", "height"))


def main():
    form = ElementTree.parse(sys.argv[1]).getroot()
    window, components = layout.window()
    widget = form.find("widget")
    faults = []

    def compare(what, found, wanted):
        if found != wanted:
            faults.append("%s: the form has %r, the table %r" % (what, found, wanted))

    compare("the window's class", form.findtext("class"), window.cls)
    compare("the window's place and size", geometry(widget), (window.left, window.top, window.width, window.height))
    compare("the window's title", text(widget, "windowTitle"), window.caption)
    children = {child.get("name"): child for child in widget.findall("widget")}
    compare("the components", sorted(children), sorted(c.name for c in components))
    for row in components:
        child = children.get(row.name)
        if child is None:
            continue
        compare(row.name + "'s class", child.get("class"), row.cls)
        compare(row.name + "'s geometry", geometry(child), (row.left, row.top, row.width, row.height))
        compare(row.name + "'s caption", text(child, "text"), row.caption)
        compare(row.name + "'s accessible name", text(child, "accessibleName"), row.accessible_name)
        compare(row.name + "'s accessible description", text(child, "accessibleDescription"),
                row.accessible_description)
        compare(row.name + "'s click handler", text(child, "OnClick"), row.handler)
    compare("the tab order", [stop.text for stop in form.findall("tabstops/tabstop")],
            [c.name for c in layout.tab_order(components)])
    for fault in faults:
        print("FAIL:", fault, file=sys.stderr)
    if faults:
        sys.exit(1)
    print("%s: the window and its %d components as tests/window.tsv has them" % (sys.argv[1], len(components)))


if __name__ == "__main__":
    main()
