#!/usr/bin/env python3
"""The learner's page of the demo's script, in headless Chromium.

usage: browser.py EXPLORE CHROMIUM CHROMEDRIVER

Writes the page (with each call's steps) and the ASCII frames of the same
run, then, with scripts on, steps through every frame with the arrow keys
and checks that one frame shows at a time, with the nodes the text frame
draws, the arrows between them and the marks of what the call changed;
then tries Home, End, the four buttons and a call's steps, and the page as an
exercise, answered by keys and by clicks. With scripts off, every
frame and its chain, as lines of text, must be visible. Nothing may be
fetched.
"""
import contextlib
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select
from selenium.webdriver.common import utils

# The learner's program speaks the caller's language where it has a
# translation: what these checks read is its English.
os.environ["LANGUAGE"] = "en"


class LoopbackService(Service):
    """The driver, reached at 127.0.0.1 rather than by the name localhost:
    a test bed (a minimal chroot, a container) may have no /etc/hosts."""

    @property
    def service_url(self):
        return "http://127.0.0.1:%d" % self.port

    def is_connectable(self):
        return utils.is_connectable(self.port, "127.0.0.1")


def frames_of_text(text):
    """Each text frame's node labels, in order, with None for the gap."""
    frames = []
    for line in text.split("\n"):
        if re.match(r"^\[\d+\] ", line):
            frames.append([])
        match = re.match(r"^.{11}\+- (#\d+)(?: \(new\))? -", line)
        if match:
            frames[-1].append(match.group(1))
        if "nodes between, not drawn" in line:
            frames[-1].append(None)
    return frames


@contextlib.contextmanager
def browser(chromium, chromedriver, profile, scripts):
    """Chromium, started here and driven through ChromeDriver at 127.0.0.1.
    ChromeDriver would start it itself and reach it by the name localhost,
    which a test bed with no /etc/hosts (a minimal chroot, autopkgtest's
    unshare) cannot resolve."""
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--disable-dev-shm-usage", "--window-size=1400,900",
             "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
             "--user-data-dir=" + profile]
    if not scripts:
        flags.append("--blink-settings=scriptEnabled=false")
    # The sandbox guards a user from the pages of the web; this one loads
    # only the page the program wrote, and the sandbox cannot start as root
    # or in a test bed that makes no namespaces of its own.
    flags.append("--no-sandbox")
    os.mkdir(profile)
    # In a session of its own, so that every process it starts can be
    # ended with it before its profile is removed.
    with open(profile + ".log", "wb") as log:
        process = subprocess.Popen([chromium] + flags + ["about:blank"], stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=log, start_new_session=True)
    try:
        options = Options()
        options.add_experimental_option("debuggerAddress", "127.0.0.1:%d" % devtools_port(profile, process))
        driver = webdriver.Chrome(service=LoopbackService(chromedriver), options=options)
        try:
            yield driver
        finally:
            # Attached, the driver leaves the browser running: it is asked
            # to close, and given a minute to.
            try:
                driver.execute_cdp_cmd("Browser.close", {})
                process.wait(timeout=60)
            except Exception:
                pass
            driver.quit()
    finally:
        end_session(process)


def end_session(process):
    """Chromium and what it started, ended, and gone."""
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        try:
            os.killpg(process.pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.05)


def devtools_port(profile, process):
    """The port Chromium chose, from the file it writes in its profile once
    it listens; an error with its log if it ends first or takes a minute."""
    active = os.path.join(profile, "DevToolsActivePort")
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and process.poll() is None:
        try:
            with open(active, encoding="ascii") as lines:
                first = lines.readline()
            if first.endswith("\n"):
                return int(first)
        except FileNotFoundError:
            pass
        time.sleep(0.05)
    with open(profile + ".log", encoding="utf-8", errors="replace") as log:
        sys.stderr.write(log.read()[-4000:])
    raise RuntimeError("Chromium did not start listening (status %s)" % process.poll())


def check_marks(section, index, failures):
    """The drawing marks what the call changed, as its list says: each
    changed field's line with its old value, each new node's box, each
    freed node drawn once more; a call that changed nothing, nothing."""
    said = [li.get_attribute("textContent") for li in section.find_elements(By.CSS_SELECTOR, ".mudancas li")]
    marked = [t.get_attribute("textContent") for t in section.find_elements(By.CSS_SELECTOR, "svg text.mudou")]
    new = [g.get_attribute("data-rotulo") for g in section.find_elements(By.CSS_SELECTOR, "svg g.novo")]
    changed = [c for line in said if line.startswith("changed: ") for c in line[len("changed: "):].split(", ")]
    made = [m for line in said if line.startswith("made: ") for m in line[len("made: "):].split(", ")
            if m.startswith("#")]
    if not section.find_elements(By.CSS_SELECTOR, "svg"):
        return
    if len(marked) != len(changed) or any("(was " not in m for m in marked):
        failures.append("frame %d: marked %s for the changes %s" % (index + 1, marked, changed))
    if sorted(new) != sorted(made):
        failures.append("frame %d: new boxes %s for the nodes made %s" % (index + 1, new, made))
    freed = [g.get_attribute("data-rotulo") for g in section.find_elements(By.CSS_SELECTOR, "svg g.liberado")]
    listed = [m.group(1) for line in said if line.startswith("freed: ")
              for m in re.finditer(r"(?:^freed: |; )(#\d+)", line)]
    if freed != listed:
        failures.append("frame %d: freed boxes %s for the nodes freed %s" % (index + 1, freed, listed))
    if said == ["changed nothing in the deque"] and (marked or new):
        failures.append("frame %d changed nothing, but marks %s %s" % (index + 1, marked, new))


def check_frame(driver, index, expected, failures):
    shown = [s for s in driver.find_elements(By.CSS_SELECTOR, "section") if s.is_displayed()]
    if len(shown) != 1 or shown[0].get_attribute("id") != "frame-%d" % (index + 1):
        failures.append("frame %d: shown %s" % (index + 1, [s.get_attribute("id") for s in shown]))
        return
    section = shown[0]
    labels = [g.get_attribute("data-rotulo") or None
              for g in section.find_elements(By.CSS_SELECTOR, "svg g.no:not(.liberado), svg g.omitidos")]
    if labels != expected:
        failures.append("frame %d: nodes %s, not %s" % (index + 1, labels, expected))
    slots = len(expected)
    for kind, want in (("prox", slots), ("ant", slots), ("ponta", 2 if slots else 0)):
        have = len(section.find_elements(By.CSS_SELECTOR, "svg g.seta-%s path" % kind))
        if have != want:
            failures.append("frame %d: %d %s arrows, not %d" % (index + 1, have, kind, want))
    # Each arrow is named by a label, not by its colour alone.
    named = [t.get_attribute("textContent") for t in section.find_elements(By.CSS_SELECTOR, "svg text.nome-seta")]
    for name, want in (("prox", slots), ("ant", slots), ("inicio", 1 if slots else 0), ("final", 1 if slots else 0)):
        if named.count(name) != want:
            failures.append("frame %d: %d arrows labelled %s, not %d" % (index + 1, named.count(name), name, want))
    check_marks(section, index, failures)
    text = section.find_element(By.CSS_SELECTOR, "pre.cadeia")
    if text.get_attribute("textContent").startswith("Deque") and not section.find_elements(
            By.CSS_SELECTOR, "svg"):
        failures.append("frame %d: its chain is not drawn" % (index + 1))
    # The drawing is a picture: its chain stays as text for a screen reader.
    if driver.execute_script("var s = getComputedStyle(arguments[0]);"
                             "return s.display == 'none' || s.visibility == 'hidden';", text):
        failures.append("frame %d: its chain's text is hidden from a screen reader" % (index + 1))


def position(driver):
    return driver.find_element(By.ID, "posicao").text


def with_scripts(driver, url, frames, failures):
    driver.get(url)
    body = driver.find_element(By.TAG_NAME, "body")
    for index, expected in enumerate(frames):
        if index > 0:
            body.send_keys(Keys.ARROW_RIGHT)
        check_frame(driver, index, expected, failures)
    last = len(frames)
    steps = [(Keys.HOME, 1), (Keys.ARROW_LEFT, 1), (Keys.END, last), (Keys.ARROW_RIGHT, last),
             (Keys.ARROW_LEFT, last - 1)]
    for key, want in steps:
        body.send_keys(key)
        if position(driver) != "frame %d of %d" % (want, last):
            failures.append("after a key: %r, not frame %d" % (position(driver), want))
    for button, want in (("primeiro", 1), ("proximo", 2), ("ultimo", last), ("anterior", last - 1)):
        driver.find_element(By.ID, button).click()
        if position(driver) != "frame %d of %d" % (want, last):
            failures.append("after %s: %r, not frame %d" % (button, position(driver), want))
    check_frame(driver, last - 2, frames[last - 2], failures)
    # A frame named in the address opens first, as for a slide.
    driver.get(url + "#frame-7")
    check_frame(driver, 6, frames[6], failures)
    if driver.find_element(By.ID, "posicao").get_attribute("aria-live") != "polite":
        failures.append("the frame shown is not announced to a screen reader")
    check_print(driver, frames, failures)
    check_steps(driver, url, failures)
    fetched = driver.execute_script(
        "return performance.getEntriesByType('resource').map(function (e) { return e.name; })")
    if fetched:
        failures.append("the page fetched %s" % fetched)


def check_print(driver, frames, failures):
    """On paper every frame is printed, one after another, with its chain
    as text: the drawn one as well as those never shown."""
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        sections = driver.find_elements(By.CSS_SELECTOR, "section")
        printed = [s for s in sections
                   if s.is_displayed() and s.find_element(By.CSS_SELECTOR, "pre.cadeia").is_displayed()]
        if len(printed) != len(frames):
            failures.append("printed: %d frames with their chains, not %d" % (len(printed), len(frames)))
    finally:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


def check_fit(driver, url, failures):
    """At 1280 and at 400 pixels every node of each frame is within the
    window's width, to be seen by scrolling down only, and drawn at a size
    that reads."""
    for width, height in ((1280, 900), (400, 800)):
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
        try:
            driver.get(url)
            count = len(driver.find_elements(By.CSS_SELECTOR, "section"))
            for index in range(count):
                driver.execute_script("location.hash = '#frame-%d';" % (index + 1))
                outside = driver.execute_script(
                    "var s = document.getElementById('frame-' + arguments[0]), w = document.documentElement.clientWidth;"
                    "return Array.prototype.filter.call(s.querySelectorAll('svg g.no, svg g.omitidos'), function (g) {"
                    "  var r = g.getBoundingClientRect(); return r.left < 0 || r.right > w; })"
                    ".map(function (g) { return g.getAttribute('data-rotulo') || 'the gap'; });", index + 1)
                if outside:
                    failures.append("at %d pixels, frame %d: %s beyond the window's width" % (width, index + 1, outside))
                # Fitted by a layout that reads, not by shrinking the text
                # out of sight.
                scale = driver.execute_script(
                    "var v = document.querySelector('#frame-' + arguments[0] + ' svg');"
                    "return v ? v.getBoundingClientRect().width / v.viewBox.baseVal.width : 1;", index + 1)
                if scale < 0.6:
                    failures.append("at %d pixels, frame %d is drawn at %d%% of its size" % (width, index + 1,
                                                                                           scale * 100))
        finally:
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def check_touch(driver, url, failures):
    """On a touch screen the hint names the swipe and the buttons, the
    buttons are large enough for a finger, and a swipe to the left steps to
    the next frame, to the right back."""
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    try:
        driver.get(url)
        hint = driver.find_element(By.ID, "dica").text
        if "swipe" not in hint or "keys" in hint:
            failures.append("on a touch screen the hint is %r" % hint)
        small = [b.get_attribute("id") for b in driver.find_elements(By.CSS_SELECTOR, "nav button")
                 if b.size["height"] < 44]
        if small:
            failures.append("on a touch screen the buttons %s are smaller than a finger" % small)
        for start, end, want in ((300, 50, 2), (50, 300, 1)):
            for kind, x in (("touchStart", start), ("touchMove", (start + end) // 2), ("touchMove", end),
                            ("touchEnd", end)):
                points = [] if kind == "touchEnd" else [{"x": x, "y": 400}]
                driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            if position(driver) != "frame %d of %d" % (want, len(driver.find_elements(By.CSS_SELECTOR, "section"))):
                failures.append("after a swipe: %r, not frame %d" % (position(driver), want))
    finally:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


def check_steps(driver, url, failures):
    """An insertion's frame has its steps behind a control, shut until it
    is opened by a click; a query's has none."""
    driver.get(url + "#frame-3")
    section = driver.find_element(By.ID, "frame-3")
    steps = section.find_elements(By.CSS_SELECTOR, "details.passos")
    if len(steps) != 1 or steps[0].find_element(By.CSS_SELECTOR, "pre.passos").is_displayed():
        failures.append("frame 3: its steps are not behind one shut control")
        return
    steps[0].find_element(By.TAG_NAME, "summary").click()
    shown = steps[0].find_element(By.CSS_SELECTOR, "pre.passos")
    if not shown.is_displayed() or "src/student_deque.cpp:" not in shown.text:
        failures.append("frame 3: a click does not open its steps")
    driver.get(url + "#frame-4")
    if driver.find_element(By.ID, "frame-4").find_elements(By.CSS_SELECTOR, "details.passos"):
        failures.append("frame 4, a query, has steps")


def hidden_until_revealed(section):
    """Whether a frame shows its call and questions, and none of what the
    call gave or left."""
    shown = [e.tag_name for e in section.find_elements(By.CSS_SELECTOR, ":scope > *")
             if e.is_displayed()]
    return shown == ["h2", "form"]


def verdicts(section):
    return [v.text for v in section.find_elements(By.CSS_SELECTOR, ".veredito")]


def score(driver):
    return driver.find_element(By.ID, "placar").text


def check_exercise(driver, url, failures):
    """The page as an exercise, of the sequence that calls every operation:
    a frame shows its call, the chain before it and its questions only
    until revealed; an answer
    chosen by keys and revealed by Enter is marked right, one chosen and
    revealed by clicks wrong, with the right one; the score counts them, and
    at the end says every frame is revealed."""
    driver.get(url)
    first = driver.find_element(By.ID, "frame-1")
    if not hidden_until_revealed(first):
        failures.append("exercise: frame 1 shows more than its call and questions")
    choice = first.find_element(By.CSS_SELECTOR, "select[name=returns]")
    choice.send_keys("0")
    choice.send_keys(Keys.ENTER)
    if verdicts(first) != ["right"] or not first.find_element(By.CSS_SELECTOR, "pre.cadeia").get_attribute("textContent"):
        failures.append("exercise: frame 1 answered 0 by keys gives %r" % verdicts(first))
    if hidden_until_revealed(first) or not first.find_element(By.CSS_SELECTOR, "ul.mudancas").is_displayed():
        failures.append("exercise: frame 1 is not shown once revealed")
    total = driver.execute_script("return document.querySelectorAll('script.pergunta').length")
    if score(driver) != "score: 1 of 1 answers right, 1 of %d frames revealed" % total:
        failures.append("exercise: after one right answer the score is %r" % score(driver))
    driver.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT)
    second = driver.find_element(By.ID, "frame-2")
    Select(second.find_element(By.CSS_SELECTOR, "select[name=returns]")).select_by_visible_text("0")
    second.find_element(By.CSS_SELECTOR, "form.previsao button").click()
    if verdicts(second) != ["wrong: it is 1"]:
        failures.append("exercise: Deque_vazia on no deque answered 0 by clicks gives %r" % verdicts(second))
    # Every other frame answered right, from its own questions, but qtd
    # wrong wherever it is asked.
    wrong = 1
    count = len(driver.find_elements(By.CSS_SELECTOR, "section"))
    for index in range(3, count + 1):
        driver.execute_script("location.hash = '#frame-%d';" % index)
        section = driver.find_element(By.ID, "frame-%d" % index)
        asked = driver.execute_script(
            "var d = document.querySelector('#frame-' + arguments[0] + ' script.pergunta');"
            "return d ? JSON.parse(d.textContent) : [];", index)
        for question in asked:
            answer = question["certa"]
            if question["campo"] == "qtd":
                answer = next(o for o in question["opcoes"] if o != answer)
                wrong += 1
            Select(section.find_element(By.CSS_SELECTOR, "select[name=%s]" % question["campo"])) \
                .select_by_visible_text(answer)
        if asked:
            before = driver.execute_script(
                "var s = document.getElementById('frame-' + arguments[0]), a = s.querySelector('pre.antes');"
                "return [a && a.textContent, s.previousElementSibling.querySelector('pre.cadeia').textContent];",
                index)
            if before[0] != before[1]:
                failures.append("exercise: frame %d shows %r as the chain before the call, not %r"
                                % (index, before[0], before[1]))
            section.find_element(By.CSS_SELECTOR, "form.previsao button").click()
            want = ["right" if q["campo"] != "qtd" else "wrong: it is " + q["certa"] for q in asked]
            if verdicts(section) != want:
                failures.append("exercise: frame %d gives %r, not %r" % (index, verdicts(section), want))
        elif section.find_elements(By.CSS_SELECTOR, "form.previsao") or hidden_until_revealed(section):
            failures.append("exercise: frame %d, with nothing to ask, asks" % index)
    answers = driver.execute_script(
        "return Array.prototype.reduce.call(document.querySelectorAll('script.pergunta'),"
        " function (n, d) { return n + JSON.parse(d.textContent).length; }, 0)")
    want = "every frame revealed, score: %d of %d answers right" % (answers - wrong, answers)
    if score(driver) != want:
        failures.append("exercise: at the end the score is %r, not %r" % (score(driver), want))


def every_operation(driver, url, failures):
    """The page of the sequence that calls every operation: each frame's
    drawing marks what its list says the call changed, and a frame that
    changed nothing marks nothing."""
    driver.get(url)
    count = len(driver.find_elements(By.CSS_SELECTOR, "section"))
    for index in range(count):
        driver.execute_script("location.hash = '#frame-%d';" % (index + 1))
        section = driver.find_element(By.ID, "frame-%d" % (index + 1))
        if section.is_displayed():
            check_marks(section, index, failures)
        else:
            failures.append("every operation: frame %d is not shown" % (index + 1))
    return count


def without_scripts(driver, url, frames, failures):
    driver.get(url)
    sections = driver.find_elements(By.CSS_SELECTOR, "section")
    if len(sections) != len(frames):
        failures.append("scripts off: %d frames, not %d" % (len(sections), len(frames)))
    for index, section in enumerate(sections):
        chain = section.find_element(By.CSS_SELECTOR, "pre.cadeia")
        nodes = re.findall(r"^#\d+(?=: ant )", chain.text, re.M)
        if not chain.is_displayed() or nodes != [n for n in frames[index] if n]:
            failures.append("scripts off: frame %d shows %s" % (index + 1, nodes))


def loopback_works():
    """Whether this machine's loopback carries a connection: the driver
    talks to the browser over it, and a build in a network namespace of its
    own may have none."""
    try:
        with socket.socket() as server:
            server.bind(("127.0.0.1", 0))
            server.listen(1)
            with socket.create_connection(server.getsockname(), timeout=5):
                return True
    except OSError:
        return False


def main():
    explore, chromium, chromedriver = sys.argv[1:4]
    if not loopback_works():
        print("skipped: no loopback network, over which the browser is driven")
        return 77
    with tempfile.TemporaryDirectory() as work:
        page = os.path.join(work, "script.html")
        with open(page, "wb") as out:
            subprocess.run([explore, "--html", "--steps"], stdout=out, check=True)
        text = subprocess.run([explore, "--ascii"], stdout=subprocess.PIPE, check=True).stdout
        frames = frames_of_text(text.decode())
        url = "file://" + page
        every = os.path.join(work, "every_operation.html")
        sequence = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sequences", "every_operation.txt")
        with open(every, "wb") as out, open(sequence, "rb") as calls:
            subprocess.run([explore, "--html", "-"], stdin=calls, stdout=out, check=True)
        exercise = os.path.join(work, "exercise.html")
        with open(exercise, "wb") as out:
            subprocess.run([explore, "--exercise", sequence], stdout=out, check=True)
        long_chain = os.path.join(work, "long_chain.html")
        sequence = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sequences", "long_chain.txt")
        with open(long_chain, "wb") as out, open(sequence, "rb") as calls:
            subprocess.run([explore, "--html", "-"], stdin=calls, stdout=out, check=True)
        failures = []
        for scripts, run in ((True, with_scripts), (False, without_scripts)):
            with browser(chromium, chromedriver, os.path.join(work, "profile-%s" % scripts), scripts) as driver:
                run(driver, url, frames, failures)
                if scripts:
                    every_operation(driver, "file://" + every, failures)
                    check_exercise(driver, "file://" + exercise, failures)
                    check_fit(driver, "file://" + long_chain, failures)
                    check_fit(driver, url, failures)
                    check_touch(driver, url, failures)
    for failure in failures:
        print(failure)
    print("%d frames stepped through, %d failures" % (len(frames), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
