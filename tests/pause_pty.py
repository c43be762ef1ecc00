#!/usr/bin/env python3
"""Drives the demo's final pause through a pseudo-terminal, one case of the
table below at a time:

    pause_pty.py DEMO GOLDEN CASE
    pause_pty.py --list

The demo runs as a foreground job of its own under a small stand-in for a
shell (a session leader that owns the terminal), so that job control works as
in a real terminal. The job is held at a gate until the terminal is ready:
its settings are recorded (and changed, where a case says so) before the demo
starts, so the baseline is always the user's and never the wait's.

Every case checks how the demo ended (exit status or signal), what appeared
on the terminal after the prompt, that the wait really waited with echo and
canonical mode off, that the terminal's settings afterwards are exactly the
user's, and every byte left in the terminal's input.
"""
import collections
import fcntl
import os
import resource
import select
import signal
import sys
import tempfile
import termios
import time

PROMPT = b"Press any key to continue . . . "
TIMEOUT = 20.0
ESCAPE_F5 = b"\x1b[15~"
ATTEMPTS = 5  # for the cases that must catch the demo inside the short window after a key

LFLAG, CC = 3, 6  # indexes into the list that tcgetattr returns


class Missed(Exception):
    """The demo got through the short window after a key before the case
    could act inside it; the case is run again."""


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


class Job:
    """The demo on the slave side of a new pseudo-terminal, with the events
    of its life (stopped, continued, ended) reported by its parent. The demo
    is not started until release()."""

    def __init__(self, demo, ignore_sigint=False, output=None):
        self.master, self.slave = os.openpty()
        self.unread = b""
        events_r, events_w = os.pipe()
        gate_r, self.gate = os.pipe()
        leader = os.fork()
        if leader == 0:
            os.close(self.master)
            os.close(events_r)
            os.close(self.gate)
            self._lead(demo, ignore_sigint, output, events_w, gate_r)
        os.close(events_w)
        os.close(gate_r)
        self.leader = leader
        self.events = os.fdopen(events_r, "r")
        self.pid = int(self._next_line())

    def _lead(self, demo, ignore_sigint, output, events_w, gate_r):
        try:
            os.setsid()
            fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            child = os.fork()
            if child == 0:
                self._start(demo, ignore_sigint, output, gate_r)
            os.close(gate_r)
            try:
                os.setpgid(child, child)
                os.tcsetpgrp(self.slave, child)
            except OSError:
                pass  # the child has done it already
            os.write(events_w, b"%d\n" % child)
            while True:
                _, status = os.waitpid(child, os.WUNTRACED | os.WCONTINUED)
                os.write(events_w, b"%d\n" % status)
                if os.WIFEXITED(status) or os.WIFSIGNALED(status):
                    os._exit(0)
        finally:
            os._exit(127)

    def _start(self, demo, ignore_sigint, output, gate_r):
        os.setpgid(0, 0)
        os.tcsetpgrp(self.slave, os.getpid())
        os.dup2(self.slave, 0)
        if output is None:
            os.dup2(self.slave, 1)
            os.dup2(self.slave, 2)
        else:
            fd = os.open(output, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
            os.dup2(fd, 1)
            os.dup2(fd, 2)
        for sig in (signal.SIGTTOU, signal.SIGPIPE, signal.SIGINT):
            signal.signal(sig, signal.SIG_DFL)
        if ignore_sigint:
            signal.signal(signal.SIGINT, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if os.read(gate_r, 1) != b"g":
            os._exit(126)  # the harness went away before the terminal was ready
        os.execv(demo, [demo])

    def release(self):
        os.write(self.gate, b"g")
        os.close(self.gate)

    def _next_line(self, timeout=TIMEOUT):
        ready, _, _ = select.select([self.events], [], [], timeout)
        if not ready:
            return None
        line = self.events.readline()
        if not line:
            fail("the job's parent went away")
        return line

    def next_event(self, timeout=TIMEOUT):
        line = self._next_line(timeout)
        return None if line is None else int(line)

    def read_until(self, marker):
        """Reads the terminal's output up to marker; what came after it is
        kept for drain()."""
        seen = b""
        deadline = time.monotonic() + TIMEOUT
        while marker not in seen:
            if time.monotonic() > deadline:
                fail("no %r in %r" % (marker, seen[-200:]))
            seen += self.read_some(0.1)
        end = seen.index(marker) + len(marker)
        self.unread = seen[end:]
        return seen[:end]

    def read_some(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return b""
        try:
            return os.read(self.master, 4096)
        except OSError:
            return b""

    def drain(self):
        data, self.unread = self.unread, b""
        while True:
            chunk = self.read_some(0.3)
            if not chunk:
                return data
            data += chunk

    def settings(self):
        return termios.tcgetattr(self.slave)

    def set_settings(self, attrs):
        termios.tcsetattr(self.slave, termios.TCSANOW, attrs)

    def left_input(self):
        """Every byte still waiting in the terminal's input. In canonical
        mode only whole lines count as readable, so the count is made with
        line editing off and without waiting."""
        attrs = self.settings()
        attrs[LFLAG] &= ~termios.ICANON
        attrs[CC][termios.VMIN] = 0
        attrs[CC][termios.VTIME] = 0
        self.set_settings(attrs)
        left = b""
        while True:
            chunk = os.read(self.slave, 4096)
            if not chunk:
                return left
            left += chunk

    def poll_settings(self, done, what):
        deadline = time.monotonic() + TIMEOUT
        while True:
            attrs = self.settings()
            if done(attrs):
                return attrs
            if time.monotonic() > deadline:
                fail(what)
            time.sleep(0.001)

    def wait_for_raw_mode(self):
        return self.poll_settings(lambda a: not a[LFLAG] & (termios.ECHO | termios.ICANON),
                                  "echo or canonical mode still on during the wait")

    def wait_for_window(self, raw):
        """Waits until the demo has taken the first byte of a key, seen as a
        change from the settings of the wait; raises Missed if the short
        window for the rest of the key is already over."""
        attrs = self.poll_settings(lambda a: a != raw, "the demo did not take the key")
        if attrs[LFLAG] & termios.ICANON or attrs[CC][termios.VMIN] != 0:
            raise Missed()

    def expect_still_waiting(self):
        status = self.next_event(0.3)
        if status is not None:
            fail("the demo did not wait at the prompt (status %r)" % status)

    def expect_event(self, expected, what):
        event = self.next_event()
        if event is None:
            fail("nothing happened " + what)
        if describe(event) != expected:
            fail("%s: %r, not %r" % (what, describe(event), expected))

    def kill(self):
        for pid in (self.pid, self.leader):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass


def describe(status):
    if os.WIFEXITED(status):
        return ("exit", os.WEXITSTATUS(status))
    if os.WIFSIGNALED(status):
        return ("signal", os.WTERMSIG(status))
    if os.WIFSTOPPED(status):
        return ("stopped", os.WSTOPSIG(status))
    return ("continued", 0)


def stop_and_continue(job, before, stop, change=None, may_miss=False):
    """Stops the demo, checks that the terminal holds the user's settings
    while it is stopped (after the user changes them with change, if given),
    and continues it. Returns the user's settings as they now are. With
    may_miss, a demo that ended before the stop came is a miss."""
    stop()
    event = job.next_event()
    if may_miss and event is not None and describe(event) == ("exit", 0):
        raise Missed()
    if event is None or describe(event) != ("stopped", signal.SIGTSTP):
        fail("after the stop: %r, not stopped by SIGTSTP" % (event and describe(event),))
    if job.settings() != before:
        fail("while stopped the terminal is %r, not %r" % (job.settings(), before))
    if change is not None:
        before = change(job.settings())
        job.set_settings(before)
    os.kill(job.pid, signal.SIGCONT)
    job.expect_event(("continued", 0), "after SIGCONT")
    return before


def new_erase(attrs):
    attrs[CC][termios.VERASE] = b"\x08"
    return attrs


def key(job, before, raw):
    os.write(job.master, b"x")
    return before


def escape(job, before, raw):
    os.write(job.master, ESCAPE_F5)
    return before


def escape_in_pieces(job, before, raw):
    os.write(job.master, b"\x1b")
    job.wait_for_window(raw)
    for piece in (b"[1", b"5~"):
        time.sleep(0.03)
        os.write(job.master, piece)
    return before


def second_key_later(job, before, raw):
    os.write(job.master, b"x")
    job.poll_settings(lambda a: a != raw, "the demo did not take the key")
    time.sleep(0.5)
    os.write(job.master, b"y")
    return before


def stop_in_window(job, before, raw):
    os.write(job.master, b"x")
    job.wait_for_window(raw)
    time.sleep(0.02)
    return stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP), may_miss=True)


def write(data):
    def act(job, before, raw):
        os.write(job.master, data)
        return before
    return act


def send(sig):
    def act(job, before, raw):
        os.kill(job.pid, sig)
        return before
    return act


def ctrl_c_then_key(job, before, raw):
    os.write(job.master, b"\x03")
    job.expect_still_waiting()
    return key(job, before, raw)


def stops_then_key(rounds, change=None):
    def act(job, before, raw):
        ctrl_z = lambda: os.write(job.master, b"\x1a")
        for turn in range(rounds):
            before = stop_and_continue(job, before, ctrl_z, change if turn == 0 else None)
            raw = job.wait_for_raw_mode()
            job.expect_still_waiting()
        return key(job, before, raw)
    return act


# action: what the case does once the demo waits at the prompt (None: the key
# was typed before the demo started); ending: ("exit", status) or ("signal",
# number); echo: what the terminal shows after the prompt; left: what is left
# in the terminal's input for the shell; setup: how the terminal and the job
# differ from a plain interactive run.
Case = collections.namedtuple("Case", "action ending echo left setup", defaults=(b"", ()))
CASES = {
    "key": Case(key, ("exit", 0), b"\r\n"),
    "escape_sequence": Case(escape, ("exit", 0), b"\r\n"),
    "escape_in_pieces": Case(escape_in_pieces, ("exit", 0), b"\r\n"),
    "second_key_later": Case(second_key_later, ("exit", 0), b"\r\ny", b"y"),
    "ctrl_c": Case(write(b"\x03"), ("signal", signal.SIGINT), b""),
    "ctrl_backslash": Case(write(b"\x1c"), ("signal", signal.SIGQUIT), b""),
    "sigterm": Case(send(signal.SIGTERM), ("signal", signal.SIGTERM), b""),
    "sighup": Case(send(signal.SIGHUP), ("signal", signal.SIGHUP), b""),
    "sigint_ignored": Case(ctrl_c_then_key, ("exit", 0), b"\r\n", b"", ("ignore_sigint",)),
    "vmin_zero": Case(key, ("exit", 0), b"\r\n", b"", ("vmin_zero",)),
    "stop_and_continue": Case(stops_then_key(1), ("exit", 0), b"\r\n"),
    "stop_twice_settings_changed": Case(stops_then_key(2, new_erase), ("exit", 0), b"\r\n"),
    "stop_in_window": Case(stop_in_window, ("exit", 0), b"\r\n"),
    "output_redirected": Case(key, ("exit", 0), b"", b"", ("output_to_file",)),
    "key_typed_early": Case(None, ("exit", 0), b"\r\n", b"", ("key_typed_early",)),
}


def start(job, case):
    """Prepares the terminal, starts the demo and brings it to its wait.
    Returns the user's settings and the wait's."""
    if "vmin_zero" in case.setup:
        attrs = job.settings()
        attrs[CC][termios.VMIN] = 0
        attrs[CC][termios.VTIME] = 0
        job.set_settings(attrs)
    before = job.settings()
    if not before[LFLAG] & termios.ECHO or not before[LFLAG] & termios.ICANON:
        fail("the terminal did not start in canonical mode with echo")
    if "key_typed_early" in case.setup:
        os.write(job.master, b"x")
    job.release()
    if "output_to_file" not in case.setup:
        job.read_until(PROMPT)
    if case.action is None:
        return before, None
    raw = job.wait_for_raw_mode()
    job.expect_still_waiting()
    return before, raw


def attempt(demo, case, output):
    job = Job(demo, "ignore_sigint" in case.setup, output)
    try:
        before, raw = start(job, case)
        if case.action is not None:
            before = case.action(job, before, raw)
        status = job.next_event()
        if status is None:
            fail("the demo did not end")
        after = job.drain()
        if describe(status) != case.ending:
            fail("ended with %r, not %r" % (describe(status), case.ending))
        if after != case.echo:
            fail("after the prompt came %r, not %r" % (after, case.echo))
        if job.settings() != before:
            fail("the terminal was left as %r, not %r" % (job.settings(), before))
        left = job.left_input()
        if left != case.left:
            fail("%r was left in the terminal's input, not %r" % (left, case.left))
    finally:
        job.kill()


def run(demo, golden, name):
    case = CASES[name]
    with tempfile.TemporaryDirectory() as work:
        output = os.path.join(work, "output") if "output_to_file" in case.setup else None
        for _ in range(ATTEMPTS):
            try:
                attempt(demo, case, output)
                break
            except Missed:
                continue
        else:
            fail("the demo was never caught inside the window after a key")
        if output is not None:
            with open(output, "rb") as got, open(golden, "rb") as expected:
                if got.read() != expected.read():
                    fail("the redirected output differs from " + golden)
    print("ok:", name)


def main():
    if sys.argv[1:] == ["--list"]:
        print(";".join(CASES))
        return
    demo, golden, name = sys.argv[1:4]
    if name not in CASES:
        fail("unknown case %r; the cases are %s" % (name, ", ".join(CASES)))
    run(demo, golden, name)


if __name__ == "__main__":
    main()
