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
    # A table whose parts fit columns of their own: a ranged box.
    ranged = "#! name Table\n#! entries 3\n#! box 4\n#! box 1 1 8\n"
    code, err, header = run(ranged + "一二\n一二三四\n三\n", "texts")
    if code != 0 or "kLineTableCount = 3" not in (header or ""):
        failures.append(f"ranged list: {code} {err} {header}")
    bad_lists += [
        (ranged + "一二三\n一\n三\n", "entry 0: 6 cells do not fit the box of 4"),
        (ranged + "一\n一二三四五\n三\n", "entry 1: 10 cells do not fit the box of 8"),
        (ranged.replace("#! box 1 1 8", "#! box 1 x 8") + "一\n二\n三\n", "box takes CELLS or FIRST COUNT CELLS"),
    ]
    for text, expected in bad_lists:
        code, err, header = run(text, "texts")
        if code != 1 or expected not in err or "t.texts:" not in err or header is not None:
            failures.append(f"list {text!r}: {code} {err!r}")

    # A conversation set against its shapes: a good set compiles into
    # ConvLine tables, and each kind of faulty line or block is refused.
    shapes = "#c\nt\tgreet\tday\t2\t1\t%s1\tdays\nt\task\tday\t1\t2\t-\t-\n"
    T = "\t"

    def row(scene, block, left, right, lmood, rmood, speaker, choices, bg, text, variant="day"):
        return T.join([scene, variant, str(block), left, right, lmood, rmood, speaker, choices, bg, text]) + "\n"

    good = (row("greet", 0, "director", "player1", "calm", "neutral", "L", "-", "1", "%s1、{days}日だ。")
            + row("greet", 1, "director", "-", "stern", "-", "L", "-", "place", "よし。")
            + row("ask", 0, "director", "player1", "calm", "calm", "N", "-", "3", "$4聞け$*。")
            + row("ask", 0, "director", "player1", "-", "-", "R", "2", "-", "■はい\\n■いいえ"))

    def run_set(text, shape_text=shapes):
        with tempfile.TemporaryDirectory() as d:
            src, out = os.path.join(d, "t.tsv"), os.path.join(d, "t.tsv.h")
            with open(src, "w", encoding="utf-8") as f:
                f.write(text)
            with open(os.path.join(d, "shapes.tsv"), "w", encoding="utf-8") as f:
                f.write(shape_text)
            r = subprocess.run([sys.executable, COMPILER, src, out], capture_output=True, text=True)
            header = open(out, encoding="utf-8").read() if os.path.exists(out) else None
            return r.returncode, r.stderr, header

    code, err, header = run_set(good)
    # director 7, player1 2, calm 0, neutral 14, L 0, no choices 255, bg 1;
    # the choice line: nobody's mood kept (255), R 1, two choices.
    if (code != 0 or "kTGreetDay = {&kTBlocks[0], 2}" not in (header or "")
            or "7, 2, 0, 14, 0, 255, 1}" not in header or "7, 2, 255, 255, 1, 2, 255}" not in header):
        failures.append(f"good set: {code} {err} {header}")
    long_text = "あ" * 130
    wide_text = "%s1" + "あ" * 124
    six_rows = "\\n".join(["あ"] * 7)
    bad_sets = [
        (good + row("greet", 2, "director", "-", "calm", "-", "L", "-", "1", "三つ目"), "blocks [0, 1, 2], not 0..1"),
        (good.replace("place", "-"), "sets a background"),
        (good.replace("stern", "-"), "sets its characters' moods"),
        (good.replace("director\t-\tstern", "nobody\t-\tstern"), "unknown character 'nobody'"),
        (good.replace("stern", "angry"), "unknown mood 'angry'"),
        (good.replace("\tR\t2", "\tN\t2"), "a choice line is spoken by the left or the right"),
        (good.replace("\tR\t2", "\tR\t3"), "3 choices"),
        (good.replace("\tR\t2", "\tR\t6"), "choices '6'"),
        (good.replace("■いいえ", "いいえ"), "a choice row begins with ■"),
        (good.replace("$4聞け", "%s1聞け"), "placeholder %s1 not allowed in ask day"),
        (good.replace("よし。", "%d回"), "placeholder %d"),
        (good.replace("よし。", "{skill}だ"), "field {skill} not allowed"),
        (good.replace("よし。", "{mood}だ"), "unknown field {mood}"),
        (good.replace("よし。", "よし♡"), "not in CP932"),
        (good.replace("よし。", "ﾖｼ"), "not in CP932"),
        (good.replace("よし。", long_text), "bytes at the widest"),
        (good.replace("%s1、{days}日だ。", wide_text), "bytes at the widest"),
        (good.replace("よし。", six_rows), "7 rows wrapped"),
        (good.replace("よし。", "あ" * 115), "7 rows wrapped"),
        (good.replace("\tL\t-\tplace", "\tR\t-\tplace"), "the right speaks but nobody stands there"),
        (good + row("bye", 0, "director", "-", "calm", "-", "L", "-", "1", "じゃあ"), "t bye day has no shape"),
        (good.replace("$4", "$9"), "colour code"),
        (good.replace("よし。", "よし。\textra"), "12 cells"),
    ]
    for text, expected in bad_sets:
        code, err, header = run_set(text)
        if code != 1 or expected not in err or "t.tsv:" not in err or header is not None:
            failures.append(f"set {expected!r}: {code} {err!r}")
    # A shape without lines is refused too.
    code, err, header = run_set(good, shapes + "t\tbye\tday\t1\t1\t-\t-\n")
    if code != 1 or "bye day has no lines" not in err:
        failures.append(f"shape without lines: {code} {err!r}")
    # A shape's eighth cell is the text every line of the variant begins with.
    prefixed = shapes.replace("t\tgreet\tday\t2\t1\t%s1\tdays", "t\tgreet\tday\t2\t1\t%s1\tdays\t%s1、")
    code, err, header = run_set(good, prefixed)
    if code != 1 or "greet day does not begin with '%s1、'" not in err or "t.tsv:" not in err:
        failures.append(f"prefix: {code} {err!r}")
    code, err, header = run_set(good.replace("よし。", "%s1、よし。"), prefixed)
    if code != 0:
        failures.append(f"prefix kept: {code} {err!r}")

    # Ellipses are written "……": one, three, the two-dot leader or full
    # stops are refused in every kind of file, and a shape's fixed first
    # sentence keeps its own.
    code, err, header = run("Pause | 20 | えっと……まあ\n")
    if code != 0:
        failures.append(f"two-dot ellipsis: {code} {err!r}")
    for text in ("えっと…", "えっと………", "えっと‥", "えっと...", "えっと。。。"):
        code, err, header = run(f"Pause | 20 | {text}\n")
        if code != 1 or "ellipsis" not in err or "t.lines:1" not in err:
            failures.append(f"ellipsis {text!r}: {code} {err!r}")
    code, err, header = run(rules + "一\n二…\n三\n四\n", "texts")
    if code != 1 or "entry 1" not in err or "ellipsis" not in err:
        failures.append(f"list ellipsis: {code} {err!r}")
    code, err, header = run_set(good.replace("よし。", "よし…。"))
    if code != 1 or "ellipsis '…'" not in err or "t.tsv:" not in err:
        failures.append(f"set ellipsis: {code} {err!r}")
    fixed = shapes.replace("t\tgreet\tday\t2\t1\t%s1\tdays", "t\tgreet\tday\t2\t1\t%s1\tdays\t%s1…")
    kept = good.replace("%s1、{days}日だ。", "%s1…{days}日だ。").replace("よし。", "%s1…よし。")
    code, err, header = run_set(kept, fixed)
    if code != 0:
        failures.append(f"a fixed first sentence's ellipsis: {code} {err!r}")
    code, err, header = run_set(kept.replace("%s1…よし。", "%s1…よし…"), fixed)
    if code != 1 or "ellipsis '…'" not in err:
        failures.append(f"an ellipsis after the fixed sentence: {code} {err!r}")

    # The widest name each placeholder stands for: the director's family
    # name (%k1) like every family name, the school (%g) and the other
    # school (%r2) wider.
    sys.path.insert(0, os.path.join(os.path.dirname(COMPILER)))
    import conv_lines  # noqa: E402
    for code_name, width in (("%k1", 8), ("%s1", 8), ("%a2", 8), ("%g", 14), ("%r2", 14)):
        if len(conv_lines.widest(code_name)) != width:
            failures.append(f"{code_name} is {len(conv_lines.widest(code_name))} wide, not {width}")

    # A senryu with its reading: the morae of its lines are 5, 7 and 5, and
    # the kana of the text stand in the reading.
    verse = "S | 18 | 素振りして\\n早朝の町\\nマネージャー | すぶりして\\nそうちょうのまち\\nまねーじゃー"
    code, err, header = run(verse + "\n")
    if code != 0 or "そうちょう" in (header or "そうちょう"):
        failures.append(f"good senryu: {code} {err} {header}")
    bad_verses = [
        (verse.replace("すぶりして", "すぶりする").replace("素振りして", "素振りする")
         .replace("早朝の町", "影が長くなる").replace("そうちょうのまち", "かげがながくなる"),
         "line 2 of the senryu has 8 morae, not 7"),
        (verse.replace("素振りして", "明日こそ").replace("すぶりして", "あすこそ"), "line 1 of the senryu has 4 morae, not 5"),
        (verse.replace("まねーじゃー", "まねーじゃあさん"), "line 3 of the senryu has 7 morae, not 5"),
        (verse.replace("すぶりして", "すぶりすて"), "line 1's reading does not match its text"),
        (verse.replace("そうちょうのまち", "早朝のまち"), "the reading is kana only"),
        (verse.replace("\\nまねーじゃー", ""), "a senryu is three lines"),
    ]
    for text, expected in bad_verses:
        code, err, header = run(text + "\n")
        if code != 1 or expected not in err or "t.lines:1" not in err or header is not None:
            failures.append(f"senryu {expected!r}: {code} {err!r}")

    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
