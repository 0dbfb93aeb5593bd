#!/usr/bin/env python3
"""Lists the design names that the code does not define.

The design documents write the names of functions, records, fields and
constants in backticks, and the code uses those names. This script reads
the documents given on the command line (markdown, each section headed
"# <word> N.M: title", N the subsystem and 0.M the services of subsystem
M), takes every backticked name that looks like an identifier
(and the name before the parenthesis of a call written out, such as
`Rand_Range(0, 9)`), and looks each up as a whole word in the C and C++
sources of the game's folders with their comments and string literals
left out. The names found nowhere are printed, grouped by the folder of
the subsystem that mentions them most, with the sections that mention
them:

    scripts/design-names.py DOCS_DIR/*.md            # the list, by folder
    scripts/design-names.py --counts DOCS_DIR/*.md   # only the counts
    scripts/design-names.py --folder screens DOCS_DIR/*.md

The names in scripts/design-names.known (one a line, "name kind: where":
why it has no symbol of its own and what holds it instead) are reported
apart, as names left on purpose, with the reason; --counts adds how many
are left of each kind; --known FILE reads another list, --known "" none.
"""

import argparse
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The source folders, and the folder each subsystem lives in.
SOURCE_FOLDERS = ["platform", "media", "data", "match", "season", "app", "matchui", "screens", "net", "plugin",
                  "tools"]
SUBSYSTEM_FOLDER = {
    1: "media", 2: "app", 3: "data", 4: "season", 5: "match", 6: "match", 7: "matchui", 8: "matchui",
    9: "screens", 10: "screens", 11: "screens", 12: "screens", 13: "net", 14: "plugin",
}
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
CALL = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*[\(\[]")
SECTION = re.compile(r"^# \w+ (\d+)\.(\d+):", re.M)
TICKS = re.compile(r"`([^`\n]+)`")
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def strip_code(text):
    """The text of a C or C++ source without comments and literals."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c in "\"'":
            # A raw string is rare in the game's code; skip a plain literal.
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" ")
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def code_words(root):
    words = set()
    for folder in SOURCE_FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = [d for d in dirnames if not d.startswith("build")]
            for name in filenames:
                if name.endswith(SOURCE_SUFFIXES):
                    with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                        words.update(WORD.findall(strip_code(f.read())))
    return words


def document_names(paths):
    """name -> Counter of subsystem -> mentions, and name -> set of sections."""
    mentions = collections.defaultdict(collections.Counter)
    sections = collections.defaultdict(set)
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        starts = [(m.start(), int(m.group(1)), int(m.group(2))) for m in SECTION.finditer(text)]
        for m in TICKS.finditer(text):
            inner = m.group(1).strip()
            if IDENT.fullmatch(inner):
                name = inner
            else:
                call = CALL.match(inner)
                if not call:
                    continue
                name = call.group(1)
            section = None
            for start, major, minor in starts:
                if start > m.start():
                    break
                section = (major, minor)
            if section is None:
                continue  # the opening of a document, before its first section
            subsystem = section[1] if section[0] == 0 else section[0]
            if subsystem not in SUBSYSTEM_FOLDER:
                continue
            mentions[name][subsystem] += 1
            sections[name].add("%d.%d" % section)
    return mentions, sections


def read_known(path):
    known = {}
    if path and os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                name, _, reason = line.partition(" ")
                known[name] = reason.strip()
    return known


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("documents", nargs="+")
    ap.add_argument("--counts", action="store_true", help="print only the counts per folder")
    ap.add_argument("--folder", help="only the names of this folder")
    ap.add_argument("--known", default=os.path.join(ROOT, "scripts", "design-names.known"),
                    help="file of names left on purpose, with their reasons")
    args = ap.parse_args()

    words = code_words(ROOT)
    mentions, sections = document_names(args.documents)
    known = read_known(args.known)

    missing = collections.defaultdict(list)
    kept = collections.defaultdict(list)
    for name, by_subsystem in mentions.items():
        if name in words:
            continue
        subsystem = max(sorted(by_subsystem), key=lambda s: by_subsystem[s])
        folder = SUBSYSTEM_FOLDER[subsystem]
        if args.folder and folder != args.folder:
            continue
        (kept if name in known else missing)[folder].append((subsystem, name))

    total = sum(len(v) for v in missing.values())
    folders = sorted(set(missing) | set(kept), key=lambda f: SOURCE_FOLDERS.index(f))
    for folder in folders:
        names = sorted(missing.get(folder, []))
        print("%-8s %4d missing, %4d left on purpose" % (folder, len(names), len(kept.get(folder, []))))
        if args.counts:
            continue
        for subsystem, name in names:
            print("    %-40s %s" % (name, " ".join(sorted(sections[name], key=lambda s: tuple(map(int, s.split(".")))))))
        for subsystem, name in sorted(kept.get(folder, [])):
            print("    %-40s (left: %s)" % (name, known[name]))
    print("total    %4d missing, %4d left on purpose" % (total, sum(len(v) for v in kept.values())))
    if args.counts:
        # The names left on purpose by the kind of their reason ("kind: where").
        kinds = collections.Counter(known[name].partition(":")[0] for names in kept.values() for _, name in names)
        for kind, count in sorted(kinds.items(), key=lambda kc: (-kc[1], kc[0])):
            print("    %4d %s" % (count, kind))
    return 0


if __name__ == "__main__":
    sys.exit(main())
