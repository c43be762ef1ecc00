#!/usr/bin/env python3
"""Checks the Windows .zip as a user unpacks it:

    zip_entries.py ZIP VERSION

Its name is student_deque-VERSION-win32.zip, every entry lies in the one
top directory of the same name, directories and programs (.exe, .dll) are
755 and every other file 644, and every entry is dated SOURCE_DATE_EPOCH
when that is set, else 1 January 1980, as the README says."""
import os
import struct
import sys
import time
import zipfile


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def exact_time(entry):
    """The modification time of the entry's extended timestamp field
    (0x5455), to the second, where it has one."""
    extra = entry.extra
    while len(extra) >= 4:
        tag, size = struct.unpack("<HH", extra[:4])
        field = extra[4:4 + size]
        if tag == 0x5455 and size >= 5 and field[0] & 1:
            return struct.unpack("<I", field[1:5])[0]
        extra = extra[4 + size:]
    return None


def main():
    path, version = sys.argv[1:3]
    stem = "student_deque-%s-win32" % version
    if os.path.basename(path) != stem + ".zip":
        fail("the .zip is named %s, not %s.zip" % (os.path.basename(path), stem))
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", 315532800))  # 1 January 1980, UTC
    # A .zip keeps times to two seconds in the fields of a calendar date, and
    # to the second in an extended timestamp.
    dated = time.gmtime(epoch // 2 * 2)[:6]
    entries = zipfile.ZipFile(path).infolist()
    for entry in entries:
        if not entry.filename.startswith(stem + "/"):
            fail("%s lies outside the top directory %s/" % (entry.filename, stem))
        mode = entry.external_attr >> 16 & 0o7777
        program = entry.is_dir() or entry.filename.endswith((".exe", ".dll"))
        wanted = 0o755 if program else 0o644
        if mode != wanted:
            fail("%s has mode %o, not %o" % (entry.filename, mode, wanted))
        if entry.date_time != dated or exact_time(entry) not in (None, epoch):
            fail("%s is dated %s (%s), not %s (%d)" % (entry.filename, entry.date_time, exact_time(entry), dated, epoch))
    print("%s: %d entries under %s/, modes 755 and 644, dated %s" % (os.path.basename(path), len(entries), stem, dated))


if __name__ == "__main__":
    main()
