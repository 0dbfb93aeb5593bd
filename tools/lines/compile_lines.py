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
%%, and no other. An ellipsis is written …… (two of them).

A senryu carries a fourth cell, its reading:

    name | box | text | reading

the kana of each of its three lines, broken by `\n` where the text breaks.
The kana of the text stand in the reading in the same order, and the
lines count 5, 7 and 5 morae (a small ゃゅょ and the like joins the kana
before it; っ, ん and ー count one each).

A list file (IN.texts) holds numbered texts instead: every line that is not
blank and does not start with '#' is the next entry, counted from 0. Its
rules come first, as lines starting with '#!':

    #! name LyricPhrases      the header's array, kLyricPhrases
    #! entries 798            exactly this many entries
    #! box 24                 each entry fits this many cells
    #! box FIRST COUNT CELLS  entries FIRST..FIRST+COUNT-1 fit CELLS instead
                              (a table whose parts fill columns of their own)
    #! distinct FIRST COUNT [GROUP]
                              no entry repeats another in FIRST..FIRST+COUNT-1,
                              or, with GROUP, inside each run of GROUP there

A list entry holds no placeholders, so '%' is refused.

A conversation set (IN.tsv), an event plug-in's script (hapNNN.tsv) and the
voices file (.md) follow conv_lines.py.

Usage: compile_lines.py IN.lines|IN.texts|IN.tsv OUT.h   (exit 1 with one message per fault)
    or compile_lines.py --check FILE...        (check only; no header)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import conv_lines  # noqa: E402

ENTRY = re.compile(r"^([A-Za-z][A-Za-z0-9]*)\s*\|\s*(\d+)\s*\|\s*([^|]*?)\s*(?:\|\s*([^|]*?)\s*)?$")
PLACEHOLDER = re.compile(r"%(.)")


# A senryu's lines, in morae.
SENRYU = (5, 7, 5)
SMALL_KANA = set("ゃゅょぁぃぅぇぉゎャュョァィゥェォヮ")


def hiragana(text):
    """Katakana as hiragana (ー and the rest as they stand)."""
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in text)


def is_kana(c):
    return "ぁ" <= c <= "ゖ" or "ァ" <= c <= "ヶ" or c == "ー"


def morae(reading):
    return sum(1 for c in reading if c not in SMALL_KANA)


def check_reading(where, text, reading):
    """Faults of a senryu's reading against its text."""
    faults = []
    lines, readings = text.split("\\n"), reading.split("\\n")
    if any(not is_kana(c) for part in readings for c in part):
        return [f"{where}: the reading is kana only"]
    if len(readings) != len(lines) or len(lines) != len(SENRYU):
        return [f"{where}: a senryu is three lines, its reading too"]
    for n, (line, part, want) in enumerate(zip(lines, readings, SENRYU), 1):
        have = morae(part)
        if have != want:
            faults.append(f"{where}: line {n} of the senryu has {have} morae, not {want}")
        # The kana the text writes stand in its reading, in order.
        rest = iter(hiragana(part))
        if not all(c in rest for c in hiragana(line) if is_kana(c)):
            faults.append(f"{where}: line {n}'s reading does not match its text")
    return faults


def check(path, number, name, box, text, reading=None):
    faults = conv_lines.ellipsis_faults(f"{path}:{number}: {name}", text)
    if reading is not None:
        faults += check_reading(f"{path}:{number}: {name}", text, reading)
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
            name, box, text, reading = m.group(1), int(m.group(2)), m.group(3), m.group(4)
            if name in names:
                faults.append(f"{path}:{number}: {name}: named twice")
            names.add(name)
            if not text:
                faults.append(f"{path}:{number}: {name}: no text")
            found, data = check(path, number, name, box, text, reading)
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


RULE = re.compile(r"^#!\s*(\w+)\s*(.*?)\s*$")


def compile_list(path):
    faults, entries, rules, distinct, boxes = [], [], {}, [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            rule = RULE.match(line)
            if rule:
                key, value = rule.group(1), rule.group(2)
                if key == "distinct":
                    parts = value.split()
                    if len(parts) not in (2, 3) or not all(p.isdigit() for p in parts):
                        faults.append(f"{path}:{number}: distinct takes FIRST COUNT [GROUP]")
                    else:
                        distinct.append((number, *map(int, parts)))
                elif key == "box" and len(value.split()) == 3:
                    parts = value.split()
                    if not all(p.isdigit() for p in parts):
                        faults.append(f"{path}:{number}: box takes CELLS or FIRST COUNT CELLS")
                    else:
                        boxes.append(tuple(map(int, parts)))
                elif key in ("name", "entries", "box"):
                    rules[key] = (number, value)
                else:
                    faults.append(f"{path}:{number}: unknown rule '{key}'")
                continue
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            entries.append((number, line.strip()))
    for key in ("name", "entries", "box"):
        if key not in rules:
            faults.append(f"{path}:1: the rule '#! {key}' is missing")
    if faults:
        return faults, None
    name = rules["name"][1]
    if not re.fullmatch(r"[A-Za-z][A-Za-z0-9]*", name):
        faults.append(f"{path}:{rules['name'][0]}: '{name}' is not a C++ name")
    try:
        expected, box = int(rules["entries"][1]), int(rules["box"][1])
    except ValueError:
        return faults + [f"{path}: entries and box are numbers"], None
    if len(entries) != expected:
        where = entries[-1][0] if entries else 1
        faults.append(f"{path}:{where}: {len(entries)} entries, not {expected}")
    data = []
    for index, (number, text) in enumerate(entries):
        for first, count, cells in boxes:
            if first <= index < first + count:
                box = cells
        box_of_entry = box
        box = int(rules["box"][1])
        try:
            encoded = text.encode("cp932", errors="strict")
        except UnicodeEncodeError as e:
            faults.append(f"{path}:{number}: entry {index}: not in CP932: {text[e.start:e.end]!r}")
            encoded = b""
        if "%" in text:
            faults.append(f"{path}:{number}: entry {index}: '%' (a list entry has no placeholders)")
        faults += conv_lines.ellipsis_faults(f"{path}:{number}: entry {index}", text)
        if len(encoded) > box_of_entry:
            faults.append(f"{path}:{number}: entry {index}: {len(encoded)} cells do not fit the box of {box_of_entry}")
        data.append(encoded)
    for rule_line, first, count, *group in distinct:
        step = group[0] if group else count
        if step <= 0:
            faults.append(f"{path}:{rule_line}: a group of 0")
            continue
        for start in range(first, first + count, step):
            seen = {}
            for index in range(start, min(start + step, first + count, len(entries))):
                text = entries[index][1]
                if text in seen:
                    faults.append(f"{path}:{entries[index][0]}: entry {index} repeats entry {seen[text]}")
                seen.setdefault(text, index)
    return faults, (name, entries, data)


def list_header(path, compiled):
    name, entries, data = compiled
    out = [f"// Generated from {path.split('/')[-1]} by tools/lines; edit that file.", "#pragma once", "",
           f"inline constexpr int kLine{name}Count = {len(entries)};",
           f"inline constexpr const char* kLine{name}[kLine{name}Count] = {{"]
    for (number, text), encoded in zip(entries, data):
        escaped = "".join(f"\\x{b:02x}" for b in encoded)
        out.append(f'    "{escaped}",  // {text}')
    out.append("};")
    return "\n".join(out) + "\n"


def compile_any(path):
    """(faults, header text)"""
    if path.endswith(".tsv"):
        if os.path.basename(path) == "shapes.tsv":
            if conv_lines.is_script_shapes(path):
                return conv_lines.read_script_shapes(path)[1], None
            return conv_lines.read_shapes(path)[1], None
        if conv_lines.SCRIPT_NAME.match(os.path.basename(path)[:-len(".tsv")]):
            return conv_lines.compile_script(path)
        return conv_lines.compile_set(path)
    if path.endswith(".md"):
        return conv_lines.check_voices(path), None
    if path.endswith(".texts"):
        faults, compiled = compile_list(path)
        return faults, None if faults else list_header(path, compiled)
    faults, entries = compile_file(path)
    return faults, None if faults else header(path, entries)


def main(argv):
    if len(argv) >= 2 and argv[1] == "--check":
        failed = False
        for path in argv[2:]:
            faults, _ = compile_any(path)
            for fault in faults:
                print(fault, file=sys.stderr)
            failed = failed or bool(faults)
        return 1 if failed else 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    faults, text = compile_any(argv[1])
    if faults:
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1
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
