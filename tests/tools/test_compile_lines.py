#!/usr/bin/env python3
"""The lines compiler on small planted files: a good file compiles into CP932
strings, and each kind of faulty line is refused with its file and line."""
import os
import subprocess
import sys
import tempfile

COMPILER = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "lines", "compile_lines.py")


def run(text):
    with tempfile.TemporaryDirectory() as d:
        src, out = os.path.join(d, "t.lines"), os.path.join(d, "t.lines.h")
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

    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
