#!/usr/bin/env python3
"""The lines compiler's plug-in scripts: a good script compiles into a
ScriptEntry array with its end entry, and one broken file per rule is
refused with its file and line."""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
COMPILER = os.path.join(ROOT, "tools", "lines", "compile_lines.py")

SHAPES = "hap900\t4\tdirector,manager1,player1\t3\t1=運動会中|3=・\n"
HEAD = "hap900\tscript\t0\t"
GOOD = [
    "director\tmanager1\tneutral\tcheerful\tN\t-\t3\t運動会中",
    "director\tmanager1\t-\t-\tR\t-\t3\t%s1くんは、もう着替えました。",
    "director\tmanager1\t-\t-\tN\t-\t3\t・",
    "director\tmanager1\tresolute\t-\tB\t-\t3\tパン！",
]


def run(lines, shapes=SHAPES):
    with tempfile.TemporaryDirectory() as d:
        src, out = os.path.join(d, "hap900.tsv"), os.path.join(d, "hap900.tsv.h")
        with open(os.path.join(d, "shapes.tsv"), "w", encoding="utf-8") as f:
            f.write(shapes)
        with open(src, "w", encoding="utf-8") as f:
            f.write("# a comment\n" + "".join(HEAD + line + "\n" for line in lines))
        r = subprocess.run([sys.executable, COMPILER, src, out], capture_output=True, text=True)
        header = open(out, encoding="utf-8").read() if os.path.exists(out) else None
        return r.returncode, r.stderr, header


def replaced(index, line):
    lines = list(GOOD)
    lines[index] = line
    return lines


def main():
    failures = []
    code, err, header = run(GOOD)
    # 運動会中 in CP932; the director (7) and manager1 (0), neutral 14 and
    # cheerful 13, narration 3, no choice 255, background 3.
    first = r'{"\x89\x5e\x93\xae\x89\xef\x92\x86", 7, 0, 14, 13, 3, 255, 3},'
    small = ", 7, 0, 3, 255, 99, 255, 3},"  # speaker B is the small box, 99
    end = "{nullptr, 255, 255, 255, 255, 0, 255, 255},"
    if code != 0 or not header or first not in header or small not in header or end not in header \
            or "kScriptHap900[5]" not in header or "kScriptHap900Lines = 4" not in header:
        failures.append(f"good script: {code} {err} {header}")

    long_side = "一二三四五六七八九十" * 12  # 240 bytes: seven rows at 38 columns
    bad = [
        (GOOD[:3], "3 lines, not 4"),
        (replaced(0, "director\tmanager1\tneutral\tcheerful\tN\t-\t3\t運動会"), "line 1 is the fixed line"),
        (replaced(1, "director\tmanager1\t-\t-\tN\t-\t3\t・"), "the fixed line '・' belongs at line 3"),
        (replaced(1, "director\tplayer2\t-\t-\tR\t-\t3\tはい。"), "'player2' on the right is not in the cast"),
        (replaced(1, "director\tmanager1\t-\t-\tR\t-\t3\t%s2くんは？"), "placeholder %s2 is outside the cast"),
        (replaced(1, "director\tmanager1\t-\t-\tR\t2\t3\t■はい\\n■いいえ"), "offers no choice"),
        (replaced(1, "director\tmanager1\t-\t-\tR\t-\t4\tはい。"), "background '4'"),
        (replaced(1, "director\tmanager1\t-\t-\tR\t-\t-\tはい。"), "background '-'"),
        (replaced(1, "director\tmanager1\t-\t-\tR\t-\t3\t10€です。"), "not in CP932"),
        (replaced(1, "director\tmanager1\t-\t-\tR\t-\t3\tｱｲｳ"), "not in CP932"),
        (replaced(1, "director\tmanager1\t-\t-\tR\t-\t3\t" + long_side), "rows wrapped at 38 columns (at most 6)"),
        (replaced(1, "director\tmanager1\t-\t-\tN\t-\t3\t" + "一二三四五六七八九十" * 10),
         "rows wrapped at 38 columns (at most 5)"),
        (replaced(3, "director\tmanager1\t-\t-\tB\t-\t3\tパン！パン！パン！パン！"), "the small box holds 3 rows of 21"),
        (replaced(3, "director\tmanager1\t-\t-\tB\t-\t3\t一\\n二\\n三\\n四"), "the small box holds 3 rows of 21"),
        (replaced(0, "director\tmanager1\t-\tcheerful\tN\t-\t3\t運動会中"), "the first line sets the mood of the left"),
        (replaced(1, "-\tmanager1\t-\t-\tL\t-\t3\tはい。"), "the left speaks but nobody stands there"),
        (replaced(1, "director\t-\t-\t-\tR\t-\t3\tはい。"), "the right speaks but nobody stands there"),
        (replaced(1, "director\tmanager1\t-\tdrowsy\tR\t-\t3\tはい。"), "mood 'drowsy' on the right"),
        (replaced(1, "director\tmanager1\t-\t-\tR\t-\t3\t$1はい$*。"), "a colour code"),
        (replaced(1, "director\tmanager1\t-\t-\tX\t-\t3\tはい。"), "speaker 'X'"),
    ]
    for lines, expected in bad:
        code, err, header = run(lines)
        if code != 1 or expected not in err or "hap900.tsv:" not in err or header is not None:
            failures.append(f"{expected!r}: {code} {err!r}")
    # A background that changes from line 3 on: each line sets its own.
    changing = SHAPES.replace("\t3\t1=", "\t3,3=13\t1=")
    later = [GOOD[0], GOOD[1], GOOD[2].replace("\t3\t・", "\t13\t・"), GOOD[3].replace("\t3\tパン", "\t13\tパン")]
    code, err, header = run(later, changing)
    if code != 0 or not header or ", 7, 0, 3, 255, 99, 255, 13}," not in header or first not in header:
        failures.append(f"changing background: {code} {err} {header}")
    for lines, expected in [(GOOD, "background '3', this line of hap900 sets 13"),
                            ([later[0], later[1].replace("\t3\t%s1", "\t13\t%s1"), later[2], later[3]],
                             "background '13', this line of hap900 sets 3")]:
        code, err, header = run(lines, changing)
        if code != 1 or expected not in err or header is not None:
            failures.append(f"changing background {expected!r}: {code} {err!r}")
    # A row without its cells.
    code, err, header = run(GOOD[:1] + ["x"] + GOOD[2:])
    if code != 1 or "cells" not in err:
        failures.append(f"short row: {code} {err!r}")
    # The script needs its shape row.
    code, err, header = run(GOOD, "hap901\t4\tdirector\t3\t-\n")
    if code != 1 or "hap900 has no shape" not in err:
        failures.append(f"no shape: {code} {err!r}")
    # Faulty shape rows.
    for shapes, expected in [("hap900\t4\tdirector,nobody\t3\t-\n", "unknown character 'nobody'"),
                             ("hap900\t4\tdirector\t33\t-\n", "background '33'"),
                             ("hap900\t4\tdirector\t3,1=4\t-\n", "background '3,1=4'"),
                             ("hap900\t4\tdirector\t3,3=4,3=5\t-\n", "background '3,3=4,3=5'"),
                             ("hap900\t4\tdirector\t3,5=4\t-\n", "background '3,5=4'"),
                             ("hap900\t4\tdirector\t3\t9=x\n", "verbatim '9=x'"),
                             ("hap900\t4\tdirector\n", "not 'script lines cast bg verbatim'")]:
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "shapes.tsv")
            with open(path, "w", encoding="utf-8") as f:
                f.write(shapes)
            r = subprocess.run([sys.executable, COMPILER, "--check", path], capture_output=True, text=True)
            if r.returncode != 1 or expected not in r.stderr:
                failures.append(f"shape {shapes!r}: {r.returncode} {r.stderr!r}")

    for f in failures:
        print("FAIL:", f)
    print(f"{1 + len(bad)} cases, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
