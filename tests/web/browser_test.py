#!/usr/bin/python3
"""Plays the browser build in Debian's headless Chromium, driven through chromedriver.

Serves build-web/www on a loopback port, opens it with software WebGL on a phone-sized touch
screen and checks: the start-up lines on the console, a real frame of the showcase and of the
game (not blank), a touch on a button that the UI answers, and that the launch counter kept in
the browser's storage advanced after a reload. Fails when the page throws or logs an error.
Saves screenshots at phone and landscape viewports and prints the load and frame figures.

Usage: browser_test.py WWW_DIR SHOTS_DIR. Standard library only.
"""
import base64
import json
import os
import pathlib
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
import pngfile  # noqa: E402
FAILURES = []
PASSED = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    (PASSED if ok else FAILURES).append(what)
    return ok


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return True
        except OSError:
            time.sleep(0.1)
    return False


# ---------------------------------------------------------------- PNG pixels


def png_pixels(data):
    """(width, height, channels, rows of bytes) of an 8-bit RGB or RGBA PNG."""
    return pngfile.decode(data)


def frame_colours(data, step=4):
    """How many distinct colours (coarsely binned) and the share of non-black pixels."""
    width, height, channels, rows = png_pixels(data)
    seen, lit, total = set(), 0, 0
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            r, g, b = row[x * channels], row[x * channels + 1], row[x * channels + 2]
            seen.add((r >> 3, g >> 3, b >> 3))
            lit += (r + g + b) > 24
            total += 1
    return len(seen), lit / max(total, 1)


# ---------------------------------------------------------------- WebDriver


class Driver:
    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.session = None

    def call(self, method, path, body=None, timeout=60):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as res:
                return json.loads(res.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"{method} {path}: {e.read().decode(errors='replace')[:500]}") from None

    def start(self, user_data, width, height, ratio):
        args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
                f"--user-data-dir={user_data}", "--no-first-run", "--disable-gpu-sandbox",
                "--autoplay-policy=no-user-gesture-required"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start its sandbox as root
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {
                "binary": "/usr/bin/chromium", "args": args,
                "mobileEmulation": {"deviceMetrics": {"width": width, "height": height, "pixelRatio": ratio,
                                                      "touch": True}},
            },
            "goog:loggingPrefs": {"browser": "ALL"},
        }}}
        value = self.call("POST", "/session", caps, timeout=120)
        self.session = value["sessionId"]

    def s(self, path):
        return f"/session/{self.session}{path}"

    def go(self, url):
        self.call("POST", self.s("/url"), {"url": url})

    def js(self, script, *args):
        return self.call("POST", self.s("/execute/sync"), {"script": script, "args": list(args)})

    def screenshot(self):
        return base64.b64decode(self.call("GET", self.s("/screenshot")))

    def set_viewport(self, width, height, ratio):
        self.call("POST", self.s("/goog/cdp/execute"), {"cmd": "Emulation.setDeviceMetricsOverride", "params": {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True}})

    def tap(self, x, y):
        self.call("POST", self.s("/actions"), {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y)},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 120},
                        {"type": "pointerUp", "button": 0}]}]})

    def cdp(self, cmd, params=None):
        return self.call("POST", self.s("/goog/cdp/execute"), {"cmd": cmd, "params": params or {}})

    def network(self, offline=False, latency=0, mbits=0):
        """Chromium's network emulation: offline, or a latency in ms and a bandwidth (0: unlimited)."""
        rate = mbits * 1e6 / 8 if mbits else -1
        self.cdp("Network.emulateNetworkConditions", {"offline": offline, "latency": latency,
                                                       "downloadThroughput": rate, "uploadThroughput": rate})

    def browser_log(self):
        try:
            return self.call("POST", self.s("/se/log"), {"type": "browser"}) or []
        except RuntimeError:
            return []

    def quit(self):
        if self.session:
            try:
                self.call("DELETE", self.s(""), timeout=20)
            except Exception:  # the browser may already be gone
                pass


# ---------------------------------------------------------------- the checks


def wait_until(driver, script, seconds, *args):
    end = time.time() + seconds
    while time.time() < end:
        value = driver.js(script, *args)
        if value:
            return value
        time.sleep(0.1)
    return None


def lines(driver):
    return driver.js("return window.pwLines || [];") or []


EARLIER_ERRORS = []  # severe browser log entries read before the end (the log is read once)


def page_errors(driver):
    errors = list(driver.js("return window.pwErrors || [];") or [])
    errors += EARLIER_ERRORS
    errors += [e["message"] for e in driver.browser_log() if e.get("level") == "SEVERE"]
    return errors


def keep_errors_but_offline(driver):
    """Reads the browser's log so far, keeping its errors except the network's own while it was off."""
    for e in driver.browser_log():
        message = e.get("message", "")
        if e.get("level") == "SEVERE" and "ERR_INTERNET_DISCONNECTED" not in message \
                and "No network connection" not in message:
            EARLIER_ERRORS.append(e["message"])


def has_line(*texts):
    return f"return (window.pwLines || []).some(l => {json.dumps(list(texts))}.some(t => l.includes(t)));"


# The loading is over: the home panel is open, or the app-open ad it offers is on screen.
READY = ["[loading] the home panel is open", "Displayed app open ad"]


def wait_frames(driver, count, seconds=30):
    return wait_until(driver, "return window.Module && Module.pwStats && Module.pwStats().frames >= arguments[0];",
                      seconds, count)


def launch_number(driver):
    for line in reversed(lines(driver)):
        m = re.search(r"\[web\] launch (\d+)", line)
        if m:
            return int(m.group(1))
    return None


def real_frame(png, what, shots, name):
    (shots / name).write_bytes(png)
    colours, lit = frame_colours(png)
    return check(colours >= 40 and lit > 0.15, f"{what} is a real frame ({colours} colours, {lit:.0%} lit) -> {name}")


def open_page(driver, url, what):
    driver.go(url)
    started = wait_until(driver, "return (window.pwLines || []).some(l => l.includes('[web] first frame drawn'));", 60)
    check(bool(started), f"{what}: the first frame is drawn")
    return started


def run(www, shots):
    shots.mkdir(parents=True, exist_ok=True)
    web_port, driver_port = free_port(), free_port()
    server = serve(www, web_port)
    chromedriver = subprocess.Popen(["chromedriver", f"--port={driver_port}"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
    user_data = tempfile.mkdtemp(prefix="pelliwick-browser-")
    driver = Driver(driver_port)
    try:
        if not wait_for_port(driver_port):
            check(False, "the page server and chromedriver start")
            return
        driver.start(user_data, 360, 740, 3)
        page = f"http://127.0.0.1:{web_port}/"
        figures = []

        # A first visit over a phone's network: what goes over the wire, how soon it plays.
        figures += first_visit(driver, page)
        installable(driver, page)
        standalone_view(driver, shots)

        # The showcase: start-up lines, a real frame, its frame time.
        open_page(driver, page + "?showcase", "showcase")
        wait_frames(driver, 20)
        start = lines(driver)
        for line in start:
            if line.startswith("[info] [web]"):
                print("     " + line)
        check(any("[web] Pelliwick" in l and "WebGL 2" in l for l in start), "start-up line names WebGL 2")
        first = re.search(r"first frame drawn (\d+) ms", "\n".join(start))
        real_frame(driver.screenshot(), "showcase at 360x740@3x", shots, "showcase-360x740.png")
        driver.js("Module.pwResetStats();")
        time.sleep(3)
        stats = driver.js("return Module.pwStats();")
        touch_answered(driver, shots)
        # The whole UI on another phone and on a landscape screen (letterboxed).
        for width, height, ratio, name in ((412, 915, 2.625, "showcase-412x915.png"),
                                           (915, 412, 1, "showcase-915x412.png")):
            driver.set_viewport(width, height, ratio)
            time.sleep(1)
            real_frame(driver.screenshot(), f"showcase at {width}x{height}@{ratio}x", shots, name)
        driver.set_viewport(360, 740, 3)
        time.sleep(0.5)

        # The game scene at two phone sizes and a landscape screen.
        open_page(driver, page, "game")
        wait_frames(driver, 30)
        real_frame(driver.screenshot(), "game at 360x740@3x", shots, "game-360x740.png")
        for width, height, ratio, name in ((412, 915, 2.625, "game-412x915.png"), (915, 412, 2.625, "game-915x412.png")):
            driver.set_viewport(width, height, ratio)
            time.sleep(1)
            real_frame(driver.screenshot(), f"game at {width}x{height}@{ratio}x", shots, name)
        driver.set_viewport(360, 740, 3)
        launches = launch_number(driver)

        # Progress kept across a reload: the launch counter read back from the browser's storage.
        time.sleep(0.5)
        open_page(driver, page, "reload")
        wait_frames(driver, 5)
        after = launch_number(driver)
        check(launches is not None and after == launches + 1,
              f"the stored launch counter advanced across the reload ({launches} -> {after})")

        # Analytics lines: on the console, and kept in analytics.jsonl across the reloads.
        logged = wait_until(driver, "return (window.pwLines || []).some(l => l.startsWith('[analytics] {')"
                                    " && l.includes('\"open_app\"'));", 20)
        check(bool(logged), "analytics lines reach the console")
        kept = driver.js("try { return FS.readFile('/persist/data/pelliwick/analytics.jsonl', {encoding: 'utf8'}); }"
                         " catch (e) { return ''; }") or ""
        opens = kept.count('"name":"open_app"')
        check(opens >= 2, f"analytics.jsonl kept the last launch's events besides this one's ({opens} app opens)")

        services_answered(driver, page)
        hidden_page_pauses(driver)
        second_tab_reads_only(driver, page)
        offline_start(driver, page, shots)
        won_level_kept(driver, page)

        # The shop: the skins' pictures are drawn into textures (WebGL 2 framebuffers) and shown.
        # The welcome-back ad closes by itself, so the shop opens without a tap.
        store_settings(driver, {"ads": {"house": {"auto_close": True}}})
        open_page(driver, page + "?panel=shop", "shop")
        drawn = wait_until(driver, "return (window.pwLines || []).some(l => l.includes('[render] drew '));", 20)
        check(bool(drawn), "the skins' pictures are drawn into textures")
        opened = wait_until(driver, "return (window.pwLines || []).some("
                                    "l => l.includes('[preview] the shop panel is open'));", 40)
        check(bool(opened), "the shop opens")
        time.sleep(1)  # its buttons settle
        real_frame(driver.screenshot(), "shop at 360x740@3x", shots, "shop-360x740.png")
        figures += match_frame_rate(driver, page, shots)
        cjk_font_on_demand(driver, page, shots)

        bottom_drag_steers(driver, page, shots)

        errors = page_errors(driver)
        check(not errors, "the page threw nothing and logged no error" + ("".join("\n     " + e for e in errors[:8])))
        for line in figures:
            print("figure: " + line)
        if first:
            print(f"figure: first frame drawn {first.group(1)} ms after the page opened (showcase, from the cache)")
        if stats:
            print(f"figure: showcase over {stats['frames']} frames: {stats['meanIntervalMs']:.1f} ms between frames "
                  f"({1000 / max(stats['meanIntervalMs'], 1e-6):.0f} fps), game step {stats['meanStepMs']:.1f} ms")
    finally:
        driver.quit()
        server.shutdown()
        for p in (chromedriver,):
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(user_data, ignore_errors=True)


# ---------------------------------------------------------------- the page server


POSTS = []       # bodies posted to /collect
REMOTE_GETS = []  # requests for /remote.json
SENT = []         # (path, bytes of body sent, Content-Encoding) of every file the server sent


def serve(www, port):
    """The page's server, plus a collector and a remote-settings document for the services check."""
    import functools
    import http.server
    import importlib.util
    import threading
    spec = importlib.util.spec_from_file_location("web_serve", ROOT / "scripts" / "web-serve.py")
    web_serve = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(web_serve)

    class Handler(web_serve.Handler):
        def do_GET(self):
            if self.path.startswith("/remote.json"):
                REMOTE_GETS.append(self.path)
                body = json.dumps({"web_test_value": "from the test server"}).encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

        def copyfile(self, source, outputfile):
            start = source.tell()
            super().copyfile(source, outputfile)
            SENT.append((self.path, source.tell() - start, self._encoding))

        def send_header(self, keyword, value):
            if keyword.lower() == "content-encoding":
                self._encoding = value
            super().send_header(keyword, value)

        def send_head(self):
            self._encoding = ""
            return super().send_head()

        def do_POST(self):
            length = int(self.headers.get("Content-Length", 0))
            body = self.rfile.read(length)
            if self.path == "/collect":
                POSTS.append(body.decode(errors="replace"))
            self.send_response(204 if self.path == "/collect" else 404)
            self.end_headers()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=str(www)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def store_settings(driver, settings):
    """Writes the player's settings file for the next launch; 'stored' once it is in IndexedDB."""
    return driver.call("POST", driver.s("/execute/async"), {"args": [json.dumps(settings)], "script": """
        var text = arguments[0], done = arguments[arguments.length - 1];
        FS.writeFile('/persist/config/pelliwick/settings.json', text);
        FS.syncfs(false, function (err) { done(err ? String(err) : 'stored'); });"""})


def services_answered(driver, page):
    """With a collector and a remote-settings address in the player's settings, a launch posts its
    events and reads the remote values through the browser's fetch."""
    base = page.rstrip("/")
    settings = {"analytics": {"collector_url": base + "/collect", "batch_size": 1},
                "remote_config": {"url": base + "/remote.json"}}
    done = store_settings(driver, settings)
    if not check(done == "stored", f"player settings stored in the browser ({done})"):
        return
    open_page(driver, page, "services")
    end = time.time() + 20
    while time.time() < end and not any('"open_app"' in p for p in POSTS):
        time.sleep(0.1)
    check(any('"open_app"' in p and p.startswith('{"events":[') for p in POSTS),
          f"events are posted to the collector ({len(POSTS)} posts)")
    fetched = wait_until(driver, "return (window.pwLines || []).some(l => l.includes('Fetch completed successfully'));", 20)
    check(bool(REMOTE_GETS) and bool(fetched), f"remote settings are fetched from their address ({len(REMOTE_GETS)} requests)")


def hidden_page_pauses(driver):
    """Another tab in front hides the page: the game pauses and stores its progress, then goes on."""
    mine = driver.call("GET", driver.s("/window"))
    driver.call("POST", driver.s("/window/new"), {"type": "tab"})
    other = [h for h in driver.call("GET", driver.s("/window/handles")) if h != mine]
    driver.call("POST", driver.s("/window"), {"handle": other[0]})
    time.sleep(0.5)
    driver.call("DELETE", driver.s("/window"))
    driver.call("POST", driver.s("/window"), {"handle": mine})
    shown = wait_until(driver, "return (window.pwLines || []).some(l => l.includes('[web] page shown'));", 10)
    seen = [l for l in lines(driver) if "[web] page " in l]
    check(bool(shown) and any("page hidden" in l for l in seen), f"a hidden page pauses and goes on ({len(seen)} lines)")


def second_tab_reads_only(driver, page):
    """A second tab while the first holds the save: it says the game is open elsewhere (and the
    page then stores nothing of its own over the first tab's progress)."""
    mine = driver.call("GET", driver.s("/window"))
    driver.call("POST", driver.s("/window/new"), {"type": "tab"})
    other = [h for h in driver.call("GET", driver.s("/window/handles")) if h != mine]
    driver.call("POST", driver.s("/window"), {"handle": other[0]})
    open_page(driver, page, "second tab")
    wait_frames(driver, 10)
    told = wait_until(driver, "return (window.pwLines || []).some("
                              "l => l.includes('Another copy of the game is using the save'));", 10)
    check(bool(told), "a second tab says the game is open elsewhere")
    driver.call("DELETE", driver.s("/window"))
    driver.call("POST", driver.s("/window"), {"handle": mine})


def first_visit(driver, page):
    """An English player's first visit at 10 Mbit/s and 60 ms: the bytes sent (the page's own and,
    after it, the service worker's copy of the build), when the first frame, the course and the
    home panel come. Returns the figure lines."""
    driver.cdp("Network.enable")
    driver.network(latency=60, mbits=10)
    SENT.clear()
    driver.go(page)
    seen, end = {}, time.time() + 90
    marks = {"frame": ["[web] first frame drawn"], "course": ["[match] level "], "home": READY}
    while time.time() < end and len(seen) < len(marks):
        state = driver.js("var l = window.pwLines || [], marks = arguments[0], out = {now: performance.now()};"
                          "for (var k in marks) out[k] = l.some(x => marks[k].some(m => x.includes(m)));"
                          "return out;", marks)
        for key in marks:
            if state and state.get(key) and key not in seen:
                seen[key] = state["now"]
        time.sleep(0.05)
    page_bytes = sum(n for _, n, _ in SENT)
    kept = driver.call("POST", driver.s("/execute/async"), {"args": [], "script": """
        var done = arguments[arguments.length - 1];
        if (!navigator.serviceWorker) { done('no service workers'); return; }
        setTimeout(function () { done('timed out'); }, 30000);
        navigator.serviceWorker.ready.then(function (r) { done(r.active ? 'active' : 'not active'); });"""}, timeout=45)
    driver.network()
    total = sum(n for _, n, _ in SENT)
    start = lines(driver)
    first = re.search(r"first frame drawn (\d+) ms", "\n".join(start))
    check(first is not None and "course" in seen and "home" in seen,
          f"first visit at 10 Mbit/s, 60 ms: the first frame, the course and the home panel come ({sorted(seen)})")
    check(any("[web] launch 1" in l for l in start), "first launch is counted")
    check(kept == "active", f"the service worker keeps the build ({kept})")
    check(total <= 2 * 1024 * 1024, f"a first visit in English sends at most 2 MiB ({total / 1048576:.2f} MiB)")
    encodings = sorted(set(f"{p.split('?')[0]} {e or 'identity'}" for p, n, e in SENT if n > 50000))
    check(not any(p.startswith("/fonts/") for p, _, _ in SENT), "no CJK font is fetched for an English player")
    figures = [f"first visit in English at 10 Mbit/s, 60 ms: {page_bytes / 1048576:.2f} MiB for the page, "
               f"{total / 1048576:.2f} MiB with the service worker's copy ({', '.join(encodings)})"]
    if first and "course" in seen and "home" in seen:
        figures.append(f"first visit at 10 Mbit/s, 60 ms: first frame {int(first.group(1))} ms, course ready "
                       f"{seen['course']:.0f} ms, loading over (home panel or its app-open ad) {seen['home']:.0f} ms "
                       "after the page opened")
    return figures


def installable(driver, page):
    """The manifest and the service worker are served and Chromium finds the page installable."""
    try:
        with urllib.request.urlopen(page + "manifest.webmanifest", timeout=10) as res:
            manifest = json.loads(res.read())
        with urllib.request.urlopen(page + "sw.js", timeout=10) as res:
            worker = res.read().decode()
    except (OSError, ValueError) as e:
        check(False, f"the manifest and the service worker are served ({e})")
        return
    sizes = sorted(i.get("sizes", "") + " " + i.get("purpose", "any") for i in manifest.get("icons", []))
    check(manifest.get("orientation") == "portrait" and "192x192 any" in sizes and "512x512 maskable" in sizes
          and "pelliwick-" in worker, f"the manifest and the service worker are served ({', '.join(sizes)})")
    errors = (driver.cdp("Page.getInstallabilityErrors") or {}).get("installabilityErrors")
    check(errors == [], f"Chromium finds the page installable ({errors})")


def standalone_view(driver, shots):
    """The page as an installed app shows it (display-mode: standalone)."""
    driver.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "display-mode", "value": "standalone"}]})
    try:
        app = driver.js("return matchMedia('(display-mode: standalone)').matches;")
        print(f"     display-mode standalone emulated: {bool(app)}")
        time.sleep(0.5)
        real_frame(driver.screenshot(), "the installed-app view", shots, "app-standalone-360x740.png")
    finally:
        driver.cdp("Emulation.setEmulatedMedia", {"features": []})


def offline_start(driver, page, shots):
    """After a visit, the page starts from the cache with the network off: the game's loading screen
    and its no-network notice; when the network comes back the game goes on without a reload."""
    controlled = wait_until(driver, "return !!(navigator.serviceWorker && navigator.serviceWorker.controller);", 20)
    check(bool(controlled), "the page is served by its service worker")
    driver.network(offline=True)
    try:
        open_page(driver, page, "offline start")
        notice = wait_until(driver, has_line("[loading] no network"), 40)
        check(bool(notice), "offline: the loading stops behind the game's no-network notice")
        real_frame(driver.screenshot(), "offline start", shots, "offline-notice-360x740.png")
        driver.js("window.pwSamePage = true;")
    finally:
        driver.network()
    home = wait_until(driver, has_line(*READY), 40)
    same = driver.js("return window.pwSamePage === true;")
    check(bool(home) and same, "the network back: the game goes on to the home panel without a reload")
    keep_errors_but_offline(driver)


def stored_now(driver):
    return driver.call("POST", driver.s("/execute/async"), {"args": [], "script": """
        var done = arguments[arguments.length - 1];
        FS.syncfs(false, function (err) { done(err ? String(err) : 'stored'); });"""})


def course_level(driver):
    for line in reversed(lines(driver)):
        m = re.search(r"\[match\] level (\d+):", line)
        if m:
            return int(m.group(1))
    return None


def won_level_kept(driver, page):
    """?end-match=win wins the level; after a reload the next level is built."""
    open_page(driver, page + "?end-match=win", "a won match")
    wait_until(driver, has_line(*READY), 40)
    won = course_level(driver)
    time.sleep(3)  # the match starts and is won a second later
    stored_now(driver)
    open_page(driver, page, "after the win")
    wait_until(driver, has_line("[match] level "), 40)
    after = course_level(driver)
    check(won is not None and after == won + 1, f"a won level is kept across a reload (level {won} -> {after})")


def match_frame_rate(driver, page, shots):
    """The bot plays a match at two phone sizes; the 3D view's scale follows the frame time.
    Returns the figure lines (frames a second, the scale the view settled at)."""
    figures = []
    open_page(driver, page + "?autoplay&level=3", "a match")
    wait_until(driver, has_line("[match] level "), 40)
    for width, height, ratio in ((360, 740, 3), (412, 915, 2.625)):
        driver.set_viewport(width, height, ratio)
        time.sleep(8)  # the bot is playing and the scale has settled
        driver.js("Module.pwResetStats();")
        time.sleep(4)
        stats = driver.js("return Module.pwStats();") or {}
        scales = [l for l in lines(driver) if "[web] the 3D view is drawn at" in l]
        scale = re.search(r"drawn at (\d+)%", scales[-1]).group(1) if scales else "100"
        interval = stats.get("meanIntervalMs", 0)
        fps = 1000 / interval if interval else 0
        name = f"match-{width}x{height}.png"
        real_frame(driver.screenshot(), f"a match at {width}x{height}@{ratio}x", shots, name)
        figures.append(f"match at {width}x{height}@{ratio}x with the adaptive scale: {fps:.0f} fps "
                       f"({interval:.1f} ms between frames, game step {stats.get('meanStepMs', 0):.1f} ms), "
                       f"3D view at {scale}% of the canvas ({len(scales)} changes)")
    driver.set_viewport(360, 740, 3)
    return figures


def cjk_font_on_demand(driver, page, shots):
    """English (its settings panel's language list too) fetches no CJK face; Japanese fetches its own."""
    SENT.clear()
    open_page(driver, page + "?panel=setting", "settings in English")
    time.sleep(2)
    check(not any(p.startswith("/fonts/") for p, _, _ in SENT), "the language list fetches no CJK face")
    open_page(driver, page + "?lang=JP", "Japanese")
    end = time.time() + 20
    while time.time() < end and not any("NotoSansCJKjp" in p for p, _, _ in SENT):
        time.sleep(0.1)
    time.sleep(1.5)
    fonts = sorted(set(p for p, _, _ in SENT if p.startswith("/fonts/")))
    check(fonts and all("NotoSansCJKjp" in f for f in fonts), f"Japanese fetches its CJK face only ({', '.join(fonts)})")
    real_frame(driver.screenshot(), "Japanese at 360x740@3x", shots, "game-jp-360x740.png")


def white_button(png):
    """The centre (in CSS pixels) of the first wide white bar in the lower third: the Play button."""
    width, height, channels, rows = png_pixels(png)
    for y in range(height * 2 // 3, height):
        row, run = rows[y], 0
        for x in range(width):
            white = min(row[x * channels], row[x * channels + 1], row[x * channels + 2]) >= 245
            run = run + 1 if white else 0
            if run == width // 8:
                left = x - run + 1
                right = left
                while right + 1 < width and min(row[(right + 1) * channels:(right + 1) * channels + 3]) >= 245:
                    right += 1
                return (left + right) / 2, y + height // 60
    return None


def brightness_at(png, x, y):
    width, height, channels, rows = png_pixels(png)
    px = rows[int(y)][int(x) * channels:int(x) * channels + 3]
    return sum(px) / 3


def touch_answered(driver, shots):
    """Holds a finger on the showcase's Play button: the button shows it pressed, then lets go."""
    before = driver.screenshot()
    ratio = driver.js("return window.devicePixelRatio;") or 1
    found = white_button(before)
    if not check(found is not None, "the showcase's Play button is on screen"):
        return
    x, y = found
    finger = {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"}}
    driver.call("POST", driver.s("/actions"), {"actions": [dict(finger, actions=[
        {"type": "pointerMove", "duration": 0, "x": int(x / ratio), "y": int(y / ratio)},
        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 300}])]})
    held = driver.screenshot()
    (shots / "showcase-touch-held.png").write_bytes(held)
    driver.call("DELETE", driver.s("/actions"))  # lifts the finger (a later pointerUp action would not)
    time.sleep(0.3)
    after = driver.screenshot()
    b0, b1, b2 = (brightness_at(p, x, y) for p in (before, held, after))
    check(b1 < b0 - 20 and b2 > b1 + 20,
          f"a touch on the Play button shows it pressed while held (brightness {b0:.0f} -> {b1:.0f} -> {b2:.0f})")


def press_key(driver, key):
    driver.call("POST", driver.s("/actions"), {"actions": [{"type": "key", "id": "keys", "actions": [
        {"type": "keyDown", "value": key}, {"type": "pause", "duration": 80}, {"type": "keyUp", "value": key}]}]})
    driver.call("DELETE", driver.s("/actions"))


def drag(driver, points, pause_ms=60):
    """A finger put down at the first point (CSS pixels) and moved through the others, still held."""
    steps = [{"type": "pointerMove", "duration": 0, "x": int(points[0][0]), "y": int(points[0][1])},
             {"type": "pointerDown", "button": 0}]
    for x, y in points[1:]:
        steps += [{"type": "pause", "duration": pause_ms},
                  {"type": "pointerMove", "duration": pause_ms, "x": int(x), "y": int(y)}]
    steps.append({"type": "pause", "duration": 300})
    driver.call("POST", driver.s("/actions"), {"actions": [
        {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"}, "actions": steps}]})


def bottom_drag_steers(driver, page, shots):
    """In a match on a 360x740 phone, a drag that starts in the bottom 15 % of the screen (on the
    banner's empty edge, and just above the banner) holds the game's stick and leans it: the thumb
    resting at the bottom steers the racer."""
    driver.set_viewport(360, 740, 3)
    open_page(driver, page, "match")
    main = wait_until(driver, "return (window.pwLines || []).some(l => l.includes('[match] level '));", 60)
    check(bool(main), "the game scene loads")
    time.sleep(3)  # the home panel shows, the welcome-back ad closes by itself (auto_close), the banner loads
    press_key(driver, "\ue00c")  # Escape: the how-to-play card, if it shows, goes
    time.sleep(0.5)
    real_frame(driver.screenshot(), "home at 360x740@3x", shots, "home-360x740.png")
    press_key(driver, "\ue007")  # Enter: PLAY has the focus on the home panel
    time.sleep(1.5)
    real_frame(driver.screenshot(), "match at 360x740@3x", shots, "match-360x740.png")
    height = driver.js("return window.innerHeight;") or 740
    for what, start in (("on the banner's edge", (12, height - 10)), ("above the banner", (180, height * 0.86))):
        driver.js("Module.pwResetFinger();")
        x, y = start
        drag(driver, [(x, y), (x + 40, y - 40), (x + 80, y - 80)])
        time.sleep(0.2)
        finger = driver.js("return Module.pwFinger();") or {}
        driver.call("DELETE", driver.s("/actions"))
        time.sleep(0.3)
        check(finger.get("held") and finger.get("farthest", 0) > 0.5,
              f"a drag starting {what} at ({x:.0f}, {y:.0f}) of 360x{height} steers ({finger})")


def main():
    www, shots = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if not (www / "index.html").exists():
        print(f"FAIL no page at {www}/index.html (run scripts/web.sh --no-serve)")
        return 1
    try:
        run(www, shots)
    except Exception as e:  # a driver failure is a test failure, with its reason
        check(False, f"the browser session ran ({e})")
    print(f"browser: {len(PASSED)} passed, {len(FAILURES)} failed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
