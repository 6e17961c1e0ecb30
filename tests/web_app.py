#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page as an installed app, in a browser engine (headless Chromium, headless Firefox or WebKitGTK in
Xvfb): installable, offline after one visit, and a new build taken whole, beside another copy of the page.

The page is served from a folder of its own on 127.0.0.1, the way a host serves it (the .br beside a file
when the browser takes brotli, .wasm as application/wasm), and a second copy from another folder of the same
host. Chromium's own installability report must list no error, and the manifest it parsed must have the
program's names and its icons, the maskable one with the badge inside the safe zone. After one visit to each
copy, each has a store of its own and the first copy's is left whole. The server is stopped: each copy must
open at its start URL, its first frame as online, and a whole trial must play; a file outside the build, or
outside the page's folder, must fail as it would without the worker. Then a changed build is served in the
first folder: the next load still runs the old build whole, the one after it the new build, and of that
folder only the new build's store is left, while the other copy's store is as it was and, offline again, its
trial plays.

Usage: web_app.py [--engine chromium|firefox|webkit] [--timeout S] PAGE_FOLDER
"""

import argparse
import functools
import http.server
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import urllib.parse
import urllib.request

from PIL import Image

from trial import fail, play_trial, poll
from web_engines import ENGINES, start
from web_trial import CLIENT, Page, result_before_set_up

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, "..", "web")
FOLDER = "app"  # the page's folder on the host
OTHER = "other"  # another copy's, on the same host
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".svg": "image/svg+xml", ".png": "image/png", ".webmanifest": "application/manifest+json",
         ".txt": "text/plain"}
NAME = "Дарновик"
ICONS = [("darnovik-192.png", "192x192", "any"), ("darnovik-512.png", "512x512", "any"),
         ("darnovik-maskable-512.png", "512x512", "maskable")]
CHANGED_TEXT = "Новая сборка."
# Every icon that the page and its manifest name, with how each answers: its status and its type.
OFFLINE_ICONS = ("const manifest = await (await fetch('darnovik.webmanifest')).json();"
                 "const names = [...document.querySelectorAll('link[rel~=icon], link[rel=apple-touch-icon]')]"
                 ".map(l => l.getAttribute('href')).concat(manifest.icons.map(i => i.src));"
                 "const answers = await Promise.all(names.map(n => fetch(n).then(r => [r.status,"
                 " r.headers.get('Content-Type')], e => e.name)));"
                 "return Object.fromEntries(names.map((n, i) => [n, answers[i]]));")


class Host(http.server.BaseHTTPRequestHandler):
    """A static host: the precompressed file when the browser takes its encoding. Keeps what it sent."""

    def __init__(self, *args, root, sent, **kwargs):
        self.root, self.sent = root, sent
        super().__init__(*args, **kwargs)

    # The connections open, which a stop ends: a browser may open one ahead and send on it later.
    def setup(self):
        super().setup()
        self.server.connections.add(self.connection)

    def finish(self):
        self.server.connections.discard(self.connection)
        super().finish()

    def do_GET(self):
        path = os.path.join(self.root, self.path.split("?")[0].lstrip("/"))
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return
        headers = {"Content-Type": TYPES.get(os.path.splitext(path)[1], "application/octet-stream"),
                   "Vary": "Accept-Encoding"}
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in [("br", ".br"), ("gzip", ".gz")]:
            if encoding in accepted and os.path.isfile(path + suffix):
                path += suffix
                headers["Content-Encoding"] = encoding
                break
        with open(path, "rb") as file:
            body = file.read()
        self.sent.append((self.path, headers.get("Content-Encoding")))
        self.send_response(200)
        for name, value in dict(headers, **{"Content-Length": str(len(body))}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


def serve(root, port=0):
    sent = []
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Host, root=root, sent=sent))
    server.connections = set()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, sent


def stop(server):
    """The host gone, with every connection it had open."""
    server.shutdown()
    server.server_close()
    for connection in list(server.connections):
        try:
            connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass  # closed meanwhile


def build_files(folder):
    """The files the worker keeps, from the worker the build wrote."""
    with open(os.path.join(folder, "serviceworker.js"), encoding="utf-8") as file:
        text = file.read()
    start = text.index("const FILES = ") + len("const FILES = ")
    return list(json.loads(text[start:text.index(";", start)]))


def copy_page(build, root, name=FOLDER):
    """The built page's folder, as a host holds it, into the folder name of root."""
    folder = os.path.join(root, name)
    os.makedirs(folder)
    for name in os.listdir(build):
        if os.path.isfile(os.path.join(build, name)):
            shutil.copy(os.path.join(build, name), folder)
    # A file of the host's beside the build, and one outside the page's folder: neither is the worker's.
    for path in [os.path.join(folder, "notes.txt"), os.path.join(root, "outside.txt")]:
        with open(path, "w", encoding="utf-8") as file:
            file.write("not the page's\n")
    return folder


def change_build(folder):
    """Another build of the page: other text on the page and another program's script, its worker made anew by
    the build's own generator. The changed files' compressed copies go, so the host sends them plain."""
    for name, old, new in [("index.html", "</p>", CHANGED_TEXT + "</p>"),
                           ("darnovik.js", None, "\nwindow.darnovikBuild = 'changed';\n")]:
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as file:
            before = file.read()
        text = before.replace(old, new) if old else before + new
        if text == before:
            fail("could not change %s" % name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
    for name in ["index.html", "darnovik.js", "serviceworker.js"]:
        for suffix in [".br", ".gz"]:
            if os.path.exists(os.path.join(folder, name + suffix)):
                os.remove(os.path.join(folder, name + suffix))
    subprocess.run([sys.executable, os.path.join(WEB, "serviceworker.py"), os.path.join(WEB, "serviceworker.js"),
                    os.path.join(folder, "serviceworker.js"), folder] + build_files(folder), check=True)


def stores(page):
    return page.script("return caches.keys()")


def stored(page, store):
    return page.script("return caches.open(%s).then(c => c.keys()).then(k => k.map(r => r.url))" % json.dumps(store))


def worker_settled(page):
    """The origin's stores, once the registration has an active worker and no other on the way. The stores
    are read first: a new worker's store, seen there, is then either still being filled, and the worker on
    its way, or the active worker's."""
    keys = stores(page)
    state = page.script("return navigator.serviceWorker.getRegistration().then(r => r && "
                        "[r.active?.state, !!r.installing, !!r.waiting])")
    return keys if state == ["activated", False, False] else None


def image(url):
    with urllib.request.urlopen(url) as answer:
        return Image.open(io.BytesIO(answer.read()))


def check_icons(icons, base):
    """The manifest's icons are PNGs of their stated sizes; the maskable one and the apple-touch icon are
    opaque, and a mask's cut, anywhere outside the middle circle of 4/5 of the size, takes only background."""
    for name, sizes, purpose in icons + [("darnovik-180.png", "180x180", "ios")]:
        picture = image(base + name)
        if picture.format != "PNG" or "%dx%d" % picture.size != sizes:
            fail("%s is a %s of %s" % (name, picture.format, picture.size))
        if purpose == "any":
            continue
        pixels = picture.convert("RGBA").load()
        size = picture.size[0]
        if any(pixels[x, y][3] != 255 for x in range(size) for y in range(size)):
            fail("%s has transparent pixels, which a mask or iOS would fill" % name)
        middle, safe = (size - 1) / 2, 0.4 * size
        outside = {pixels[x, y] for x in range(size) for y in range(size)
                   if (x - middle) ** 2 + (y - middle) ** 2 > safe ** 2}
        inside = {pixels[x, y] for x in range(size) for y in range(size)
                  if (x - middle) ** 2 + (y - middle) ** 2 < (safe / 2) ** 2}
        if len(outside) != 1 or outside & inside:
            fail("%s shows %d colours outside its safe zone" % (name, len(outside)))
    print("icons: %s, and darnovik-180.png for iOS; the maskable badge inside its safe zone" % [i[0] for i in icons])


def check_manifest(base):
    """The manifest names the app by an id, and shows two screenshots in the install dialog, a narrow one and a
    wide one, each a PNG of its stated size."""
    with urllib.request.urlopen(base + "darnovik.webmanifest") as answer:
        manifest = json.load(answer)
    if manifest.get("id") != "./":
        fail("the manifest's id is %r" % manifest.get("id"))
    factors = []
    for shot in manifest.get("screenshots", []):
        picture = image(base + shot["src"])
        width, height = picture.size
        if picture.format != "PNG" or "%dx%d" % picture.size != shot["sizes"] or not shot.get("label"):
            fail("the screenshot %s is a %s of %s" % (shot, picture.format, picture.size))
        factors.append((shot["form_factor"], "narrow" if width < height else "wide"))
    if factors != [("narrow", "narrow"), ("wide", "wide")]:
        fail("the manifest's screenshots are %s" % factors)
    print("manifest: the id %r, a narrow and a wide screenshot" % manifest["id"])


def installable(page, base):
    """Chromium's own report: no installability error, and the manifest it read with the program's names, the
    window's colour and the icons. Returns the start URL."""
    # The page links its manifest once the window is up.
    poll(lambda: page.script("return !!document.querySelector('link[rel=manifest]')"), "the manifest's link",
         page.timeout)
    errors = page.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
    if errors:
        fail("Chromium reports the page not installable: %s" % errors)
    answer = page.browser.cdp("Page.getAppManifest")
    if answer.get("errors") or answer["url"] != base + "darnovik.webmanifest":
        fail("the manifest %s has errors: %s" % (answer["url"], answer.get("errors")))
    # What DevTools leaves out of the manifest it parsed (the short name, the language, the icons' purposes)
    # is read from the manifest as sent.
    manifest, sent = answer["manifest"], json.loads(answer["data"])
    colour = "rgba(%d,%d,%d,1)" % page.grab(4, 4, 1, 1)[0][0]  # the window's, clear of every button
    wanted = {"name": NAME, "short_name": NAME, "lang": "ru", "display": "kStandalone", "startUrl": base,
              "scope": base, "themeColor": colour, "backgroundColor": colour}
    found = dict({key: manifest.get(key) for key in wanted}, short_name=sent.get("short_name"), lang=sent.get("lang"))
    if found != wanted or not manifest.get("description"):
        fail("the manifest Chromium read is %s, with %s" % (manifest, found))
    icons = [(icon["url"][len(base):], icon["sizes"], purpose) for icon, purpose in
             zip(manifest["icons"], [icon.get("purpose", "any") for icon in sent["icons"]])]
    if icons != ICONS:
        fail("the manifest's icons are %s" % icons)
    # Chromium resolves the id against the host's origin, not the manifest's folder.
    origin = urllib.parse.urljoin(base, "/")
    if manifest.get("id") != origin or [shot.get("formFactor") for shot in manifest.get("screenshots", [])] != \
            ["kNarrow", "kWide"]:
        fail("Chromium read the id %r and the screenshots %s" % (manifest.get("id"), manifest.get("screenshots")))
    check_icons(icons, base)
    print("installable: no errors; %s" % found)
    return manifest["startUrl"]


def online(page, base, sent, folder, others):
    """The worker keeps the whole build, each file as the host sent it, and the page's folder alone, in a store
    of its own beside the stores of the other copies on the host, others (name to what it keeps), which stay
    as they were. Returns the store's name and what it keeps."""
    kept = poll(lambda: worker_settled(page), "the worker", page.timeout)
    new = set(kept) - set(others)
    if len(new) != 1 or len(kept) != len(others) + 1:
        fail("after the first visit to %s the stores are %s, the other copies' %s" % (base, kept, list(others)))
    store = new.pop()
    check_stores(page, others)
    kept = sorted(url[len(base):] for url in stored(page, store))
    if kept != sorted(build_files(folder)):
        fail("the store %r keeps %s" % (store, kept))
    if page.browser.name == "chromium" and (urllib.parse.urlsplit(base).path + "darnovik.wasm", "br") not in sent:
        fail("the host never sent the .wasm's .br: %s" % sent)
    print("store %r keeps the %d files of the build" % (store, len(kept)))
    # Past the worker, as without it: a file beside the build, one that is missing, one outside the folder.
    answers = page.script("return Promise.all(['notes.txt', 'missing.txt', '../outside.txt'].map(u => fetch(u)"
                          ".then(r => r.status)))")
    if answers != [200, 404, 200]:
        fail("online, the host's own files answered %s" % answers)
    if sorted(url[len(base):] for url in stored(page, store)) != kept:
        fail("the worker kept what it was asked for beyond the build")
    return store, stored(page, store)


def check_stores(page, others):
    """The other copies' stores, each keeping what it kept."""
    for store, kept in others.items():
        if stored(page, store) != kept:
            fail("the other copy's store %r now keeps %s, where it kept %s" % (store, stored(page, store), kept))


def offline(page, first_frame):
    """With the server gone: the window as it was online, a whole trial, the .wasm still application/wasm,
    and what is not the build's fails, never answered from an old copy."""
    if page.script("return !navigator.serviceWorker.controller"):
        fail("offline, the page is not the worker's")
    if page.grab(0, 0, *CLIENT) != first_frame:
        fail("offline, the first frame differs from the online one")
    wasm = page.script("return fetch('darnovik.wasm').then(r => [r.headers.get('Content-Type'), r.status])")
    if wasm != ["application/wasm", 200]:
        fail("offline, darnovik.wasm comes as %s" % wasm)
    answers = page.script("return Promise.all(['notes.txt', '../outside.txt'].map(u => fetch(u)"
                          ".then(r => 'answered ' + r.status, e => e.name)))")
    if answers != ["TypeError", "TypeError"]:
        fail("offline, files that are not the build's were %s" % answers)
    icons = page.script(OFFLINE_ICONS)
    if not icons or any(answer != [200, "image/png"] and answer != [200, "image/svg+xml"] for answer in icons.values()):
        fail("offline, the icons answered %s" % icons)
    result_before_set_up(page)
    play_trial(page, fresh=False)
    print("offline: the same first frame, a whole trial, the .wasm as application/wasm, the icons %s" % sorted(icons))


def built(page):
    return page.script("return [document.body.textContent.includes(%s), window.darnovikBuild === 'changed']"
                       % json.dumps(CHANGED_TEXT))


def update(browser, url, old_store, others, timeout):
    """The next load after a new build still runs the old one whole; the load after that, the new one, and of
    its folder only the new build's store is left: the other copies' stores stay as they were."""
    page = Page(browser, url, timeout)
    if built(page) != [False, False]:
        fail("the first load after the update mixed or ran the new build: %s" % built(page))
    poll(lambda: set(worker_settled(page) or [old_store]) - {old_store} - set(others), "the new build's worker",
         timeout)
    page = Page(browser, url, timeout)
    if built(page) != [True, True]:
        fail("the second load after the update ran %s of the new build's page and program" % built(page))
    left = set(stores(page)) - set(others)
    if len(left) != 1 or old_store in left or len(stores(page)) != len(others) + 1:
        fail("after the update the stores are %s, the other copies' %s" % (stores(page), list(others)))
    check_stores(page, others)
    print("update: the next load ran the old build, the one after it the new build; stores %s, %s gone, the"
          " other copy's kept" % (stores(page), old_store))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", choices=ENGINES, default="chromium", help="the browser engine")
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("folder", help="the built page, with its worker and its .br and .gz files")
    args = parser.parse_args()

    root = tempfile.mkdtemp(prefix="web_app.")
    browser = start(args.engine)
    server = None
    try:
        folder = copy_page(args.folder, root)
        other = copy_page(args.folder, root, OTHER)
        server, sent = serve(root)
        port = server.server_address[1]
        base = "http://127.0.0.1:%d/%s/" % (port, FOLDER)
        check_manifest(base)
        page = Page(browser, base + "index.html", args.timeout)
        start_url = base if browser.skips("the installability report") else installable(page, base)
        store = online(page, base, sent, folder, {})
        first_frame = page.grab(0, 0, *CLIENT)
        # The other copy, installed beside the first, leaves it whole.
        other_base = "http://127.0.0.1:%d/%s/" % (port, OTHER)
        other_store = online(Page(browser, other_base + "index.html", args.timeout), other_base, sent, other,
                             dict([store]))
        print("the other copy: a store of its own, %r, the first copy's kept" % other_store[0])

        stop(server)
        server = None
        offline(Page(browser, start_url, args.timeout), first_frame)
        offline(Page(browser, other_base, args.timeout), first_frame)

        change_build(folder)
        server, sent = serve(root, port)
        update(browser, start_url, store[0], dict([other_store]), args.timeout)
        # The other copy, offline after the first one's update, as before it.
        stop(server)
        server = None
        offline(Page(browser, other_base, args.timeout), first_frame)
    finally:
        browser.quit()
        if server:
            stop(server)
        shutil.rmtree(root)


if __name__ == "__main__":
    main()
