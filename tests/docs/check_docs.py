#!/usr/bin/env python3
"""Checks the documents as their readers meet them, one case at a time:

    check_docs.py --list       the cases, with the tools each takes
    check_docs.py --help       the same, with what each case proves
    check_docs.py CASE SOURCE_DIR [TOOL...]

What a case proves is its function's docstring, in CASES below.
"""
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import textwrap
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from pty_harness import PROMPT, Job, describe, fail  # noqa: E402

# The learner's program speaks the caller's language where it has a
# translation: what these checks read is its English.
os.environ["LANGUAGE"] = "en"

BUILD_TIMEOUT = 900.0  # the README's command builds the demo first, maybe on a loaded machine


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def words(line):
    """A line as a reader compares it: the whitespace between words (tabs
    are spaces once rendered) counts as one space, and the indentation and
    the end of the line count for nothing."""
    return " ".join(line.split())


def golden_lines(source):
    return read(os.path.join(source, "tests", "demo", "golden", "demo.txt")).split("\n")


def header_version(source, header=None):
    """The version the header defines; header is its text, where it is not
    the one in source."""
    if header is None:
        header = read(os.path.join(source, "src", "student_deque.h"))
    parts = [re.search(r"^#define STUDENT_DEQUE_VERSION_%s (\d+)$" % part, header, re.M) for part in
             ("MAJOR", "MINOR", "PATCH")]
    if not all(parts):
        fail("the header does not define the three version macros")
    return tuple(int(p.group(1)) for p in parts)


def header_operations(source):
    header = read(os.path.join(source, "src", "student_deque.h"))
    return sorted(re.findall(r"^STUDENT_DEQUE_API [^(]*?(\w+)\(", header, re.M))


def render(command, env=None):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    if result.returncode != 0:
        fail("%s: status %d\n%s" % (" ".join(command), result.returncode, result.stderr.decode()))
    # Bold and underline come as overstrikes: a character, a backspace, and the same again.
    return re.sub(".\b", "", result.stdout.decode("utf-8")).split("\n")


# man-db runs its formatters in a seccomp sandbox, which refuses what a
# preloaded library such as libfaketime asks of the system (a build under
# faketime makes man exit 3). The pages are this tree's own, so its
# documented switch turns the sandbox off.
MAN_TRUSTED = {"MAN_DISABLE_SECCOMP": "1"}


def renderings(source, mandoc, man, page):
    path = os.path.join(source, "man", page)
    env = dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="", **MAN_TRUSTED)
    yield "mandoc -T ascii", render([mandoc, "-T", "ascii", "-O", "width=80", path])
    yield "man -l", render([man, "-l", path], env)


def after(lines, marker, what):
    for i, line in enumerate(lines):
        if words(line) == marker:
            return i + 1
    fail("%s: no line %r" % (what, marker))


def man_exit_status(source, mandoc, man, demo):
    """student_deque_demo(1)'s EXIT STATUS gives the endings the terminal
    tests pin (0, or 1 with the cause when the output is lost; a reader gone
    ends it by SIGPIPE, or with SIGPIPE ignored with status 1; a signal's
    status is 128 plus its number), and the error line it quotes is the one
    the program prints, read from a run onto a full disk."""
    with open(os.devnull, "rb") as nothing, open("/dev/full", "wb") as full:
        lost = subprocess.run([demo], stdin=nothing, stdout=full, stderr=subprocess.PIPE, timeout=60)
    quoted = " ".join(lost.stderr.decode().split())
    if not quoted:
        fail("the demo printed no error line with its output on a full disk")
    wanted = ["SIGPIPE", str(128 + signal.SIGPIPE), "Broken pipe", str(128 + signal.SIGINT),
              str(128 + signal.SIGQUIT), "0, or 1 when the output could not be written", quoted]
    for how, lines in renderings(source, mandoc, man, "student_deque_demo.1"):
        text = " ".join(words(line) for line in section(lines, "EXIT STATUS"))
        missing = [w for w in wanted if not re.search(r"(?<![\w])%s(?![\w])" % re.escape(w), text)]
        if missing:
            fail("%s: EXIT STATUS does not give %s:\n%s" % (how, ", ".join(missing), text))
        if re.search(r"1 when[^.]*pipe whose reader has gone", text):
            fail("%s: EXIT STATUS gives status 1 for a reader gone, which ends the demo by SIGPIPE" % how)
        print("%s: EXIT STATUS gives the demo's endings and quotes its error line" % how)


def man_dates(source):
    """Each manual page's .Dd is no older than the last commit that changed
    the page, or than today where the page has changes not yet committed,
    so that a forgotten .Dd shows before the commit. Outside a git
    checkout, or without git, there is no history to read, and the case is
    skipped."""
    import datetime
    pages = [os.path.join("man", name)
             for name in ("student_deque.3", "student_deque_demo.1", "student_deque_explore.1")]
    checked = 0
    for page in pages:
        log = git(source, "log", "-1", "--format=%cd", "--date=short", "--", page)
        if log is None or not log.strip():
            print("skipped: no git history of %s to date it by" % page)
            sys.exit(77)
        changed = datetime.date.fromisoformat(log.strip())
        if git(source, "status", "--porcelain", "--", page):
            changed = datetime.date.today()
        found = re.search(r"^\.Dd (\w+ \d+, \d+)$", read(os.path.join(source, page)), re.M)
        if not found:
            fail("%s has no .Dd line of the form 'Month day, year'" % page)
        dated = datetime.datetime.strptime(found.group(1), "%B %d, %Y").date()
        if dated < changed:
            fail("%s says .Dd %s, but it was last changed on %s" % (page, found.group(1), changed))
        checked += 1
    print("the %d manual pages are dated no earlier than their last change" % checked)


def squeezed(lines):
    """Lines with each run of empty ones shown as one, as man-db shows them
    on every page (mandoc keeps them all); the page says how many there are."""
    kept = []
    for line in lines:
        if line or (kept and kept[-1]):
            kept.append(line)
    return kept


def man_demo_output(source, mandoc, man):
    """The example of the output and the prompt in student_deque_demo(1),
    rendered by mandoc and by man-db's man at 80 columns, are the lines the
    program prints (up to indentation), and the sizes its DESCRIPTION
    states are printed."""
    golden = golden_lines(source)
    for how, lines in renderings(source, mandoc, man, "student_deque_demo.1"):
        start = after(lines, "The output begins:", how)
        end = after(lines, "and ends with the prompt", how) - 1
        example = squeezed(words(line) for line in lines[start:end])
        while example and not example[0]:
            example.pop(0)
        while example and not example[-1]:
            example.pop()
        wanted = squeezed(words(line) for line in golden)[:len(example)]
        if not example or example != wanted:
            fail("%s: the example of the output is\n%s\nnot\n%s" % (how, "\n".join(example), "\n".join(wanted)))
        prompt = next((words(line) for line in lines[end + 1:] if words(line)), "")
        wanted_prompt = next(words(line) for line in reversed(golden) if words(line))
        if prompt != wanted_prompt:
            fail("%s: the prompt reads %r, not %r" % (how, prompt, wanted_prompt))
        # The sizes the steps of the DESCRIPTION give, in parentheses, are
        # those the program prints after its first.
        steps = " ".join(words(line) for line in section(lines, "DESCRIPTION"))
        stated = [int(size) for size in re.findall(r"prints its size \((\d+)\)", steps)]
        printed = [int(size) for size in re.findall(r"^Tamanho: (-?\d+)$", "\n".join(golden), re.M)][1:]
        if stated != printed:
            fail("%s: the DESCRIPTION gives the sizes %s; the program prints %s" % (how, stated, printed))
        print("%s: the example (%d lines), the prompt and the sizes %s are the program's" %
              (how, len(example), stated))


def section(lines, name):
    start = after(lines, name, "the page")
    end = next((i for i in range(start, len(lines)) if re.match(r"^[A-Z][A-Z ]+$", lines[i])), len(lines))
    return lines[start:end]


def man_operations(source, mandoc, man):
    """The operations named in student_deque(3)'s NAME and SYNOPSIS,
    rendered both ways, are the header's, with the header's prototypes."""
    wanted = header_operations(source)
    for how, lines in renderings(source, mandoc, man, "student_deque.3"):
        name = " ".join(words(line) for line in section(lines, "NAME"))
        # The names end at the dash before the description, however a
        # formatter renders it: hyphens, or dashes of any width and number.
        names = re.split(" (?:-+|[\u2010-\u2015\u2212]+) ", name)[0]
        named = sorted(n.strip() for n in names.split(",") if n.strip() != "student_deque")
        synopsis = "\n".join(section(lines, "SYNOPSIS"))
        declared = sorted(set(re.findall(r"(\w+)\(", synopsis)))
        for what, found in (("NAME", named), ("SYNOPSIS", declared)):
            if found != wanted:
                fail("%s: student_deque(3)'s %s names %s; the header declares %s" % (how, what, found, wanted))
        shown = synopsis_prototypes(section(lines, "SYNOPSIS"))
        for operation, prototype in header_prototypes(source).items():
            if shown.get(operation) != prototype:
                fail("%s: student_deque(3)'s SYNOPSIS gives %r; the header declares %r" %
                     (how, shown.get(operation), prototype))
        print("%s: student_deque(3) names the %d operations of the header in NAME and SYNOPSIS, with its prototypes" %
              (how, len(wanted)))


def explore_runs(explore, lines, *args):
    """The learner's program on lines of calls: its status and its text."""
    done = subprocess.run([explore, "--ascii", *args, "-"], input="\n".join(lines).encode() + b"\n",
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, done.stdout.decode()


def manual_fact(prose, pattern, what):
    found = re.search(pattern, prose)
    if not found:
        fail("student_deque_explore(1) no longer says %s" % what)
    return found.groups()


def number(word):
    return NUMBER_WORDS.index(word) if word in NUMBER_WORDS else int(word)


def explore_manual(source, mandoc, less, explore):
    """Each fact student_deque_explore(1) states, read from the page as
    mandoc renders it and tried on the program: how long a chain is drawn
    whole and how many nodes a longer one shows at each end, the name's
    limit, the registration number's range, what fail_next_malloc does, the
    frame a page's address opens, the options of the SYNOPSIS against
    --help's, the exit statuses, and that every example runs; and the keys
    the README names for the page against those the page's script takes."""
    lines = render([mandoc, "-T", "ascii", "-O", "width=80", os.path.join(source, "man", "student_deque_explore.1")])
    prose = " ".join(words(line) for line in lines)
    whole, ends = (number(w) for w in manual_fact(
        prose, r"A chain of more than (\w+) nodes is drawn by its (\w+) nodes at each end", "how a chain is drawn"))
    calls = ["cria_Deque"] + ["insereFinal_Deque %d x 1 1 1" % i for i in range(whole + 1)]
    frames = explore_runs(explore, calls)[1].split("\n[")
    drawn = lambda frame: len(re.findall(r"^.{11}\+- #\d+", frame, re.M))
    gap = whole + 1 - 2 * ends
    if drawn(frames[whole]) != whole or "nodes between" in frames[whole] or drawn(frames[whole + 1]) != 2 * ends \
            or ("%d nodes between" % gap) not in frames[whole + 1]:
        fail("a chain of %d is not drawn whole, or one of %d not by %d nodes at each end" % (whole, whole + 1, ends))
    limit, = manual_fact(prose, r"gives a name of more than (\d+) bytes", "the name's limit")
    for length, status in ((int(limit), 0), (int(limit) + 1, 1)):
        if explore_runs(explore, ["cria_Deque", "insereFinal_Deque 1 \"%s\" 1 1 1" % ("a" * length)])[0] != status:
            fail("a name of %d bytes does not end with status %d" % (length, status))
    bits, = manual_fact(prose, r"a registration number beyond (\d+) bits", "the registration number's range")
    top = 2 ** (int(bits) - 1)
    for matricula, status in ((top - 1, 0), (top, 1), (-top, 0), (-top - 1, 1)):
        if explore_runs(explore, ["cria_Deque", "insereFinal_Deque %d a 1 1 1" % matricula])[0] != status:
            fail("the registration number %d does not end with status %d" % (matricula, status))
    manual_fact(prose, r"The line .?fail_next_malloc.? makes the next allocation fail", "what fail_next_malloc does")
    if "returns NULL" not in explore_runs(explore, ["fail_next_malloc", "cria_Deque"])[1]:
        fail("after fail_next_malloc, cria_Deque does not return NULL")
    manual_fact(prose, r"#frame-n", "which frame a page's address opens")
    page = subprocess.run([explore, "--html"], stdout=subprocess.PIPE).stdout.decode()
    if '<section id="frame-1">' not in page:
        fail("the page's frames are not named frame-1, frame-2...")
    explore_compact_fits(prose, explore)
    explore_options(lines, explore)
    explore_statuses(lines, explore)
    explore_examples(source, less, explore)
    readme_keys(source)
    print("student_deque_explore(1)'s facts hold of the program, and its examples run")


def explore_compact_fits(prose, explore):
    """The compact frame of the chain the page says fits a terminal's size,
    under the line typed and over the next prompt, does."""
    count, columns, rows = manual_fact(
        prose, r"A frame of up to (\w+) nodes fits (\d+) columns by (\d+) lines", "what a compact frame fits")
    count, columns, rows = number(count), int(columns), int(rows)
    calls = ["cria_Deque"] + ["insereFinal_Deque %d %s 1 1 1" % (i, "x" * (29 if i == 1 else 1))
                              for i in range(count)]
    frame = explore_runs(explore, calls, "--compact")[1].split("\n[")[count].rstrip("\n").split("\n")
    if len(frame) + 2 > rows or max(len(line) for line in frame) > columns or frame[-1].count("{") != 1:
        fail("the compact frame of %d nodes does not fit %d by %d:\n%s" % (count, columns, rows, "\n".join(frame)))


def explore_options(lines, explore):
    synopsis = set(re.findall(r"--[a-z]+", " ".join(section(lines, "SYNOPSIS"))))
    # The usage: its first line and those that go on under it.
    usage = re.match(r"usage: .*\n(?: {7}.*\n)*", subprocess.run([explore, "--help"], stdout=subprocess.PIPE)
                     .stdout.decode()).group(0)
    if synopsis != set(re.findall(r"--[a-z]+", usage)):
        fail("the SYNOPSIS gives %s, --help %r" % (sorted(synopsis), usage))


def explore_statuses(lines, explore):
    stated = [int(line.split()[0]) for line in section(lines, "EXIT STATUS") if re.match(r"^ +\d+( |$)", line)]
    tried = [explore_runs(explore, ["cria_Deque"])[0], explore_runs(explore, ["no_such_call"])[0],
             subprocess.run([explore, "--no-such-option"], stdout=subprocess.PIPE, stderr=subprocess.PIPE).returncode]
    if stated != tried:
        fail("EXIT STATUS gives %s; a good run, a refused line and a bad option give %s" % (stated, tried))


def explore_examples(source, less, explore):
    """Each command of EXAMPLES, as the page's source writes it, run with
    the build's program first on PATH."""
    text = read(os.path.join(source, "man", "student_deque_explore.1"))
    examples = text[text.index(".Sh EXAMPLES"):text.index(".Sh SEE ALSO")]
    blocks = re.findall(r"^\.Bd -literal[^\n]*\n(.*?)^\.Ed$", examples, re.M | re.S)
    env = dict(os.environ, PATH=os.pathsep.join([os.path.dirname(explore), os.path.dirname(less),
                                                 os.environ["PATH"]]))
    with tempfile.TemporaryDirectory() as work:
        for block in blocks:
            command = block.replace("\\e", "\\").replace("\\-", "-")
            done = subprocess.run(["/bin/sh", "-c", command], cwd=work, env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if done.returncode != 0 or not done.stdout and "deque.html" not in command:
                fail("the example %r gave status %d:\n%s" % (command, done.returncode, done.stderr.decode()))
    if not blocks:
        fail("student_deque_explore(1) has no examples")


def readme_keys(source):
    """The README's keys for the page are those its script takes."""
    readme = " ".join(read(os.path.join(source, "README.md")).split())
    said = re.search(r"step with the buttons, the arrow keys, Home and End", readme)
    script = read(os.path.join(source, "explore", "pagina.js"))
    taken = re.search(r"var passo = \{([^}]*)\}", script)
    keys = set(re.findall(r"(\w+):", taken.group(1))) if taken else set()
    if not said or keys != {"ArrowLeft", "ArrowRight", "Home", "End"}:
        fail("the README names the arrow keys, Home and End for the page; its script takes %s" % sorted(keys))


def install_build(cmake, build, prefix):
    """Installs this build under prefix, or fails with what the install said."""
    installed = subprocess.run([cmake, "--install", build, "--prefix", prefix],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if installed.returncode != 0:
        fail("the build would not install:\n" + installed.stdout.decode())


def man_aliases(source, mandoc, man, cmake, build):
    """Each operation's own page, as the build installs it (one line that
    sources student_deque(3)), rendered from the installed manual's root by
    mandoc and by man: both show student_deque(3), naming the operation."""
    with tempfile.TemporaryDirectory() as work:
        install_build(cmake, build, work)
        found = glob.glob(os.path.join(work, "**", "man3", "student_deque.3"), recursive=True)
        if len(found) != 1:
            fail("the install has %d student_deque.3 pages" % len(found))
        root = os.path.dirname(os.path.dirname(found[0]))
        env = dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="", **MAN_TRUSTED)
        operations = header_operations(source)
        for operation in operations:
            page = os.path.join("man3", operation + ".3")
            for how, command, where in (("mandoc", [mandoc, "-T", "ascii", page], root),
                                        ("man", [man, "-M", root, "3", operation], None)):
                result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=where, env=env)
                lines = re.sub(".\b", "", result.stdout.decode("utf-8")).split("\n")
                name = " ".join(section(lines, "NAME")) if "NAME" in lines else ""
                if result.returncode != 0 or operation not in re.findall(r"\w+", name):
                    fail("%s: the installed %s shows no NAME naming %s (status %d):\n%s%s" %
                         (how, page, operation, result.returncode, result.stdout.decode(), result.stderr.decode()))
    print("mandoc and man show student_deque(3) for each of the %d operations' installed pages" % len(operations))


def man_examples(source, cmake, build):
    """The C examples of student_deque(3)'s EXAMPLES, built as the page says
    (CMake's find_package and student_deque::student_deque) against this
    build installed: the program prints its front record and its size, and
    with the stream check in place of its listing it says nothing onto a
    pipe and names the cause onto a full disk."""
    page = read(os.path.join(source, "man", "student_deque.3"))
    text = page[page.index(".Sh EXAMPLES"):page.index(".Sh THREADS")]
    blocks = [b.replace("\\e", "\\") for b in re.findall(r"^\.Bd -literal[^\n]*\n(.*?)^\.Ed$", text, re.M | re.S)]
    program = next((b for b in blocks if "int main" in b), None)
    check = next((b for b in blocks if "ferror(stdout)" in b), None)
    if not (program and check and "    imprime_Deque(dq);\n" in program):
        fail("student_deque(3)'s EXAMPLES lack the program or its stream check")
    checked = program.replace("    imprime_Deque(dq);\n", "".join("    " + line + "\n" for line in check.strip().split("\n")))
    with tempfile.TemporaryDirectory() as work:
        run = lambda args, **kw: subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
        prefix = os.path.join(work, "prefix")
        install_build(cmake, build, prefix)
        tree = os.path.join(work, "examples")
        os.makedirs(tree)
        with open(os.path.join(tree, "CMakeLists.txt"), "w") as f:
            f.write("cmake_minimum_required(VERSION 3.25)\nproject(examples C)\nfind_package(student_deque)\n"
                    "foreach(example example checked)\n  add_executable(${example} ${example}.c)\n"
                    "  target_link_libraries(${example} PRIVATE student_deque::student_deque)\nendforeach()\n")
        for name, code in (("example", program), ("checked", checked)):
            with open(os.path.join(tree, name + ".c"), "w") as f:
                f.write(code)
        for step in ([cmake, "-S", tree, "-B", os.path.join(tree, "build"), "-DCMAKE_PREFIX_PATH=" + prefix],
                     [cmake, "--build", os.path.join(tree, "build")]):
            done = run(step)
            if done.returncode != 0:
                fail("%s:\n%s%s" % (" ".join(step), done.stdout.decode(), done.stderr.decode()))
        for name in ("example", "checked"):
            shown = run([os.path.join(tree, "build", name)])
            out = shown.stdout.decode()
            if shown.returncode != 0 or "front: 3 Rui\n" not in out or not out.endswith("2 records\n") or shown.stderr:
                fail("the page's %s gave %d:\n%s%s" % (name, shown.returncode, out, shown.stderr.decode()))
        with open("/dev/full", "w") as full:
            lost = subprocess.run([os.path.join(tree, "build", "checked")], stdout=full, stderr=subprocess.PIPE)
        if b"listing: " not in lost.stderr:
            fail("the page's stream check, onto /dev/full, said %r" % lost.stderr.decode())
    print("student_deque(3)'s examples build as the page says and run; its stream check names a lost listing")


def header_prototypes(source):
    """Each operation's prototype as the header declares it, without the
    export macro, its words one space apart."""
    header = read(os.path.join(source, "src", "student_deque.h"))
    found = re.findall(r"^STUDENT_DEQUE_API ([^(]*?)(\w+)\(([^)]*)\);$", header, re.M)
    return {name: words("%s %s(%s)" % (kind, name, args)) for kind, name, args in found}


def synopsis_prototypes(lines):
    """The prototypes a rendered SYNOPSIS shows: each function's type on the
    line before its name and arguments."""
    shown = {}
    previous = ""
    for line in map(words, lines):
        call = re.match(r"^(\w+)\((.*)\);$", line)
        if call:
            shown[call.group(1)] = words("%s %s(%s)" % (previous, call.group(1), call.group(2)))
        if line:
            previous = line
    return shown


def version_rows(source):
    """Every statement of the library's version, as rows (file, pattern,
    wanted, shown, first): in file, what pattern's group matches must
    fullmatch the regular expression wanted, which shown puts in words, at
    its first match alone where first is set, else at every match. The header's three numbers are the newest
    release's, whose CHANGELOG.md heading comes first; debian/changelog's
    one entry is that release's, or between releases a snapshot's, which
    its source package completes with a date and a hash."""
    version = header_version(source)
    text = "%d.%d.%d" % version
    snapshot = re.search(r"^#define STUDENT_DEQUE_VERSION_SNAPSHOT 1$",
                         read(os.path.join(source, "src", "student_deque.h")), re.M)
    if snapshot:
        debian = (r"%s\+git(\d+\.\d+\.[0-9a-f]+)?-1\) UNRELEASED" % re.escape(text), "%s+git-1) UNRELEASED" % text)
    else:
        debian = (r"%s-1\) unstable" % re.escape(text), "%s-1) unstable" % text)
    rows = [("CHANGELOG.md", r"^## \[(\d+\.\d+\.\d+)\] - ", re.escape(text), text, True),
            (os.path.join("debian", "changelog"), r"^student-deque \((.*?); urgency=", *debian, True)]
    statements = [
        (r"STUDENT_DEQUE_VERSION_MAJOR (\d+)", "%d" % version[0]),
        (r"STUDENT_DEQUE_VERSION_MINOR (\d+)", "%d" % version[1]),
        (r"STUDENT_DEQUE_VERSION_PATCH (\d+)", "%d" % version[2]),
        (r"libstudent_deque\.so\.(\d+)(?![\d.]*\d)", "%d" % version[0]),
        (r"libstudent_deque\.so\.(\d+\.\d+\.\d+)", text),
        (r"libstudent-deque(\d+)", "%d" % version[0]),
        (r"student_deque-(\d+\.\d+\.\d+)", text),
        (r"(?:student_deque|student-deque|libstudent-deque\d*|version) (\d+\.\d+\.\d+)", text),
    ]
    for document in ("README.md", os.path.join("man", "student_deque.3"), os.path.join("man", "student_deque_demo.1")):
        rows += [(document, pattern, re.escape(wanted), wanted, False) for pattern, wanted in statements]
    return rows


NUMBER_WORDS = ("zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
                "sixteen seventeen eighteen nineteen twenty").split()


def line_of(text, match):
    return text.count("\n", 0, match.start()) + 1


def operation_counts(source):
    """The count of operations in words, where the README, CONTRIBUTING.md
    and debian/control give it, is the number the header declares; each
    place that says otherwise, by its file and line."""
    count = len(header_operations(source))
    wanted = NUMBER_WORDS[count] if count < len(NUMBER_WORDS) else str(count)
    pattern = r"\b(%s|\d+) operations\b" % "|".join(NUMBER_WORDS)
    stale = []
    for path in ("README.md", "CONTRIBUTING.md", os.path.join("debian", "control")):
        text = read(os.path.join(source, path))
        for match in re.finditer(pattern, text):
            if match.group(1) != wanted:
                stale.append("%s:%d gives %r" % (path, line_of(text, match), match.group(0)))
    return ["%s where the header declares %s operations" % (place, wanted) for place in stale]


def unreleased_operations(source):
    """Each operation the header declares that the last release lacks (its
    ABI recording, made anew at each release, does not export it) is named
    in CHANGELOG.md's newest entry, for the users who will look for it."""
    major = re.search(r"#define STUDENT_DEQUE_VERSION_MAJOR (\d+)", read(os.path.join(source, "src", "student_deque.h")))
    recording = os.path.join(source, "abi", "libstudent_deque.so.%s.abi" % major.group(1))
    released = set(re.findall(r"<elf-symbol name='([^']+)'", read(recording))) if os.path.exists(recording) else set()
    changelog = read(os.path.join(source, "CHANGELOG.md"))
    newest = re.search(r"^## \[.*?(?=^## \[|\Z)", changelog, re.M | re.S)
    entry = newest.group(0) if newest else ""
    return ["CHANGELOG.md's newest entry does not name %s, which the last release lacks" % operation
            for operation in header_operations(source)
            if operation not in released and not re.search(r"\b%s\b" % operation, entry)]


def facts(source):
    """The version each file states is the header's (version_rows). Other
    numbers of three parts (a tool's version, say) are not the library's.
    The count of operations each states is the header's, and CHANGELOG.md
    names each new one. Every stale place is named at once. The README's excerpt of the output is how the output
    begins, and what its prose says of the output holds."""
    stale = []
    for path, pattern, wanted, shown, first in version_rows(source):
        text = read(os.path.join(source, path))
        found = list(re.finditer(pattern, text, re.M))
        if first and not found:
            stale.append("%s states no version where %r should" % (path, pattern))
        for match in found[:1] if first else found:
            if not re.fullmatch(wanted, match.group(1)):
                stale.append("%s:%d gives %r in %r where the header's version makes it %r" %
                             (path, line_of(text, match), match.group(1), match.group(0), shown))
    stale += operation_counts(source)
    stale += unreleased_operations(source)
    if stale:
        fail("%d stale facts:\n%s" % (len(stale), "\n".join(stale)))
    # The README's excerpt of the output: the block that starts like it.
    readme = read(os.path.join(source, "README.md"))
    golden = golden_lines(source)
    blocks = re.findall(r"^```[a-z]*\n(.*?)^```$", readme, re.M | re.S)
    excerpts = [b.rstrip("\n").split("\n") for b in blocks if b.startswith(golden[0] + "\n")]
    if not excerpts:
        fail("README.md has no excerpt of the output starting %r" % golden[0])
    for excerpt in excerpts:
        if excerpt != golden[:len(excerpt)]:
            fail("README.md's excerpt of the output is not how the output begins:\n%s" % "\n".join(excerpt))
    readme_prose(readme, golden)
    print("versions and sonames are %d.%d.%d's; the README's excerpt is the output's first %d lines, and its"
          " prose about the output holds" % (header_version(source) + (len(excerpts[0]),)))


def readme_prose(readme, golden):
    """What the README's prose says of the output, read against it: the
    Consulta lines' separator, the empty lines after each size, and the
    last size and the prompt."""
    prose = " ".join(readme.split())
    said = re.search(r"each `Consulta` line has a space, a tab and a space between the number and the name, "
                     r"and each size is followed by three empty lines", prose)
    ending = re.search(r"ends with `(Tamanho: \d+)`, three empty lines and the prompt `([^`]+)`", prose)
    if not (said and ending):
        fail("README.md no longer says how the Consulta lines, the sizes and the output's end look")
    for i, line in enumerate(golden):
        if line.startswith("Consulta:") and not re.match(r"^Consulta: \d+ \t \S", line):
            fail("the output's line %d, %r, has not a space, a tab and a space after its number" % (i + 1, line))
        following = golden[i + 1:i + 5]
        if line.startswith("Tamanho:") and (following[:3] != ["", "", ""] or following[3:] == [""]):
            fail("the output's size at line %d is not followed by exactly three empty lines" % (i + 1))
    # The last line of the file is empty: the newline after the prompt ends it.
    tail = [ending.group(1), "", "", "", ending.group(2), ""]
    if golden[-len(tail):] != tail:
        fail("the output does not end with %r but with %r" % (tail, golden[-len(tail):]))


def drawing(svg):
    """What an SVG of Graphviz's shows, apart from where: each node's and
    edge's title and each text, in order. The coordinates and the comment
    naming Graphviz's version differ from one release to the next."""
    import xml.etree.ElementTree as ElementTree
    root = ElementTree.fromstring(svg)
    return [(element.tag.rsplit("}", 1)[-1], (element.text or "").strip()) for element in root.iter()
            if element.tag.rsplit("}", 1)[-1] in ("title", "text")]


def picture(source, dot):
    """man/deque.svg is what Graphviz draws from its source, man/deque.dot."""
    drawn = subprocess.run([dot, "-Tsvg", os.path.join(source, "man", "deque.dot")], stdout=subprocess.PIPE)
    if drawn.returncode != 0:
        fail("dot could not draw man/deque.dot")
    with open(os.path.join(source, "man", "deque.svg"), "rb") as f:
        committed = drawing(f.read())
    if not committed or drawing(drawn.stdout) != committed:
        fail("man/deque.svg is not what man/deque.dot draws: run dot -Tsvg man/deque.dot -o man/deque.svg")
    print("man/deque.svg shows what man/deque.dot draws (%d titles and texts)" % len(committed))


def readme_consumer(source, cmake, build):
    """The README's project of one's own, with its C example as roster.c,
    built by the README's command against this build installed under
    $HOME/.local, as the README installs it; with the README's setting for
    an installed program, installed elsewhere, it still finds the library."""
    readme = read(os.path.join(source, "README.md"))
    blocks = re.findall(r"^```(\w*)\n(.*?)^```$", readme, re.M | re.S)
    project = next((b for kind, b in blocks if kind == "cmake" and b.startswith("cmake_minimum_required")), None)
    program = next((b for kind, b in blocks if kind == "c"), None)
    command = next((line for kind, b in blocks if kind == "sh" for line in b.split("\n")
                    if "CMAKE_PREFIX_PATH" in line), None)
    setting = re.search(r"`(set_target_properties\(roster PROPERTIES INSTALL_RPATH_USE_LINK_PATH ON\))`", readme)
    if not (project and program and command and setting):
        fail("README.md lacks the project, the C example, its build command or the install setting")
    with tempfile.TemporaryDirectory() as work:
        home, tree = os.path.join(work, "home"), os.path.join(work, "roster")
        os.makedirs(tree)
        run = lambda args, **kw: subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **kw)
        install_build(cmake, build, os.path.join(home, ".local"))
        with open(os.path.join(tree, "CMakeLists.txt"), "w") as f:
            f.write(project + setting.group(1) + "\ninstall(TARGETS roster)\n")
        with open(os.path.join(tree, "roster.c"), "w") as f:
            f.write(program)
        built = run(["/bin/sh", "-c", command], cwd=tree, env=dict(os.environ, HOME=home))
        if built.returncode != 0 or b"Nome: Ana" not in built.stdout:
            fail("%r gave %d:\n%s" % (command, built.returncode, built.stdout.decode()))
        moved = os.path.join(work, "installed")
        run([cmake, "--install", os.path.join(tree, "build"), "--prefix", moved])
        again = run([os.path.join(moved, "bin", "roster")])
        if again.returncode != 0 or b"Nome: Ana" not in again.stdout:
            fail("the installed roster gave %d:\n%s" % (again.returncode, again.stdout.decode()))
    print("the README's project builds with %r and, installed, runs" % command)


# A C program that makes, fills and releases a deque through the library.
LIBRARY_PROGRAM = """#include <stdio.h>
#include <student_deque.h>
int main(void) {
    Deque *dq = cria_Deque();
    aluno al = {1, "Ana", 7.0f, 8.0f, 9.0f};
    insereFinal_Deque(dq, al);
    printf("%d\\n", tamanho_Deque(dq));
    libera_Deque(dq);
    return 0;
}
"""


def readme_pkgconfig(source, cmake, build, pkg_config):
    """The README's pkg-config commands, run as written against this build
    installed under $HOME/.local (the build's C compiler and flags in place
    of cc, where the build gives them), each with a program that calls the
    library (readme_consumer builds the README's C example): the program
    linked to the shared library runs by its recorded path, the one linked
    to the archive, where the build has one, runs with the shared library
    gone, and the command for a $HOME with a space builds in one."""
    readme = read(os.path.join(source, "README.md"))
    block = re.search(r"^\*\*With pkg-config\*\*[^\n]*\n\n```sh\n(.*?)^```$", readme, re.M | re.S)
    if not block:
        fail("README.md lacks its pkg-config commands")
    lines = [line for line in block.group(1).replace("\\\n", " ").split("\n") if line and not line.startswith("#")]
    export, builds = lines[0], lines[1:]
    if not export.startswith("export PKG_CONFIG_PATH=") or len(builds) != 3 or not builds[2].startswith("eval "):
        fail("README.md's pkg-config block is not an export, two builds and one through eval:\n%s" % block.group(1))
    compiler = " ".join(os.environ.get(v, "") for v in ("CC", "CFLAGS")).strip() or "cc"
    env = dict(os.environ, PATH=os.pathsep.join([os.path.dirname(pkg_config), os.environ["PATH"]]))
    # The program finds the library by the path it records, which a
    # caller's LD_LIBRARY_PATH would override.
    env.pop("LD_LIBRARY_PATH", None)
    with tempfile.TemporaryDirectory() as work:
        run = lambda args, **kw: subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=work,
                                                env=env, **kw)
        with open(os.path.join(work, "my_program.c"), "w") as f:
            f.write(LIBRARY_PROGRAM)
        # The shared library with the eval line, in a home with a space,
        # then both plain lines, in a plain home; a build of the shared
        # library alone installs no archive to link.
        for home, kind, command in (("home with space", "shared", builds[2]), ("home", "shared", builds[0]),
                                    ("home", "archive", builds[1])):
            env["HOME"] = os.path.join(work, home)
            lib = os.path.join(env["HOME"], ".local", "lib")
            if not os.path.exists(lib):
                install_build(cmake, build, os.path.join(env["HOME"], ".local"))
            if kind == "archive" and not os.path.exists(os.path.join(lib, "libstudent_deque.a")):
                break
            command = re.sub(r"^(eval \"|)cc ", r"\g<1>%s " % compiler, command) + " " + os.environ.get("LDFLAGS", "")
            built = run(["/bin/sh", "-c", export + "\n" + command])
            if built.returncode != 0:
                fail("%r in %r gave %d:\n%s" % (command, env["HOME"], built.returncode, built.stdout.decode()))
            if kind == "archive":
                for name in os.listdir(lib):
                    if name.startswith("libstudent_deque.so"):
                        os.remove(os.path.join(lib, name))
            ran = run([os.path.join(work, "my_program")])
            if ran.returncode != 0 or ran.stdout != b"1\n":
                fail("the program built with the %s library gave %d:\n%s" % (kind, ran.returncode, ran.stdout.decode()))
            if kind == "shared":
                loaded_from(os.path.join(work, "my_program"), lib, env)
            print("%r builds a program that runs, in %r" % (command.strip(), env["HOME"]))


def loaded_from(program, lib, env):
    """The program loads the library it was built against, by the path it
    records: a machine with the library installed would run it anyway. The
    loader says what it loads where LD_TRACE_LOADED_OBJECTS is set, as ldd
    has it say."""
    traced = subprocess.run([program], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            env=dict(env, LD_TRACE_LOADED_OBJECTS="1"))
    found = re.search(r"libstudent_deque\.so\.\d+ => (.+) \(0x[0-9a-f]+\)$", traced.stdout.decode(), re.M)
    if not found or os.path.dirname(os.path.realpath(found.group(1))) != os.path.realpath(lib):
        fail("the program loads %s, not the library in %s:\n%s" %
             (found and found.group(1), lib, traced.stdout.decode()))


GIT = ["git"]  # the program readme_fetchcontent is given


def git(source, *args):
    """What git says in source's checkout, or None where it fails."""
    try:
        done = subprocess.run([*GIT, "-C", source, *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    except OSError:
        return None
    return done.stdout.decode() if done.returncode == 0 else None


def version_at(source, commit):
    """The version of the header at commit, with +snapshot where it marks
    itself a snapshot (a header from before the mark is a release's)."""
    header = git(source, "show", commit + ":src/student_deque.h")
    if header is None:
        return None
    snapshot = re.search(r"^#define STUDENT_DEQUE_VERSION_SNAPSHOT 1$", header, re.M)
    return "%d.%d.%d" % header_version(source, header) + ("+snapshot" if snapshot else "")


def readme_fetchcontent(source, cmake, git_program):
    """The README's FetchContent block names the newest release by its
    commit: a commit of this clone's history whose header has the version
    the block's comment gives, and no snapshot's mark, which is the header's
    own, or, at the commit that brings a new version, the one before it.
    Then the block, as written but for the clone's path, builds a program
    that calls the library, which runs (readme_consumer builds the README's
    C example). Outside a full git clone there is no history to read, and
    the case is skipped."""
    GIT[:] = [git_program]
    readme = read(os.path.join(source, "README.md"))
    block = next((b for b in re.findall(r"^```cmake\n(.*?)^```$", readme, re.M | re.S) if "FetchContent" in b), None)
    named = block and re.search(r"GIT_TAG ([0-9a-f]{40}) # release (\d+\.\d+\.\d+)$", block, re.M)
    if not named:
        fail("README.md lacks a FetchContent block with 'GIT_TAG <commit> # release x.y.z'")
    commit, release = named.groups()
    top = git(source, "rev-parse", "--show-toplevel")
    if top is None or os.path.realpath(top.strip()) != os.path.realpath(source) or \
            git(source, "rev-parse", "--is-shallow-repository") != "false\n":
        print("skipped: %s is not a full git clone, so the commit of release %s cannot be read" % (source, release))
        sys.exit(77)
    current = "%d.%d.%d" % header_version(source)
    previous = (version_at(source, "HEAD^") or "").replace("+snapshot", "")
    if git(source, "merge-base", "--is-ancestor", commit, "HEAD") is None:
        fail("README.md names %s for release %s, which is not in this clone's history" % (commit, release))
    if version_at(source, commit) != release:
        fail("README.md names %s for release %s, whose header gives %s" % (commit, release, version_at(source, commit)))
    if release != current and not (previous != current and release == previous):
        fail("README.md names release %s where the header gives %s: name the commit of %s" % (release, current, current))
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "CMakeLists.txt"), "w") as f:
            f.write("cmake_minimum_required(VERSION 3.25)\nproject(roster LANGUAGES C)\n"
                    "add_executable(roster roster.c)\n" + block.replace("/path/to/student_deque", '"%s"' % source))
        with open(os.path.join(work, "roster.c"), "w") as f:
            f.write(LIBRARY_PROGRAM)
        run = lambda args: subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=work)
        build = os.path.join(work, "build")
        for step in ([cmake, "-S", work, "-B", build], [cmake, "--build", build], [os.path.join(build, "roster")]):
            done = run(step)
            if done.returncode != 0:
                fail("%s gave %d:\n%s" % (" ".join(step), done.returncode, done.stdout.decode()))
        if done.stdout != b"1\n":
            fail("the program built through FetchContent printed:\n" + done.stdout.decode())
    print("the README's FetchContent block builds release %s (%s) and its program runs" % (release, commit))


def readme_demo_command(source):
    """The first command of the README's first block of shell commands that
    names the demo, without its comment."""
    readme = read(os.path.join(source, "README.md"))
    for block in re.findall(r"^```sh\n(.*?)^```$", readme, re.M | re.S):
        for line in block.split("\n"):
            command = line.split(" #")[0].strip()
            if "demo" in command:
                return command
    fail("README.md shows no command for the demo")


def copy_tree(source, target):
    """The files of the tree as a fresh clone or a release tarball has them:
    without the repository, and without any build tree, whatever its name
    (a build tree is the directory that holds a CMakeCache.txt). Links are
    copied as links."""
    def ignore(directory, names):
        if "CMakeCache.txt" in names:
            return names
        return [name for name in names if name in (".git", "__pycache__")]
    shutil.copytree(source, target, symlinks=True, dirs_exist_ok=True, ignore=ignore)


def readme_demo(source, cmake, make):
    """The README's command for the demo, with the build's cmake and make
    first on PATH, as a user who installed them has them."""
    command = readme_demo_command(source)
    os.environ["PATH"] = os.pathsep.join([os.path.dirname(cmake), os.path.dirname(make), os.environ["PATH"]])
    with tempfile.TemporaryDirectory() as work:
        tree = os.path.join(work, "student_deque")
        copy_tree(source, tree)
        job = Job("/bin/sh", (), work, args=["-c", command], cwd=tree)
        try:
            job.release()
            seen = b""
            deadline = time.monotonic() + BUILD_TIMEOUT
            while PROMPT not in seen:
                status = job.next_event(0)
                if status is not None:
                    fail("%r ended before the prompt, %r:\n%s" % (command, describe(status), seen[-2000:].decode()))
                if time.monotonic() > deadline:
                    fail("no prompt from %r within %d s:\n%s" % (command, BUILD_TIMEOUT, seen[-2000:].decode()))
                seen += job.read_some(1.0)
            status = job.next_event(1.0)
            if status is not None:
                fail("%r did not wait at the prompt: %r" % (command, describe(status)))
            job.wait_for_raw_mode()
            os.write(job.master, b"k")
            job.expect_event(("exit", 0), "after one key")
            print("%r waited at the prompt and ended at one key with status 0" % command)
        finally:
            job.kill()


def readme_frame(source):
    """The README's frame of the learner's program is the fifth frame of the
    demo's script as the golden frames have it, which the explore tests
    compare with the program's own output."""
    readme = read(os.path.join(source, "README.md"))
    shown = re.search(r"Here is the fifth frame.*?\n```\n(.*?)\n```\n", readme, re.S | re.M)
    golden = read(os.path.join(source, "tests", "explore", "golden", "script_unicode.txt"))
    frame = golden[golden.index("\n[5] ") + 1:golden.index("\n[6] ")].rstrip("\n")
    if not shown:
        fail("README.md has no block after 'Here is the fifth frame'")
    if shown.group(1) != frame:
        fail("README.md's frame is not the fifth of tests/explore/golden/script_unicode.txt:\n%s" % frame)
    print("README.md's frame is the program's fifth frame of the demo's script")


def readme_compact_frame(source, explore):
    """The README's compact frame is what the program draws, compact and in
    box drawing, for the calls the README names before it."""
    readme = read(os.path.join(source, "README.md"))
    shown = re.search(r"At the prompt the frames are compact,(.*?)the prompt shows:\n\n```\n(.*?)\n```\n",
                      readme, re.S)
    if not shown:
        fail("README.md has no compact frame after 'At the prompt the frames are compact'")
    calls = re.findall(r"`([a-z][^`]*)`", shown.group(1))
    done = subprocess.run([explore, "--compact", "--unicode", "-"], input=("\n".join(calls) + "\n").encode(),
                          stdout=subprocess.PIPE, check=True)
    frames = done.stdout.decode().split("\n\n[")
    drawn = "[" + frames[len(calls) - 1].rstrip("\n")
    if shown.group(2) != drawn:
        fail("README.md's compact frame is not what %s draws:\n%s" % (calls, drawn))
    print("README.md's compact frame is what the program draws for %s" % calls)


def readme_explore(source, cmake, make, less):
    """The README's two commands for the learner's program, run as written
    in a copy of the tree, with the build's cmake and make and the machine's
    less first on PATH: the first shows the demo's script as the golden
    frames, drawn for a UTF-8 terminal (less passes them on where its
    output is no terminal), the
    second writes the page of every frame."""
    readme = read(os.path.join(source, "README.md"))
    block = re.search(r"\n## See the chain\n.*?```sh\n(.*?)```", readme, re.S)
    if not block:
        fail("README.md has no block of commands under 'See the chain'")
    commands = [line for line in block.group(1).split("\n") if line.strip()]
    if len(commands) != 2:
        fail("README.md's block under 'See the chain' has %d commands, not 2" % len(commands))
    tools = [os.path.dirname(tool) for tool in (cmake, make, less)]
    # A terminal that speaks UTF-8, as most do: the frames in box drawing.
    env = dict(os.environ, PATH=os.pathsep.join(tools + [os.environ["PATH"]]), LC_ALL="C.UTF-8")
    golden = read(os.path.join(source, "tests", "explore", "golden", "script_unicode.txt"))
    with tempfile.TemporaryDirectory() as work:
        tree = os.path.join(work, "student_deque")
        copy_tree(source, tree)
        outputs = []
        for command in commands:
            done = subprocess.run(["/bin/sh", "-c", command], cwd=tree, env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=BUILD_TIMEOUT)
            if done.returncode != 0:
                fail("%r ended with status %d:\n%s" % (command, done.returncode, done.stderr.decode()[-2000:]))
            outputs.append(done.stdout.decode())
        if not outputs[0].endswith(golden):
            fail("%r did not end with the golden frames; it printed:\n%s" % (commands[0], outputs[0][-2000:]))
        page = read(os.path.join(tree, "deque.html"))
        frames = len(re.findall(r"^\[\d+\] ", golden, re.M))
        if not page.startswith("<!DOCTYPE html>") or page.count("<section ") != frames:
            fail("%r wrote no page of the %d frames" % (commands[1], frames))
    print("the README's two commands show the %d golden frames and write their page" % frames)


def readme_options(source):
    """Every option() of the project's CMake files has its row in the
    README's table of build options."""
    readme = read(os.path.join(source, "README.md"))
    table = re.search(r"^\*\*Build options\*\*.*?\n\n((?:\|.*\n)+)", readme, re.S | re.M)
    if not table:
        fail("README.md has no table under **Build options**")
    listed = set(re.findall(r"`(STUDENT_DEQUE_\w+)`", table.group(1)))
    declared = set()
    for top, dirs, files in os.walk(source):
        # A build tree, whatever its name, is the build's, not the project's.
        dirs[:] = [] if "CMakeCache.txt" in files else [d for d in dirs if d != ".git"]
        for name in files:
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                declared |= set(re.findall(r"^\s*option\((STUDENT_DEQUE_\w+)", read(os.path.join(top, name)), re.M))
    missing = sorted(declared - listed)
    if missing:
        fail("README.md's table of build options lacks %s" % ", ".join(missing))
    print("README.md's table of build options has the %d options" % len(declared))


# Each case with the tools it takes after SOURCE_DIR, by the names the build
# gives them (tests/docs/CMakeLists.txt); `--list` prints them, and the
# build makes a test of each case whose tools it has.
CASES = {
    "man_demo_output": (man_demo_output, ("mandoc", "man")),
    "man_operations": (man_operations, ("mandoc", "man")),
    "man_exit_status": (man_exit_status, ("mandoc", "man", "demo")),
    "man_aliases": (man_aliases, ("mandoc", "man", "cmake", "installed_build")),
    "man_examples": (man_examples, ("cmake", "installed_build")),
    "man_dates": (man_dates, ()),
    "facts": (facts, ()),
    "picture": (picture, ("dot",)),
    "readme_consumer": (readme_consumer, ("cmake", "installed_build")),
    "readme_pkgconfig": (readme_pkgconfig, ("cmake", "readme_layout_build", "pkgconfig")),
    "readme_fetchcontent": (readme_fetchcontent, ("cmake", "git")),
    "readme_demo": (readme_demo, ("cmake", "make")),
    "readme_frame": (readme_frame, ()),
    "readme_compact_frame": (readme_compact_frame, ("explore",)),
    "readme_options": (readme_options, ()),
    "readme_explore": (readme_explore, ("cmake", "make", "less")),
    "explore_manual": (explore_manual, ("mandoc", "less", "explore")),
}


def main():
    if sys.argv[1:] == ["--list"]:
        print(";".join("%s:%s" % (name, ",".join(tools)) for name, (_, tools) in CASES.items()))
        return
    if sys.argv[1:] == ["--help"]:
        print(__doc__)
        for name, (check, tools) in CASES.items():
            print("  %s %s" % (name, " ".join(t.upper() for t in tools)))
            print(textwrap.fill(" ".join(check.__doc__.split()), 78, initial_indent="      ",
                                subsequent_indent="      ") + "\n")
        return
    case, source, tools = sys.argv[1], sys.argv[2], sys.argv[3:]
    if case not in CASES:
        fail("unknown case %r; the cases are %s" % (case, ", ".join(CASES)))
    check, wanted = CASES[case]
    if len(tools) != len(wanted):
        fail("%s takes %s after the source directory" % (case, " ".join(wanted) or "nothing"))
    check(source, *tools)


if __name__ == "__main__":
    main()
