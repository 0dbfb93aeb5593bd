#!/usr/bin/env python3
"""Compiles a file of authored lines (UTF-8) into a C++ header of CP932
strings, and refuses a file with a faulty line.

A lines file holds one entry per line:

    name | box | text

`name` is a C++ identifier (the header names it kLine<Name>), `box` the
width in half-width cells the text must fit (a full-width character is two
cells, as CP932 counts bytes), `text` the line itself. `\\n` in the text is
a line break (each part must fit the box). Blank lines and lines starting
with '#' are passed over. The text may hold printf placeholders %d, %s and
%%, and no other.

Usage: compile_lines.py IN.lines OUT.h   (exit 1 with one message per fault)
"""
import re
import sys

ENTRY = re.compile(r"^([A-Za-z][A-Za-z0-9]*)\s*\|\s*(\d+)\s*\|\s*(.*?)\s*$")
PLACEHOLDER = re.compile(r"%(.)")


def check(path, number, name, box, text):
    faults = []
    try:
        data = text.replace("\\n", "\n").encode("cp932", errors="strict")
    except UnicodeEncodeError as e:
        faults.append(f"{path}:{number}: {name}: not in CP932: {text[e.start:e.end]!r}")
        return faults, b""
    for spec in PLACEHOLDER.findall(text):
        if spec not in "ds%":
            faults.append(f"{path}:{number}: {name}: placeholder %{spec} (only %d, %s, %%)")
    if text.endswith("%") and not text.endswith("%%"):
        faults.append(f"{path}:{number}: {name}: a lone % at the end")
    for part in data.split(b"\n"):
        # A placeholder's own bytes do not count; what fills it is the caller's.
        width = len(re.sub(rb"%[ds]", b"", part).replace(b"%%", b"%"))
        if width > box:
            faults.append(f"{path}:{number}: {name}: {width} cells do not fit the box of {box}")
    return faults, data


def compile_file(path):
    faults, entries, names = [], [], set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            m = ENTRY.match(line)
            if not m:
                faults.append(f"{path}:{number}: not 'name | box | text'")
                continue
            name, box, text = m.group(1), int(m.group(2)), m.group(3)
            if name in names:
                faults.append(f"{path}:{number}: {name}: named twice")
            names.add(name)
            if not text:
                faults.append(f"{path}:{number}: {name}: no text")
            found, data = check(path, number, name, box, text)
            faults += found
            entries.append((name, text, data))
    return faults, entries


def header(path, entries):
    out = [f"// Generated from {path.split('/')[-1]} by tools/lines; edit that file.", "#pragma once", ""]
    for name, text, data in entries:
        escaped = "".join(f"\\x{b:02x}" for b in data)
        out.append(f"// {text}")
        out.append(f'inline constexpr char kLine{name}[] = "{escaped}";')
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    faults, entries = compile_file(argv[1])
    if faults:
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1
    text = header(argv[1], entries)
    try:
        with open(argv[2], encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
