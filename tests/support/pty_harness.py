"""The pseudo-terminal harness: a program run as a foreground job on a new
pseudo-terminal under a stand-in for a shell (Job), with the setups a case
may ask for, and what the tables of pause cases and the README's test share
with it: the prompt and the report of lost output as the demo prints them,
the time any step may take, the way a case fails and the command line of a
script with a table of cases."""
import fcntl
import os
import resource
import select
import signal
import sys
import termios
import time

PROMPT = b"Press any key to continue . . . "
TIMEOUT = 20.0
LOST = b"student_deque_demo: cannot write the output: "


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def case_from_command_line(cases):
    """`script --list` prints the names of the cases, for the build to make
    a test of each, and exits; `script --slow` prints those whose calls a
    stand-in slows down, which the build starts first; `script DEMO GOLDEN
    CASE` returns those three."""
    if sys.argv[1:] == ["--list"]:
        print(";".join(cases))
        sys.exit(0)
    if sys.argv[1:] == ["--slow"]:
        slowed = {SLOW_TCSETATTR, SLOW_SIGACTION}
        print(";".join(name for name, case in cases.items() if slowed & set(getattr(case, "setup", ()))))
        sys.exit(0)
    demo, golden, name = sys.argv[1:4]
    if name not in cases:
        fail("unknown case %r; the cases are %s" % (name, ", ".join(cases)))
    return demo, golden, name


IFLAG, LFLAG, CC = 0, 3, 6  # indexes into the list that tcgetattr returns

# The cases with one of these in their setup run the demo with one call
# changed by a preloaded stand-in of the same name (slow_tcsetattr.c ...),
# whose path the build gives in the variable SHIMS names beside it.
SLOW_TCSETATTR = "slow_tcsetattr"
SLOW_SIGACTION = "slow_sigaction"
# The marks the slowed calls announce on SHIM_MARKS_FD, one byte each.
RAW_ASKED = b"r"  # slow_tcsetattr.c: settings without line editing, before the real call
RAW_MADE = b"R"  # slow_tcsetattr.c: the same, once it is done
CANONICAL_ASKED = b"c"  # slow_tcsetattr.c: settings with line editing, before the real call
CANONICAL_MADE = b"C"  # slow_tcsetattr.c: the same, once it is done
SIGINT_RESTORED = b"i"  # slow_sigaction.c: SIGINT's own disposition put back
ONE_BYTE_WRITES = "one_byte_writes"
STOP_AFTER_EINTR = "stop_after_eintr"
SHIMS = {word: word.upper() + "_LIB" for word in (SLOW_TCSETATTR, SLOW_SIGACTION, ONE_BYTE_WRITES, STOP_AFTER_EINTR)}
SKIPPED = 77
# The command that runs the demo under the build's emulator, if any.
EMULATOR = "STUDENT_DEQUE_EMULATOR"

# Every word a case's setup may hold; one outside this set is a typo, which
# would otherwise run silently as a plain case.
SETUPS = frozenset({
    "at_first_switch",      # the signal comes at the first switch to raw mode
    "hung_up",              # the terminal is gone by the end: its settings and input are not read
    "ignore_sigint",        # the demo starts with SIGINT ignored
    "input_pipe",           # standard input is a pipe the harness writes to
    "input_write_only",     # standard input is the terminal opened write-only
    "key_typed_early",      # the key is typed before the demo starts
    "output_elsewhere",     # the output goes to a terminal of its own
    "output_nonblocking",   # the output is the terminal opened non-blocking
    "output_to_file",       # the output goes to a file
    "reported_before_key",  # the error report is read before the key
    "sibling",              # a process sleeps in the demo's process group
    "sigusr1_pending",      # SIGUSR1 comes blocked from the parent, and pending
    ONE_BYTE_WRITES,        # the program's own writes take one byte a call
    SLOW_SIGACTION,         # sigaction is slowed down by preloading
    SLOW_TCSETATTR,         # tcsetattr is slowed down by preloading
    STOP_AFTER_EINTR,       # a stop lands between a read's EINTR and the check of errno
    "stderr_on_terminal",   # with output_to_file: standard error stays the terminal
    "stderr_to_file",       # standard output is the terminal, standard error a file
    "suspended",            # the output is suspended (Ctrl-S) while the demo prints
    "term_dumb",            # TERM is dumb, not xterm: no pastes are asked to be marked
    "term_empty",           # TERM is set, and empty: no pastes are asked to be marked
    "vmin_zero",            # the terminal starts with VMIN 0
})


def check_setups(cases):
    """Fails on a setup word outside SETUPS."""
    for name, case in cases.items():
        unknown = set(case.setup) - SETUPS
        if unknown:
            fail("case %r has an unknown setup %s; the known ones are %s" %
                 (name, ", ".join(sorted(unknown)), ", ".join(sorted(SETUPS))))


class Missed(Exception):
    """The demo got through the short window after a key before the case
    could act inside it; the case is run again."""


class Job:
    """The demo (or any program, with its arguments, in a directory of its
    own) on the slave side of a new pseudo-terminal, with the events of its
    life (stopped, continued, ended) reported by its parent. It runs as a
    foreground job of its own under a small stand-in for a shell (a session
    leader that owns the terminal), so that job control works as in a real
    terminal, and is not started until release()."""

    def __init__(self, demo, setup, work, args=(), cwd=None):
        self.args = [demo, *args]
        self.cwd = cwd
        self.master, self.slave = os.openpty()
        # The terminal that shows the demo's output: this one, or with
        # "output_elsewhere" another pseudo-terminal, which can hang up alone.
        self.out_master, self.out_slave = self.master, self.slave
        if "output_elsewhere" in setup:
            self.out_master, self.out_slave = os.openpty()
        self.unread = b""
        self.pushed_back = None
        # With "input_pipe", the demo's standard input is a pipe, and
        # input_w the harness's end of it.
        self.input_r = self.input_w = None
        if "input_pipe" in setup:
            self.input_r, self.input_w = os.pipe()
        self.report = os.path.join(work, "report")
        self.sibling_file = os.path.join(work, "sibling")
        self.marks = self.marks_w = None
        self.shims = [os.environ.get(SHIMS[word], "") for word in setup if word in SHIMS]
        if self.shims:
            self.marks, self.marks_w = os.pipe()
        events_r, events_w = os.pipe()
        gate_r, self.gate = os.pipe()
        leader = os.fork()
        if leader == 0:
            os.close(self.master)
            os.close(events_r)
            os.close(self.gate)
            self._lead(demo, setup, os.path.join(work, "output"), events_w, gate_r)
        os.close(events_w)
        os.close(gate_r)
        if self.marks_w is not None:
            os.close(self.marks_w)
        self.leader = leader
        self.events = os.fdopen(events_r, "r")
        self.pid = int(self._next_line())

    def _lead(self, demo, setup, output, events_w, gate_r):
        try:
            os.setsid()
            fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            # As a shell does, it outlives the terminal's hang-up, and
            # passes it on to the job itself.
            signal.signal(signal.SIGHUP, signal.SIG_IGN)
            child = os.fork()
            if child == 0:
                self._start(demo, setup, output, gate_r)
            os.close(gate_r)
            if self.out_master != self.master:
                os.close(self.out_master)  # so that the harness alone can hang it up
            if self.marks_w is not None:
                os.close(self.marks_w)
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

    def _start(self, demo, setup, output, gate_r):
        os.setpgid(0, 0)
        os.tcsetpgrp(self.slave, os.getpid())
        if "input_write_only" in setup:
            os.dup2(os.open(os.ttyname(self.slave), os.O_WRONLY | os.O_NOCTTY), 0)
        elif self.input_r is not None:
            os.dup2(self.input_r, 0)
        else:
            os.dup2(self.slave, 0)
        report = lambda: os.open(self.report, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        if "output_to_file" in setup:
            fd = os.open(output, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
            os.dup2(fd, 1)
            os.dup2(self.slave if "stderr_on_terminal" in setup else fd, 2)
        elif "stderr_to_file" in setup:
            os.dup2(self.slave, 1)
            os.dup2(report(), 2)
        elif "output_nonblocking" in setup:
            # The same terminal, opened anew so that only the output side
            # is non-blocking; the report goes to a file.
            os.dup2(os.open(os.ttyname(self.slave), os.O_WRONLY | os.O_NOCTTY | os.O_NONBLOCK), 1)
            os.dup2(report(), 2)
        elif "output_elsewhere" in setup:
            os.dup2(self.out_slave, 1)
            os.dup2(report(), 2)
        else:
            os.dup2(self.slave, 1)
            os.dup2(self.slave, 2)
        # As a shell starts a job: Python ignores SIGPIPE and SIGXFSZ, the
        # stand-in for the shell SIGTTOU and SIGHUP, and the demo must find
        # them as a user's program does.
        for sig in (signal.SIGTTOU, signal.SIGHUP, signal.SIGPIPE, signal.SIGXFSZ, signal.SIGINT):
            signal.signal(sig, signal.SIG_DFL)
        if "ignore_sigint" in setup:
            signal.signal(signal.SIGINT, signal.SIG_IGN)
        if "sigusr1_pending" in setup:
            # Both the mask and the pending signal survive exec: the demo
            # must leave the mask as it found it, or die by the signal.
            signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR1})
            os.kill(os.getpid(), signal.SIGUSR1)
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if "sibling" in setup:
            sibling = os.fork()
            if sibling == 0:
                while True:
                    signal.pause()
            with open(self.sibling_file, "w") as f:
                f.write("%d\n" % sibling)
        environment = dict(os.environ)
        # The terminal's type, as a user's shell has it, whatever the harness's.
        environment["TERM"] = "dumb" if "term_dumb" in setup else "" if "term_empty" in setup else "xterm"
        if self.marks_w is not None:
            os.set_inheritable(self.marks_w, True)
            # The loader splits LD_PRELOAD at spaces, with no way to quote
            # one, so each stand-in is named alone and found through
            # LD_LIBRARY_PATH, which it splits only at colons.
            search = [os.path.dirname(shim) for shim in self.shims]
            search += [d for d in [environment.get("LD_LIBRARY_PATH")] if d]
            environment["LD_PRELOAD"] = " ".join(os.path.basename(shim) for shim in self.shims)
            environment["LD_LIBRARY_PATH"] = ":".join(search)
            environment["SHIM_MARKS_FD"] = str(self.marks_w)
        if os.read(gate_r, 1) != b"g":
            os._exit(126)  # the harness went away before the terminal was ready
        if self.cwd is not None:
            os.chdir(self.cwd)
        # The build's emulator, such as valgrind, runs the demo where it
        # names one: a command with arguments, joined by |.
        emulator = [word for word in os.environ.get(EMULATOR, "").split("|") if word]
        os.execvpe(emulator[0] if emulator else demo, emulator + self.args, environment)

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
        if self.pushed_back is not None:
            event, self.pushed_back = self.pushed_back, None
            return event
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
        if self.out_master is None:
            return b""
        ready, _, _ = select.select([self.out_master], [], [], timeout)
        if not ready:
            return b""
        try:
            return os.read(self.out_master, 4096)
        except OSError:
            return b""

    def read_report(self):
        if not os.path.exists(self.report):
            return b""
        with open(self.report, "rb") as f:
            return f.read()

    def hang_up_output(self):
        """Closes the master of the output's own terminal: from then on a
        write to it fails."""
        os.close(self.out_master)
        self.out_master = None

    def wait_quiet(self, quiet=1.0):
        """Waits until tcsetattr has been left alone for longer than its
        delays, so that no change of the settings is still under way."""
        while select.select([self.marks], [], [], quiet)[0]:
            if not os.read(self.marks, 1):
                return

    def wait_mark(self, wanted):
        """Waits until a slowed call announces the mark wanted (RAW_ASKED
        and the rest); False if the demo ended first."""
        while True:
            ready, _, _ = select.select([self.marks], [], [], TIMEOUT)
            if not ready:
                fail("tcsetattr never announced %r" % wanted)
            mark = os.read(self.marks, 1)
            if not mark:
                return False
            if mark == wanted:
                return True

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

    def blocked_in(self):
        """The system call the demo sleeps in, as the kernel shows it in
        /proc/PID/syscall: its number and its first argument (a call on a
        file, its descriptor); None while it runs."""
        try:
            with open("/proc/%d/syscall" % self.pid) as f:
                fields = f.read().split()
        except OSError:
            return None
        if len(fields) < 2 or fields[0] in ("running", "-1"):
            return None
        return int(fields[0]), int(fields[1], 16)

    def wait_for_blocked_on(self, fd, what):
        """Waits until the demo sleeps in a system call on file descriptor
        fd; returns the call's number."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            call = self.blocked_in()
            if call is not None and call[1] == fd:
                return call[0]
            if time.monotonic() > deadline:
                fail("the demo was never seen blocked %s" % what)
            time.sleep(0.001)

    def wait_for_raw_mode(self):
        return self.poll_settings(
            lambda a: not a[LFLAG] & (termios.ECHO | termios.ICANON) and not a[IFLAG] & termios.IXON,
            "echo, canonical mode or flow control still on during the wait")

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

    def sibling(self):
        """The pid of the process sleeping in the demo's group ("sibling")."""
        with open(self.sibling_file) as f:
            return int(f.read())

    def kill(self):
        pids = [self.pid, self.leader]
        if os.path.exists(self.sibling_file):
            pids.append(self.sibling())
        for pid in pids:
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
