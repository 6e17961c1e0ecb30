#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the layout the Windows program carries, its resource TFORM1, against the form file: the form's
class, name, place, size and title; each component's class, name, geometry, caption, accessible name and
description and click handler, in the form's order; the tab order. Both are read here, each its own way.

Usage: check_tform1.py PROGRAM.exe FORM.ui
"""

import sys
import xml.etree.ElementTree as ElementTree

from check_exe import RT_RCDATA, Executable, fail


def from_form(path):
    """The records TFORM1 should hold, as lists of fields, from the form file."""
    root = ElementTree.parse(path).getroot()
    window = root.find("widget")

    def text(widget, name):
        return widget.findtext("property[@name='%s']/string" % name) or ""

    def geometry(widget):
        return [widget.findtext("property[@name='geometry']/rect/" + edge) for edge in ("x", "y", "width", "height")]

    records = [["form", root.findtext("class"), window.get("name"), *geometry(window), text(window, "windowTitle")]]
    for widget in window.findall("widget"):
        records.append(["component", widget.get("class"), widget.get("name"), *geometry(widget), text(widget, "text"),
                        text(widget, "accessibleName"), text(widget, "accessibleDescription"),
                        text(widget, "OnClick")])
    records.append(["tab"] + [stop.text for stop in root.findall("tabstops/tabstop")])
    return records


def main():
    program, form = sys.argv[1:]
    with open(program, "rb") as exe:
        layouts = [body for kind, name, body in Executable(exe.read()).resources()
                   if kind == RT_RCDATA and name == "TFORM1"]
    if len(layouts) != 1:
        fail("%s holds %d resources TFORM1" % (program, len(layouts)))
    text = layouts[0].decode("utf-8")
    if not text.endswith("\n"):
        fail("TFORM1 does not end its last line")
    carried = [line.split("\t") for line in text[:-1].split("\n")]
    expected = from_form(form)
    for number, (have, want) in enumerate(zip(carried, expected), 1):
        if have != want:
            fail("TFORM1's line %d is %r, the form file gives %r" % (number, have, want))
    if len(carried) != len(expected):
        fail("TFORM1 has %d lines, the form file gives %d" % (len(carried), len(expected)))
    print("TFORM1: %d lines, the form, %d components and the tab order, as %s has them"
          % (len(carried), len(carried) - 2, form))


if __name__ == "__main__":
    main()
