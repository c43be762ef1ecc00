#!/usr/bin/env python3
"""Runs the demo with standard input or output that is not a terminal, one
case of the table below at a time:

    pause_no_terminal.py DEMO GOLDEN CASE
    pause_no_terminal.py --list

The pause must end at the first byte of a pipe (and not before it), at once
when standard input is closed or cannot be read, and the exit status must
say whether the output could be written. Each case checks its own results
and returns nothing.
"""
import fcntl
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pty_harness import EMULATOR, LOST, PROMPT, SKIPPED, TIMEOUT, case_from_command_line, fail

FULL_DISK_LINE = LOST + b"No space left on device\n"
REFUSED_LINE = LOST + b"Operation not permitted\n"
BROKEN_PIPE_LINE = LOST + b"Broken pipe\n"
WOULD_BLOCK_LINE = LOST + b"Resource temporarily unavailable\n"


def expect_waiting(proc, what):
    time.sleep(0.5)
    if proc.poll() is not None:
        fail("the demo ended (status %r) %s" % (proc.returncode, what))


def read_until_prompt(proc):
    seen = b""
    deadline = time.monotonic() + TIMEOUT
    while not seen.endswith(PROMPT):
        if time.monotonic() > deadline:
            fail("no prompt: %r" % seen[-200:])
        chunk = os.read(proc.stdout.fileno(), 4096)
        if not chunk:
            fail("output ended before the prompt: %r" % seen[-200:])
        seen += chunk
    return seen


def finish(proc):
    try:
        out, err = proc.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        proc.kill()
        fail("the demo did not end")
    return out or b"", err or b""


def expect_golden(golden, status, out, err):
    """The demo wrote the whole golden output, reported nothing and exited 0."""
    with open(golden, "rb") as f:
        expected = f.read()
    if status != 0:
        fail("exit status %r, not 0" % status)
    if out != expected:
        fail("the output differs from %s: %r" % (golden, out[-200:]))
    if err != b"":
        fail("standard error was %r, not empty" % err)


def pipe_byte_after_delay(demo, golden):
    """One byte after a delay ends the wait, with the pipe still open."""
    proc = subprocess.Popen(command(demo), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    out = read_until_prompt(proc)
    expect_waiting(proc, "before its byte came")
    proc.stdin.write(b"k")
    proc.stdin.flush()
    try:
        proc.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        proc.kill()
        fail("one byte did not end the wait")
    rest, err = proc.stdout.read(), proc.stderr.read()
    proc.stdin.close()
    expect_golden(golden, proc.returncode, out + rest, err)


def closed_stdin(demo, golden):
    proc = subprocess.Popen([demo], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            preexec_fn=lambda: os.close(0))
    out, err = finish(proc)
    expect_golden(golden, proc.returncode, out, err)


def directory_stdin(demo, golden):
    with tempfile.TemporaryDirectory() as directory:
        fd = os.open(directory, os.O_RDONLY)
        proc = subprocess.Popen([demo], stdin=fd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        os.close(fd)
        out, err = finish(proc)
    expect_golden(golden, proc.returncode, out, err)


def key_then_lost_output(proc, report):
    """Ends the wait with a byte; the demo must then fail with status 1 and
    the one line of report on standard error."""
    proc.stdin.write(b"k")
    proc.stdin.flush()
    _, err = finish(proc)
    if proc.returncode != 1:
        fail("exit status %r, not 1" % proc.returncode)
    if err != report:
        fail("standard error after the key was %r, not %r" % (err, report))


def full_disk(demo, golden):
    """Output to a full disk: reported while the demo still waits (on a
    terminal it is all the user sees), then status 1 after the key."""
    with open("/dev/full", "wb") as full:
        proc = subprocess.Popen(command(demo), stdin=subprocess.PIPE, stdout=full,
                                stderr=subprocess.PIPE)
    report = b""
    while not report.endswith(b"\n"):
        ready, _, _ = select.select([proc.stderr], [], [], TIMEOUT)
        chunk = os.read(proc.stderr.fileno(), 4096) if ready else b""
        if not chunk:
            fail("no report before the key; standard error so far: %r" % report)
        report += chunk
    if report != FULL_DISK_LINE:
        fail("before the key standard error was %r, not %r" % (report, FULL_DISK_LINE))
    expect_waiting(proc, "without pausing")
    key_then_lost_output(proc, b"")


def pipe_full_at_prompt(demo, golden, unbuffered=False, reader_goes=False):
    """A non-blocking pipe with room for the output but not the prompt: the
    prompt's write fails with EAGAIN, the reader then empties the pipe and
    every later write succeeds. With `reader_goes` the reader goes away
    instead, with SIGPIPE ignored, and the newline fails with EPIPE. The
    first cause is the one reported."""
    with open(golden, "rb") as f:
        before_prompt = f.read().index(PROMPT)
    read_end, write_end = os.pipe()
    size = fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 4096)  # the kernel may round up
    os.set_blocking(write_end, False)
    os.write(write_end, b"#" * (size - before_prompt))
    proc = subprocess.Popen(command(demo, unbuffered), stdin=subprocess.PIPE, stdout=write_end,
                            stderr=subprocess.PIPE, restore_signals=not reader_goes)
    os.close(write_end)
    expect_waiting(proc, "without pausing")
    if reader_goes:
        os.close(read_end)
        key_then_lost_output(proc, WOULD_BLOCK_LINE)
        return
    while select.select([read_end], [], [], 0.2)[0]:  # empty the pipe
        os.read(read_end, size)
    key_then_lost_output(proc, WOULD_BLOCK_LINE)
    os.close(read_end)


def command(demo, unbuffered=False):
    """The demo, under the build's emulator if it names one; with
    `unbuffered`, with standard output unbuffered (stdbuf -o0), so that
    each write goes out as it is made."""
    emulator = [word for word in os.environ.get(EMULATOR, "").split("|") if word]
    if unbuffered:
        # stdbuf works by preloading a library of the build machine's, which
        # a demo of another word size (an i386 build on x86-64) cannot load.
        probe = subprocess.run(["stdbuf", "-o0"] + emulator + [demo], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=TIMEOUT)
        if b"LD_PRELOAD" in probe.stderr:
            print("skipped: stdbuf cannot unbuffer this demo's output: %s" % probe.stderr.decode().strip())
            sys.exit(SKIPPED)
    return (["stdbuf", "-o0"] if unbuffered else []) + emulator + [demo]


def sealed_output(demo, golden, unbuffered, grow_only):
    """Standard output a sealed memory file that refuses writes with EPERM:
    every write, or with `grow_only` any write past the output before the
    prompt, which the file is sized to hold. The cause named is EPERM's,
    which is errno 1."""
    with open(golden, "rb") as f:
        before_prompt = f.read().index(PROMPT)
    out = os.memfd_create("sealed_output", os.MFD_ALLOW_SEALING)
    if grow_only:
        os.ftruncate(out, before_prompt)
        fcntl.fcntl(out, fcntl.F_ADD_SEALS, fcntl.F_SEAL_GROW | fcntl.F_SEAL_SHRINK)
    else:
        fcntl.fcntl(out, fcntl.F_ADD_SEALS, fcntl.F_SEAL_WRITE)
    proc = subprocess.Popen(command(demo, unbuffered), stdin=subprocess.PIPE, stdout=out, stderr=subprocess.PIPE)
    expect_waiting(proc, "without pausing")
    key_then_lost_output(proc, REFUSED_LINE)
    if grow_only and os.pread(out, before_prompt, 0) != open(golden, "rb").read()[:before_prompt]:
        fail("the output before the prompt was not written whole")
    os.close(out)


def pipe_full_at_prompt_unbuffered(demo, golden):
    """As pipe_full_at_prompt, with standard output unbuffered, so that the
    prompt's own write is the one that fails."""
    pipe_full_at_prompt(demo, golden, unbuffered=True)


def reader_gone_after_prompt(demo, golden):
    """The reader of the output goes away during the wait, with SIGPIPE
    ignored: the newline after the key is lost, and the report names why."""
    proc = subprocess.Popen([demo], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, restore_signals=False)
    read_until_prompt(proc)
    proc.stdout.close()
    key_then_lost_output(proc, BROKEN_PIPE_LINE)


def reader_gone_before_start(demo, golden):
    """Output into a pipe whose reader has gone, with SIGPIPE as a shell
    leaves it: the first write ends the demo by SIGPIPE, silently."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    proc = subprocess.Popen(command(demo), stdin=subprocess.DEVNULL, stdout=write_end, stderr=subprocess.PIPE)
    os.close(write_end)
    _, err = finish(proc)
    if proc.returncode != -signal.SIGPIPE or err != b"":
        fail("with the reader gone the demo gave %d and %r, not SIGPIPE and silence" % (proc.returncode, err))


CASES = {
    "pipe_byte_after_delay": pipe_byte_after_delay,
    "closed_stdin": closed_stdin,
    "directory_stdin": directory_stdin,
    "full_disk": full_disk,
    "pipe_full_at_prompt": pipe_full_at_prompt,
    "pipe_full_at_prompt_unbuffered": pipe_full_at_prompt_unbuffered,
    "pipe_full_at_prompt_then_reader_gone": lambda demo, golden: pipe_full_at_prompt(demo, golden,
                                                                                     reader_goes=True),
    "reader_gone_after_prompt": reader_gone_after_prompt,
    "reader_gone_before_start": reader_gone_before_start,
    "output_refused": lambda demo, golden: sealed_output(demo, golden, False, False),
    "output_refused_unbuffered": lambda demo, golden: sealed_output(demo, golden, True, False),
    "output_refused_at_prompt": lambda demo, golden: sealed_output(demo, golden, False, True),
    "output_refused_at_prompt_unbuffered": lambda demo, golden: sealed_output(demo, golden, True, True),
}


def main():
    """Each case checks what it expects itself, and fails the run if not."""
    demo, golden, name = case_from_command_line(CASES)
    CASES[name](demo, golden)
    print("ok:", name)


if __name__ == "__main__":
    main()
