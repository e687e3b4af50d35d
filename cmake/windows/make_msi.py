"""Makes the installer with wixl so that two builds of one commit give the
same bytes, and adds what wixl cannot say for a package that installs for
the user or, when an administrator asks, for the whole machine.

wixl alone stamps each package with a fresh package code and its time of
making, and its cabinet with the files' modification times in the machine's
time zone. Here the files are gathered in a fresh folder with the time
cmake/source_date_epoch.cmake gives (SOURCE_DATE_EPOCH, else the commit's),
wixl runs in UTC, and the summary information then gets that time as its
times of making and saving and, as its package code, a name-based UUID of
the package's own bytes: the same package has the same code, and packages
that differ in anything have different ones, as Windows asks.

usage: make_msi.py MSI SOURCE_DIR WIXL MSIBUILD WXS FILE=NAME...
  every FILE is copied into the folder wixl runs in as NAME
"""

import hashlib
import os
import shutil
import struct
import subprocess
import sys
import uuid

from pack_zip import source_date_epoch

# The space of the package codes' names.
PACKAGE_CODES = uuid.UUID("0c8e4d1f-5a62-4b7e-9d13-7f2a6b5c8e90")
# The components of one kind of install (wixl writes no conditions on
# components; msibuild, from msitools, adds them): ALLUSERS is 1 once a
# machine-wide install is chosen.
CONDITIONS = {"ProgramsFolder": "NOT (ALLUSERS = 1)", "UserShortcut": "NOT (ALLUSERS = 1)",
              "MachineShortcut": "ALLUSERS = 1"}
QUERIES = [f"UPDATE `Component` SET `Condition` = '{condition}' WHERE `Component` = '{component}'"
           for component, condition in CONDITIONS.items()]

FREESECT, ENDOFCHAIN = 0xFFFFFFFF, 0xFFFFFFFE
PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64
SUMMARY = "\x05SummaryInformation"


class CompoundFile:
    """The few parts of a compound file (the .msi's container) needed to
    read and rewrite a stream in place, with its size unchanged."""

    def __init__(self, data):
        self.data = data
        if data[:8] != bytes.fromhex("d0cf11e0a1b11ae1"):
            raise ValueError("not a compound file")
        self.sector = 1 << self.u16(0x1E)
        self.mini = 1 << self.u16(0x20)
        self.cutoff = self.u32(0x38)
        difat = [self.u32(0x4C + 4 * i) for i in range(109)]
        next_difat = self.u32(0x44)
        while next_difat not in (FREESECT, ENDOFCHAIN):
            base = self.offset(next_difat)
            count = self.sector // 4 - 1
            difat += [self.u32(base + 4 * i) for i in range(count)]
            next_difat = self.u32(base + 4 * count)
        self.fat = []
        for sector in difat:
            if sector != FREESECT:
                base = self.offset(sector)
                self.fat += [self.u32(base + 4 * i) for i in range(self.sector // 4)]
        self.minifat = [self.u32(off) for start in self.chain(self.u32(0x3C))
                        for off in range(self.offset(start), self.offset(start) + self.sector, 4)]
        self.entries = [self.offset(s) + i for s in self.chain(self.u32(0x30)) for i in range(0, self.sector, 128)]
        self.mini_stream = self.chain(self.u32(self.entries[0] + 116))

    def u16(self, at):
        return struct.unpack_from("<H", self.data, at)[0]

    def u32(self, at):
        return struct.unpack_from("<I", self.data, at)[0]

    def offset(self, sector):
        return (sector + 1) * self.sector

    def chain(self, start, table=None):
        table = self.fat if table is None else table
        sectors = []
        while start not in (FREESECT, ENDOFCHAIN):
            sectors.append(start)
            start = table[start]
        return sectors

    def entry_name(self, entry):
        length = self.u16(entry + 64)
        return self.data[entry:entry + max(length - 2, 0)].decode("utf-16-le")

    def stream_spans(self, name):
        """The file's byte ranges that hold stream `name`, in order."""
        (entry,) = [e for e in self.entries if self.data[e + 66] == 2 and self.entry_name(e) == name]
        start, size = self.u32(entry + 116), self.u32(entry + 120)
        if size < self.cutoff:
            per_sector = self.sector // self.mini
            spans = []
            for mini in self.chain(start, self.minifat):
                big = self.mini_stream[mini // per_sector]
                spans.append(self.offset(big) + (mini % per_sector) * self.mini)
            unit = self.mini
        else:
            spans, unit = [self.offset(s) for s in self.chain(start)], self.sector
        out, left = [], size
        for at in spans:
            out.append((at, min(unit, left)))
            left -= unit
        return out

    def read(self, name):
        return b"".join(self.data[at:at + n] for at, n in self.stream_spans(name))

    def write(self, name, stream):
        done = 0
        for at, n in self.stream_spans(name):
            self.data[at:at + n] = stream[done:done + n]
            done += n
        assert done == len(stream)


def summary_properties(stream):
    """The summary information's properties: {id: (type, offset of value)}."""
    (section,) = struct.unpack_from("<I", stream, 28 + 16)
    count = struct.unpack_from("<I", stream, section + 4)[0]
    props = {}
    for i in range(count):
        pid, at = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        props[pid] = (struct.unpack_from("<I", stream, section + at)[0], section + at + 4)
    return props


def stamp(data, epoch):
    """Gives the package the time `epoch` and a package code of its bytes."""
    container = CompoundFile(data)
    summary = bytearray(container.read(SUMMARY))
    props = summary_properties(summary)
    filetime = (epoch + 11644473600) * 10**7
    for pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM):
        kind, at = props[pid]
        assert kind == VT_FILETIME
        struct.pack_into("<Q", summary, at, filetime)
    kind, at = props[PID_REVNUMBER]
    assert kind == VT_LPSTR
    length = struct.unpack_from("<I", summary, at)[0]
    code_at = at + 4

    def set_code(code):
        text = ("{%s}" % str(code).upper()).encode()
        assert len(text) + 1 <= length
        summary[code_at:code_at + len(text) + 1] = text + b"\0"
        container.write(SUMMARY, summary)

    set_code(uuid.UUID(int=0))
    # The times of making and changing in the container's own entries: none.
    for entry in container.entries:
        data[entry + 100:entry + 116] = bytes(16)
    set_code(uuid.uuid5(PACKAGE_CODES, hashlib.sha256(data).hexdigest()))


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    msi, source_dir, wixl, msibuild, wxs = sys.argv[1:6]
    epoch = source_date_epoch(source_dir)
    work = msi + ".d"
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for arg in [f"{wxs}=snake.wxs", *sys.argv[6:]]:
        path, name = arg.rsplit("=", 1)
        shutil.copyfile(path, os.path.join(work, name))
        os.utime(os.path.join(work, name), (epoch, epoch))
    partial = os.path.abspath(msi + ".part")
    env = dict(os.environ, TZ="UTC")
    subprocess.run([wixl, "--arch", "x64", "-o", partial, "snake.wxs"], cwd=work, env=env, check=True)
    for query in QUERIES:
        subprocess.run([msibuild, partial, "-q", query], env=env, check=True)
    with open(partial, "rb") as f:
        data = bytearray(f.read())
    stamp(data, epoch)
    with open(partial, "wb") as f:
        f.write(data)
    os.replace(partial, msi)
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
