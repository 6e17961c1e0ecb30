#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page's service worker from its template: the page's files with their SHA-256, and the build's
name, made from them. A build with other files gets another worker, which the browser takes as an update.

Usage: serviceworker.py TEMPLATE OUTPUT FOLDER FILE...
"""

import hashlib
import json
import sys


def main():
    template, output, folder, *files = sys.argv[1:]
    digests = {}
    for name in files:
        with open("%s/%s" % (folder, name), "rb") as file:
            digests[name] = hashlib.sha256(file.read()).hexdigest()
    build = hashlib.sha256(json.dumps(digests, sort_keys=True).encode()).hexdigest()[:16]
    with open(template, encoding="utf-8") as file:
        text = file.read()
    text = text.replace("@FILES@", json.dumps(digests, indent=2)).replace("@BUILD@", build)
    with open(output, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main()
