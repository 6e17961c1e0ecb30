# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser engines the web tests drive, each behind the same few calls: Chromium through chromedriver and
its DevTools, Firefox through WebDriver BiDi, its own remote protocol (Debian has no geckodriver), and
WebKitGTK through WebKitWebDriver in an Xvfb of its own. Coordinates are the page's CSS pixels, which at the
ratio of 1 that each engine is run at are the screenshots' pixels too."""

import base64
import io
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading

import websocket
from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitService

from trial import fail, poll

ENGINES = ["chromium", "firefox", "webkit"]
# WebDriver's values of the keys the tests type.
TAB, SPACE, SHIFT = "\ue004", "\ue00d", "\ue008"
# The keys held down: WebDriver's value, and for DevTools the event's key, virtual key code, text and whether
# it is the keypad's.
HELD_KEYS = {
    "Space": ("\ue00d", " ", 32, " ", False),
    "Enter": ("\ue006", "Enter", 13, "\r", False),
    "NumpadEnter": ("\ue007", "Enter", 13, "\r", True),
}
# Firefox's settings for a test: a window that takes keys without the desktop's focus, and nothing fetched
# of its own.
FIREFOX_PREFERENCES = {
    "focusmanager.testmode": True,
    "browser.shell.checkDefaultBrowser": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "app.update.disabledForTesting": True,
    "services.settings.server": "",
    "browser.safebrowsing.update.enabled": False,
}
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def program(variable, name):
    return os.environ.get(variable) or shutil.which(name) or fail("no %s on PATH" % name)


def chromium_driver(ratio=1):
    """Headless Chromium without WebGL (the page draws on a 2D canvas), closed to the network, through
    chromedriver, on a screen of that device pixel ratio."""
    options = webdriver.ChromeOptions()
    options.binary_location = program("CHROMIUM", "chromium")
    for flag in ["--headless=new", "--disable-3d-apis", "--window-size=800,800",
                 "--force-device-scale-factor=%s" % ratio,
                 "--no-first-run", "--disable-quic", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync"]:
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    return webdriver.Chrome(service=ChromeService(program("CHROMEDRIVER", "chromedriver")), options=options)


class Browser:
    """One engine's browser: get(url), script(body) with the body's return value (a promise settled) as
    JSON, click(x, y, times), type([("down" or "up", key)...]), hold(key, repeats), image(x, y, width,
    height) and quit(). What it cannot do here is in lacks, with why: tests skip it by name."""

    name = ""
    lacks = {}

    def skips(self, what):
        if what not in self.lacks:
            return False
        print("skipped in %s: %s (%s)" % (self.name, what, self.lacks[what]))
        return True

    def hold(self, key, repeats):
        """Holds a key down through at least repeats of the keyboard's repeats, then lets it go; returns the
        key's presses that the page saw, as [key, code, repeat]."""
        self.script("window.keysSeen = []; if (!window.keysHeard) addEventListener('keydown', (e) => "
                    "keysSeen.push([e.key, e.code, e.repeat]), true); window.keysHeard = true;")
        self.hold_down(key, repeats)
        return self.script("return keysSeen")

    def hold_down(self, key, repeats):
        """WebDriver takes a key pressed again before it is let go for a repeat."""
        value = HELD_KEYS[key][0]
        self.type([("down", value)] * (repeats + 1) + [("up", value)])


class SeleniumBrowser(Browser):
    """An engine driven through a WebDriver of its own, with Selenium."""

    def get(self, url):
        self.driver.get(url)

    def script(self, body):
        return self.driver.execute_script(body)

    def click(self, x, y, times=1):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y)
        for _ in range(times):
            actions.pointer_action.click()
        actions.perform()

    def type(self, strokes):
        actions = ActionBuilder(self.driver)
        for kind, key in strokes:
            (actions.key_action.key_down if kind == "down" else actions.key_action.key_up)(key)
        actions.perform()

    def image(self, x, y, width, height):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB").crop(
            (x, y, x + width, y + height))

    def quit(self):
        self.driver.quit()


class Chromium(SeleniumBrowser):
    name = "chromium"

    def __init__(self):
        self.driver = chromium_driver()

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def image(self, x, y, width, height):
        clip = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        shot = self.cdp("Page.captureScreenshot", {"format": "png", "clip": clip})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def click(self, x, y, times=1):
        """Through DevTools, as chromedriver's actions are, without their wait after each."""
        self.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for n in range(times):  # a quick run of clicks, each counted on from the one before
            for kind in ("mousePressed", "mouseReleased"):
                self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                      "buttons": 1 if kind == "mousePressed" else 0,
                                                      "clickCount": n + 1})

    def preload(self, body):
        """Runs body in every document the browser loads from now on, before the document's own scripts."""
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": body})

    def hold_down(self, key, repeats):
        """The keyboard's own repeats, through DevTools."""
        _, name, code, text, keypad = HELD_KEYS[key]
        event = {"key": name, "code": key, "windowsVirtualKeyCode": code, "isKeypad": keypad}
        for repeat in range(repeats + 1):
            self.cdp("Input.dispatchKeyEvent", dict(event, type="keyDown", text=text, autoRepeat=repeat > 0))
        self.cdp("Input.dispatchKeyEvent", dict(event, type="keyUp"))


class WebKit(SeleniumBrowser):
    """MiniBrowser, WebKitGTK's own small browser, in Xvfb: WebKitGTK has no headless mode."""

    name = "webkit"
    lacks = {
        "the accessibility tree": "WebKitWebDriver reads no accessibility tree",
        "the installability report": "WebKitGTK installs no web apps",
        "a pinned clock": "WebKitWebDriver runs no script before a page's own",
        "forced colours": "WebKitWebDriver emulates no forced colours",
    }

    def __init__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-ardelay", "100", "-arinterval", "20"],  # a held key repeats soon, and often
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip() or fail("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number  # WebKitWebDriver starts the browser with its own environment
        options = WebKitOptions()
        options.binary_location = os.environ.get("MINIBROWSER") or MINIBROWSER
        options.add_argument("--automation")
        # The driver started here and spoken to as a remote one: Selenium 4.8 (Debian 12) starts WebKitWebDriver
        # itself only without arguments, later versions take a service.
        self.service = WebKitService(program("WEBKITWEBDRIVER", "WebKitWebDriver"), service_args=["--host=127.0.0.1"])
        try:
            self.service.start()
            self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
        except Exception:
            self.service.stop()
            self.xvfb.kill()
            raise

    def hold_down(self, key, repeats):
        """WebKitWebDriver takes a key pressed again for a new press, never for a repeat: the key is held down
        on the X server's own keyboard instead, whose repeats run until the page has seen enough of them."""
        keysym = {"Space": "space", "Enter": "Return", "NumpadEnter": "KP_Enter"}[key]
        xdotool = program("XDOTOOL", "xdotool")
        subprocess.run([xdotool, "keydown", keysym], check=True)
        try:
            poll(lambda: self.script("return keysSeen.length") > repeats, "%d repeats of %s" % (repeats, key), 30)
        finally:
            subprocess.run([xdotool, "keyup", keysym], check=True)

    def quit(self):
        try:
            super().quit()
        finally:
            self.service.stop()
            self.xvfb.kill()
            self.xvfb.wait()


class Firefox(Browser):
    """Headless Firefox, on a profile of its own, spoken to in WebDriver BiDi over its WebSocket."""

    name = "firefox"
    lacks = {
        "the accessibility tree": "WebDriver BiDi reads no accessibility tree",
        "the installability report": "Firefox on the desktop installs no web apps",
        "forced colours": "WebDriver BiDi emulates no forced colours",
    }

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="firefox.")
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in FIREFOX_PREFERENCES.items():
                prefs.write('user_pref("%s", %s);\n' % (name, json.dumps(value)))
        self.process = subprocess.Popen(
            [program("FIREFOX", "firefox-esr"), "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port", "0", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put(line) for line in self.process.stderr], daemon=True).start()
        address = None
        try:
            while not address:
                line = lines.get(timeout=60)
                if "WebDriver BiDi listening on " in line:
                    address = line.split("WebDriver BiDi listening on ")[1].strip()
            self.socket = websocket.create_connection(address + "/session", suppress_origin=True, timeout=60)
        except (queue.Empty, OSError) as error:
            self.quit()
            fail("Firefox's WebDriver BiDi did not answer: %s" % error)
        self.last = 0
        self.send("session.new", {"capabilities": {}})
        # A tab of its own: the tab Firefox starts with never has the focus, and a page without it takes no
        # key as a press of its buttons.
        self.context = self.send("browsingContext.create", {"type": "tab", "background": False})["context"]
        self.send("browsingContext.setViewport", {"context": self.context, "viewport": {"width": 800, "height": 800},
                                                  "devicePixelRatio": 1})

    def send(self, method, parameters):
        """A command, and its result once it comes; the events in between are not listened to."""
        self.last += 1
        self.socket.send(json.dumps({"id": self.last, "method": method, "params": parameters}))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get("id") == self.last:
                if answer.get("type") == "error":
                    raise RuntimeError("%s: %s: %s" % (method, answer.get("error"), answer.get("message")))
                return answer["result"]

    def get(self, url):
        self.send("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def script(self, body):
        answer = self.send("script.callFunction", {
            "functionDeclaration": "async function () { return JSON.stringify(await (async () => { %s })() ?? null); }"
                                   % body,
            "target": {"context": self.context}, "awaitPromise": True})
        if answer["type"] == "exception":
            raise RuntimeError("%s: %s" % (body, answer["exceptionDetails"]["text"]))
        return json.loads(answer["result"]["value"])

    def perform(self, source):
        self.send("input.performActions", {"context": self.context, "actions": [source]})

    def click(self, x, y, times=1):
        self.perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": [{"type": "pointerMove", "x": x, "y": y}]
                      + [{"type": "pointer" + kind, "button": 0} for _ in range(times) for kind in ("Down", "Up")]})

    def type(self, strokes):
        self.perform({"type": "key", "id": "keyboard",
                      "actions": [{"type": "key" + kind.capitalize(), "value": key} for kind, key in strokes]})

    def image(self, x, y, width, height):
        shot = self.send("browsingContext.captureScreenshot", {
            "context": self.context, "clip": {"type": "box", "x": x, "y": y, "width": width, "height": height}})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def preload(self, body):
        self.send("script.addPreloadScript", {"functionDeclaration": "() => { %s }" % body})

    def quit(self):
        try:
            if getattr(self, "socket", None):
                self.send("browser.close", {})
            self.process.wait(timeout=30)
        except (RuntimeError, OSError, websocket.WebSocketException, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


def start(engine):
    return {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}[engine]()
