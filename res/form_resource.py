#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the Windows program's layout resource TFORM1 from the form file, so that the Windows window and
the others have one source.

TFORM1 is UTF-8 text, one record a line, its fields separated by one tab; a field with no value is empty.
Coordinates are the form's logical pixels (96 dpi).

    form       CLASS  NAME  LEFT  TOP  WIDTH  HEIGHT  TITLE
    component  CLASS  NAME  LEFT  TOP  WIDTH  HEIGHT  CAPTION  ACCESSIBLE-NAME  ACCESSIBLE-DESCRIPTION  ONCLICK
    tab        NAME...

The form comes first (its place on the screen, its client size), then each component in the form file's
order, then the tab order. ONCLICK names the handler a button's click is bound to.

Usage: form_resource.py FORM.ui OUTPUT
"""

import sys
import xml.etree.ElementTree as ElementTree


def string(widget, name):
    """A string property of the widget, or an empty string."""
    found = widget.find("property[@name='%s']/string" % name)
    return found.text or "" if found is not None else ""


def geometry(widget):
    rect = widget.find("property[@name='geometry']/rect")
    return [rect.find(edge).text for edge in ("x", "y", "width", "height")]


def record(*fields):
    for field in fields:
        if "\t" in field or "\n" in field:
            sys.exit("form_resource.py: %r holds a tab or a line break, which TFORM1 cannot" % field)
    return "\t".join(fields) + "\n"


def main():
    form_file, output_file = sys.argv[1:]
    root = ElementTree.parse(form_file).getroot()
    window = root.find("widget")
    text = record("form", root.findtext("class"), window.get("name"), *geometry(window),
                  string(window, "windowTitle"))
    for widget in window.findall("widget"):
        text += record("component", widget.get("class"), widget.get("name"), *geometry(widget),
                       string(widget, "text"), string(widget, "accessibleName"),
                       string(widget, "accessibleDescription"), string(widget, "OnClick"))
    text += record("tab", *[stop.text for stop in root.findall("tabstops/tabstop")])
    with open(output_file, "wb") as file:
        file.write(text.encode("utf-8"))


if __name__ == "__main__":
    main()
