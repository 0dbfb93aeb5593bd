#!/usr/bin/env python3
"""The lines compiler on small planted files: a good file compiles into CP932
strings, and each kind of faulty line is refused with its file and line."""
import os
import subprocess
import sys
import tempfile

COMPILER = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "lines", "compile_lines.py")


def run(text, kind="lines"):
    with tempfile.TemporaryDirectory() as d:
        src, out = os.path.join(d, f"t.{kind}"), os.path.join(d, f"t.{kind}.h")
        with open(src, "w", encoding="utf-8") as f:
            f.write(text)
        r = subprocess.run([sys.executable, COMPILER, src, out], capture_output=True, text=True)
        header = open(out, encoding="utf-8").read() if os.path.exists(out) else None
        return r.returncode, r.stderr, header


def main():
    failures = []

    code, err, header = run("# a comment\n\nHello | 20 | 試合%d回\\n%%です\n")
    # 試 = 8e 8e, 合 = 8d 87, % = 25, d = 64; the break stays a break.
    EXPECTED = r'"\x8e\x8e\x8d\x87\x25\x64\x89\xf1\x0a\x25\x25\x82\xc5\x82\xb7"'
    if code != 0 or EXPECTED not in (header or ""):
        failures.append(f"good file: {code} {err} {header}")

    bad = [
        ("Wide | 8 | 全角五文字", "do not fit the box of 8"),
        ("Break | 6 | 一二三\\n四五六七", "do not fit the box of 6"),
        ("Euro | 20 | 10€", "not in CP932"),
        ("Float | 20 | %f回", "placeholder %f"),
        ("Lone | 20 | 100%", "a lone %"),
        ("no bars here", "not 'name | box | text'"),
        ("Twice | 9 | 一\nTwice | 9 | 二", "named twice"),
    ]
    for text, expected in bad:
        code, err, header = run(text + "\n")
        if code != 1 or expected not in err or "t.lines:" not in err or header is not None:
            failures.append(f"{text!r}: {code} {err!r}")

    # A list: numbered entries under its rules.
    rules = "#! name Words\n#! entries 4\n#! box 6\n#! distinct 0 2\n#! distinct 2 2 1\n"
    code, err, header = run(rules + "# a comment\n一二三\n四\n\n五\n五\n", "texts")
    if code != 0 or "kLineWordsCount = 4" not in (header or "") or r'"\x8c\xdc"' not in header:
        failures.append(f"good list: {code} {err} {header}")
    bad_lists = [
        (rules + "一\n二\n三\n", "3 entries, not 4"),
        (rules + "一二三四\n二\n三\n四\n", "do not fit the box of 6"),
        (rules + "一\n一\n三\n四\n", "entry 1 repeats entry 0"),
        (rules + "一\n二\n%d\n四\n", "no placeholders"),
        (rules + "一\n€\n三\n四\n", "not in CP932"),
        ("#! entries 1\n#! box 6\n一\n", "'#! name' is missing"),
        (rules + "#! colour red\n一\n二\n三\n四\n", "unknown rule"),
    ]
    for text, expected in bad_lists:
        code, err, header = run(text, "texts")
        if code != 1 or expected not in err or "t.texts:" not in err or header is not None:
            failures.append(f"list {text!r}: {code} {err!r}")

    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
