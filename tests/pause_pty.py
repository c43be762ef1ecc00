#!/usr/bin/env python3
"""Drives the demo's final pause through a pseudo-terminal, one case of the
table below at a time:

    pause_pty.py DEMO CASE

The demo runs as a foreground job of its own under a small stand-in for a
shell (a session leader that owns the terminal), so that job control works as
in a real terminal. Every case checks how the demo ended (exit status or
signal), what appeared on the terminal after the prompt, that the wait really
waited with echo and canonical mode off, and that the terminal's settings
afterwards are exactly those from before the demo started.
"""
import fcntl
import os
import resource
import select
import signal
import struct
import sys
import termios
import time

PROMPT = b"Press any key to continue . . . "
TIMEOUT = 20.0
ESCAPE_F5 = b"\x1b[15~"

# name: (what the case does at the prompt, expected ending, expected echo)
# An ending is ("exit", status) or ("signal", number).
CASES = {
    "key": ("key", ("exit", 0), b"\r\n"),
    "escape_sequence": ("escape", ("exit", 0), b"\r\n"),
    "ctrl_c": ("ctrl_c", ("signal", signal.SIGINT), b""),
    "ctrl_backslash": ("ctrl_backslash", ("signal", signal.SIGQUIT), b""),
    "sigterm": ("sigterm", ("signal", signal.SIGTERM), b""),
    "sighup": ("sighup", ("signal", signal.SIGHUP), b""),
    "sigint_ignored": ("ctrl_c_then_key", ("exit", 0), b"\r\n"),
    "vmin_zero": ("key", ("exit", 0), b"\r\n"),
    "stop_and_continue": ("stop_then_key", ("exit", 0), b"\r\n"),
}


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


class Job:
    """The demo on the slave side of a new pseudo-terminal, with the events
    of its life (stopped, continued, ended) reported by its parent."""

    def __init__(self, demo, ignore_sigint):
        self.master, self.slave = os.openpty()
        events_r, events_w = os.pipe()
        leader = os.fork()
        if leader == 0:
            os.close(self.master)
            os.close(events_r)
            self._lead(demo, ignore_sigint, events_w)
        os.close(events_w)
        self.leader = leader
        self.events = os.fdopen(events_r, "r")
        self.pid = int(self._next_line())

    def _lead(self, demo, ignore_sigint, events_w):
        try:
            os.setsid()
            fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            child = os.fork()
            if child == 0:
                os.setpgid(0, 0)
                os.tcsetpgrp(self.slave, os.getpid())
                for fd in (0, 1, 2):
                    os.dup2(self.slave, fd)
                for sig in (signal.SIGTTOU, signal.SIGPIPE, signal.SIGINT):
                    signal.signal(sig, signal.SIG_DFL)
                if ignore_sigint:
                    signal.signal(signal.SIGINT, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
                os.execv(demo, [demo])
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
        seen = b""
        deadline = time.monotonic() + TIMEOUT
        while marker not in seen:
            if time.monotonic() > deadline:
                fail("no %r in %r" % (marker, seen[-200:]))
            seen += self.read_some(0.1)
        return seen

    def read_some(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return b""
        try:
            return os.read(self.master, 4096)
        except OSError:
            return b""

    def drain(self):
        data = b""
        while True:
            chunk = self.read_some(0.3)
            if not chunk:
                return data
            data += chunk

    def settings(self):
        return termios.tcgetattr(self.slave)

    def pending_input(self):
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

    def wait_for_raw_mode(self):
        deadline = time.monotonic() + TIMEOUT
        while self.settings()[3] & (termios.ECHO | termios.ICANON):
            if time.monotonic() > deadline:
                fail("echo or canonical mode still on during the wait")
            time.sleep(0.01)

    def expect_still_waiting(self):
        status = self.next_event(0.3)
        if status is not None:
            fail("the demo did not wait at the prompt (status %r)" % status)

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


def act(job, action, before):
    if action == "key":
        os.write(job.master, b"x")
    elif action == "escape":
        os.write(job.master, ESCAPE_F5)
    elif action == "ctrl_c":
        os.write(job.master, b"\x03")
    elif action == "ctrl_backslash":
        os.write(job.master, b"\x1c")
    elif action == "sigterm":
        os.kill(job.pid, signal.SIGTERM)
    elif action == "sighup":
        os.kill(job.pid, signal.SIGHUP)
    elif action == "ctrl_c_then_key":
        os.write(job.master, b"\x03")
        job.expect_still_waiting()
        os.write(job.master, b"x")
    elif action == "stop_then_key":
        os.write(job.master, b"\x1a")
        stopped = describe(job.next_event())
        if stopped != ("stopped", signal.SIGTSTP):
            fail("after Ctrl-Z: %r, not stopped by SIGTSTP" % (stopped,))
        if job.settings() != before:
            fail("while stopped the terminal is %r, not %r" % (job.settings(), before))
        os.kill(job.pid, signal.SIGCONT)
        if describe(job.next_event()) != ("continued", 0):
            fail("the demo did not continue")
        job.wait_for_raw_mode()
        job.expect_still_waiting()
        os.write(job.master, b"x")
    else:
        fail("unknown action " + action)


def run(demo, name):
    action, ending, echo = CASES[name]
    job = None
    try:
        job = Job(demo, ignore_sigint=name == "sigint_ignored")
        if name == "vmin_zero":
            attrs = job.settings()
            attrs[6][termios.VMIN] = 0
            attrs[6][termios.VTIME] = 0
            termios.tcsetattr(job.slave, termios.TCSANOW, attrs)
        before = job.settings()
        if not before[3] & termios.ECHO or not before[3] & termios.ICANON:
            fail("the terminal did not start in canonical mode with echo")
        job.read_until(PROMPT)
        job.wait_for_raw_mode()
        job.expect_still_waiting()

        act(job, action, before)
        status = job.next_event()
        if status is None:
            fail("the demo did not end")
        after = job.drain()

        if describe(status) != ending:
            fail("ended with %r, not %r" % (describe(status), ending))
        if after != echo:
            fail("after the prompt came %r, not %r" % (after, echo))
        if job.settings() != before:
            fail("the terminal was left as %r, not %r" % (job.settings(), before))
        if job.pending_input() != 0:
            fail("%d bytes were left in the terminal's input" % job.pending_input())
    finally:
        if job is not None:
            job.kill()
    print("ok:", name)


def main():
    demo, name = sys.argv[1], sys.argv[2]
    if name not in CASES:
        fail("unknown case %r; the cases are %s" % (name, ", ".join(CASES)))
    run(demo, name)


if __name__ == "__main__":
    main()
