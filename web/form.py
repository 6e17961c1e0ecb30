#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the web page from its template and the desktop's form: the window's title, its size, each button
at its place with its caption, accessible name and description, and the field as a picture with its name
and description, from res/unit1.ui, so that the page and the desktop program have one source.

The buttons follow in the form's tab order, which on a page is the order of the elements; each names the
handler its click is bound to (its OnClick). The template's @TITLE@, @FORM_STYLE@ and @FORM@ are replaced.

Usage: form.py FORM.ui TEMPLATE OUTPUT
"""

import html
import sys
import xml.etree.ElementTree as ElementTree


def string(widget, name):
    """A string property of the widget, or an empty string."""
    found = widget.find("property[@name='%s']/string" % name)
    return found.text or "" if found is not None else ""


def geometry(widget):
    rect = widget.find("property[@name='geometry']/rect")
    return [int(rect.find(edge).text) for edge in ("x", "y", "width", "height")]


def accessible(name, description, element_id):
    """The attributes that give a screen reader the widget's name and description, where the form sets them."""
    attributes = ' aria-label="%s"' % html.escape(name) if name else ""
    if description:
        attributes += ' aria-describedby="%s-description"' % element_id
    return attributes


def main():
    form_file, template_file, output_file = sys.argv[1:]
    form = ElementTree.parse(form_file).getroot()
    window = form.find("widget")
    widgets = {widget.get("name"): widget for widget in window.findall("widget")}
    handlers = {name: string(widget, "OnClick") for name, widget in widgets.items()}
    tab_order = [stop.text for stop in form.findall("tabstops/tabstop")]
    # The widgets outside the tab order first, in the form's order (the field), then the buttons in it.
    order = [name for name in widgets if name not in tab_order] + tab_order

    width, height = geometry(window)[2:]
    # Every length in window pixels, times the page's zoom.
    style = ["  #%s { width: calc(%dpx * var(--zoom)); height: calc(%dpx * var(--zoom)); }"
             % (window.get("name"), width, height)]
    elements, descriptions = [], []
    for name in order:
        widget = widgets[name]
        x, y, w, h = geometry(widget)
        style.append("  #%s { left: calc(%dpx * var(--zoom)); top: calc(%dpx * var(--zoom)); "
                     "width: calc(%dpx * var(--zoom)); height: calc(%dpx * var(--zoom)); }" % (name, x, y, w, h))
        label, description = string(widget, "accessibleName"), string(widget, "accessibleDescription")
        # The field's description is what it shows, which the page writes after every press.
        described = description or widget.get("class") == "TImage"
        attributes = accessible(label, described, name)
        if widget.get("class") == "TBitBtn":
            elements.append('<button id="%s" type="button" data-click="%s"%s>%s</button>'
                            % (name, handlers[name], attributes, html.escape(string(widget, "text"))))
        elif widget.get("class") == "TImage":
            # The field holds the program's pixels, one to each of the canvas's.
            elements.append('<canvas id="%s" width="%d" height="%d" role="img"%s></canvas>'
                            % (name, w, h, attributes))
        else:
            sys.exit("form.py: the page has no element for %s, a %s" % (name, widget.get("class")))
        if described:
            descriptions.append('<span id="%s-description">%s</span>' % (name, html.escape(description)))
    if descriptions:
        elements.append("<div hidden>%s</div>" % "".join(descriptions))
    markup = '<div id="%s" class="form">\n%s\n</div>' % (window.get("name"), "\n".join(elements))

    with open(template_file, encoding="utf-8") as file:
        text = file.read()
    for placeholder, value in [("@TITLE@", html.escape(string(window, "windowTitle"))),
                               ("@FORM_STYLE@", "\n".join(style)), ("@FORM@", markup)]:
        if placeholder not in text:
            sys.exit("form.py: %s has no %s" % (template_file, placeholder))
        text = text.replace(placeholder, value)
    with open(output_file, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main()
