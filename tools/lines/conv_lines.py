"""Conversation lines: the checked data of the conversation scenes.

A set file (screens/commands/lines/<set>.tsv, UTF-8) holds one line of a
conversation per row, tab-separated:

    scene variant block left right lmood rmood speaker choices bg text

Rows of one (scene, variant, block) are one block, in order. `left` and
`right` are character names (CHARACTERS, '-' nobody), `lmood` and `rmood`
mood names (MOODS, '-' keeps the mood), `speaker` L, R or N, `choices` 1-5
or '-', `bg` a background number, `place` (the scene fills it from the
walk place) or '-' (keeps the background). The text holds "\\n" breaks, the
message window's placeholders (%s1 ...), colour codes ($0-$4, $*) and named
fields ({days} ...) that the scene fills with a bounded substitution.
Blank rows and rows starting with '#' are passed over.

shapes.tsv, beside the sets, fixes per (set, scene, variant) the number of
blocks, the lines of each block, and the placeholders and fields its text
may hold ('-' none), as the scenes are built:

    set scene variant blocks lines placeholders fields [prefix]

An optional eighth cell is a text every line of the variant begins with
(a quoted first sentence the scene relies on).

A set is compiled into a header of CP932 ConvLine tables, one ConvBlockList
per (scene, variant) named k<Set><Scene><Variant>, and an index.
"""
import os
import re

# Character codes of the message window, by name.
CHARACTERS = {
    "manager1": 0, "manager2": 1, "player1": 2, "player2": 3, "player3": 4, "director": 7, "navigator": 8,
    "reporter": 9, "alumnus": 10, "father": 11, "mother": 12, "principal": 13, "woman_doctor": 14,
    "doctor": 15, "vice_principal": 17, "teacher0": 18, "teacher1": 19, "teacher2": 20, "school_nurse": 21,
    "cook": 22, "person1": 23, "person2": 24, "person3": 25, "bench_manager": 30,
    "opponent": 36,
}
# Portrait backdrops by mood (data/message_scenery.h).
MOODS = {
    "calm": 0, "drowsy": 1, "resolute": 3, "grave": 4, "cold": 6, "delighted": 10, "stern": 12, "cheerful": 13,
    "neutral": 14, "troubled": 15, "tired": 16, "gloomy": 17,
}
# The backgrounds a line may set: the frames of "message\\Msg_bg.v12" that
# data/message_scenery.h names (the frames between the named ones are plain
# fills no scene asks for).
SCENERY_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "message_scenery.h")


def read_backgrounds(path=SCENERY_HEADER):
    with open(path, encoding="utf-8") as f:
        return sorted({int(n) for n in re.findall(r"^\s*MSGBG_[A-Z_]+ = (\d+),", f.read(), re.M)})


BACKGROUND_NUMBERS = read_backgrounds()
BACKGROUNDS = BACKGROUND_NUMBERS[-1] + 1
BACKGROUND_RANGE = f"{', '.join(str(n) for n in BACKGROUND_NUMBERS[:3])} ... {BACKGROUND_NUMBERS[-1]}"


def is_background(text):
    return text.isdigit() and int(text) in BACKGROUND_NUMBERS
SPEAKERS = {"L": 0, "R": 1, "N": 3}
# The widest a placeholder's name can be, in bytes: family names 8 (%k1 is
# the director's), the school (%g) 14.
PLACEHOLDERS = {"%k1": 8, "%s1": 8, "%s2": 8, "%s3": 8, "%m1": 8, "%m2": 8, "%a1": 8, "%a2": 8, "%a3": 8,
                "%g": 14, "%r2": 14, "%r1": 8}
# Named fields and the widest value each takes, in bytes.
FIELDS = {"days": 6, "form": 16, "skill": 20, "sense": 8, "motto": 24, "school": 14, "visitor": 8, "student": 8,
          "player": 8, "task": 16}
COLUMNS = 38
SIDE_ROWS = 6
NARRATION_ROWS = 6
TEXT_LIMIT = 255
LINE_END = set("、。．！？（）…")
COLUMNS_NAMES = ["scene", "variant", "block", "left", "right", "lmood", "rmood", "speaker", "choices", "bg", "text"]

PLACEHOLDER = re.compile(r"%(k1|s[123]|m[12]|a[123]|g|r[12])")
FIELD = re.compile(r"\{([a-z]+)\}")
NAME = re.compile(r"^[a-z][a-z0-9_]*$")


# An ellipsis is written as two "…" (……); a single one, three or more, the
# two-dot leader and runs of full stops are refused.
ELLIPSIS = re.compile(r"[…‥]+|\.{2,}|．{2,}|。{2,}")


def ellipsis_faults(where, text):
    """One fault per ellipsis that is not written ……"""
    return [f"{where}: ellipsis '{m.group(0)}' (write ……)" for m in ELLIPSIS.finditer(text) if m.group(0) != "……"]


def strict_cp932(text):
    """CP932 bytes, or None with the first character that has none (no
    half-width katakana either)."""
    for ch in text:
        if "\uff61" <= ch <= "\uff9f":
            return None, ch
    try:
        return text.encode("cp932", errors="strict"), None
    except UnicodeEncodeError as e:
        return None, text[e.start:e.end]


def wrap_rows(data, width=COLUMNS):
    """The rows of a CP932 text after the message window's word wrap."""
    def lead(b):
        return 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC
    ends = {c.encode("cp932") for c in LINE_END}
    i, n, column = 0, len(data), 0
    row = bytearray()
    rows = []
    while i < n:
        c = data[i]
        if lead(c) and i + 1 < n:
            row += data[i:i + 2]
            i += 2
            column += 2
        elif c == 0x0A:
            rows.append(bytes(row))
            row = bytearray()
            i += 1
            column = 0
        elif c == 0x24:  # '$' and its code take no column
            row += data[i:i + 2]
            i += 2
        else:
            row.append(c)
            i += 1
            column += 1
        if i >= n:
            break
        full = column == width or (column == width - 1 and lead(data[i]) and i + 1 < n)
        if not full:
            continue
        if data[i] == 0x0A:
            i += 1
            if i >= n:
                break
        elif lead(data[i]) and i + 1 < n and data[i:i + 2] in ends:
            row += data[i:i + 2]
            i += 2
            if i >= n:
                break
            if data[i] == 0x0A:
                i += 1
                if i >= n:
                    break
        rows.append(bytes(row))
        row = bytearray()
        column = 0
    rows.append(bytes(row))
    return rows


def widest(text):
    """The text with every placeholder and field at its widest (full-width
    fillers), as CP932, or None."""
    def fill(width):
        return "Ｘ" * (width // 2) + "x" * (width % 2)
    wide = PLACEHOLDER.sub(lambda m: fill(PLACEHOLDERS["%" + m.group(1)]), text)
    wide = FIELD.sub(lambda m: fill(FIELDS.get(m.group(1), 0)), wide)
    data, _ = strict_cp932(wide.replace("\\n", "\n"))
    return data


def read_rows(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            rows.append((number, line.split("\t")))
    return rows


def read_shapes(path):
    """{(set, scene, variant): (line, blocks, lines, placeholders, fields, prefix)}, faults"""
    shapes, faults = {}, []
    if not os.path.exists(path):
        return shapes, [f"{path}:1: no shapes file"]
    for number, cells in read_rows(path):
        if len(cells) not in (7, 8):
            faults.append(f"{path}:{number}: not 'set scene variant blocks lines placeholders fields [prefix]'")
            continue
        s, scene, variant, blocks, lines, placeholders, fields = cells[:7]
        prefix = cells[7] if len(cells) == 8 else ""
        if not (blocks.isdigit() and lines.isdigit()) or int(blocks) < 1 or int(lines) < 1:
            faults.append(f"{path}:{number}: blocks and lines are numbers from 1")
            continue
        allowed_p = set() if placeholders == "-" else set(placeholders.split(","))
        allowed_f = set() if fields == "-" else set(fields.split(","))
        for p in allowed_p:
            if p not in PLACEHOLDERS:
                faults.append(f"{path}:{number}: unknown placeholder {p}")
        for fl in allowed_f:
            if fl not in FIELDS:
                faults.append(f"{path}:{number}: unknown field {{{fl}}}")
        key = (s, scene, variant)
        if key in shapes:
            faults.append(f"{path}:{number}: {s} {scene} {variant} shaped twice")
        shapes[key] = (number, int(blocks), int(lines), allowed_p, allowed_f, prefix)
    return shapes, faults


def check_line(path, number, cells, shape):
    """faults, the ConvLine's codes and text bytes"""
    faults = []
    where = f"{path}:{number}"
    scene, variant, block, left, right, lmood, rmood, speaker, choices, bg, text = cells
    codes = []
    for side, name in (("left", left), ("right", right)):
        if name != "-" and name not in CHARACTERS:
            faults.append(f"{where}: unknown character '{name}' on the {side}")
        codes.append(0xFF if name == "-" else CHARACTERS.get(name, 0xFF))
    for side, name in (("left", lmood), ("right", rmood)):
        if name != "-" and name not in MOODS:
            faults.append(f"{where}: unknown mood '{name}' on the {side}")
        codes.append(0xFF if name == "-" else MOODS.get(name, 0xFF))
    if speaker not in SPEAKERS:
        faults.append(f"{where}: speaker '{speaker}' (L, R or N)")
    codes.append(SPEAKERS.get(speaker, 3))
    count = 0
    if choices != "-":
        if not choices.isdigit() or not 1 <= int(choices) <= 5:
            faults.append(f"{where}: choices '{choices}' (1 to 5, or -)")
        else:
            count = int(choices)
    codes.append(count if count else 0xFF)
    if bg not in ("-", "place") and not is_background(bg):
        faults.append(f"{where}: background '{bg}' ({BACKGROUND_RANGE}, place or -)")
    codes.append(int(bg) if bg.isdigit() else 0xFF)
    if speaker == "L" and left == "-":
        faults.append(f"{where}: the left speaks but nobody stands there")
    if speaker == "R" and right == "-":
        faults.append(f"{where}: the right speaks but nobody stands there")
    if not text:
        faults.append(f"{where}: no text")
    data, bad = strict_cp932(text.replace("\\n", "\n"))
    if data is None:
        faults.append(f"{where}: not in CP932: {bad!r}")
        data = b""
    allowed_p, allowed_f = (shape[3], shape[4]) if shape else (set(), set())
    for m in re.finditer(r"%(\w\d?)", text):
        code = "%" + m.group(1)
        if not PLACEHOLDER.fullmatch(code):
            faults.append(f"{where}: placeholder {code} (the message window has none such)")
        elif code not in allowed_p:
            faults.append(f"{where}: placeholder {code} not allowed in {scene} {variant}")
    for m in FIELD.finditer(text):
        if m.group(1) not in FIELDS:
            faults.append(f"{where}: unknown field {{{m.group(1)}}}")
        elif m.group(1) not in allowed_f:
            faults.append(f"{where}: field {{{m.group(1)}}} not allowed in {scene} {variant}")
    if re.search(r"[{}]", FIELD.sub("", text)):
        faults.append(f"{where}: a brace outside a field")
    if re.search(r"\$[^0-4*]|\$$", text):
        faults.append(f"{where}: colour code other than $0-$4, $*")
    wide = widest(text)
    if wide is not None:
        if len(wide) > TEXT_LIMIT:
            faults.append(f"{where}: {len(wide)} bytes at the widest (at most {TEXT_LIMIT})")
        if count:
            rows = wide.split(b"\n")
            if speaker not in ("L", "R"):
                faults.append(f"{where}: a choice line is spoken by the left or the right")
            if len(rows) != count:
                faults.append(f"{where}: {len(rows)} rows for {count} choices")
            for r in rows:
                if not r.startswith("■".encode("cp932")):
                    faults.append(f"{where}: a choice row begins with ■")
                if len(wrap_rows(r)) > 1:
                    faults.append(f"{where}: a choice row wraps")
        else:
            rows = wrap_rows(wide)
            limit = SIDE_ROWS if speaker in ("L", "R") else NARRATION_ROWS
            if len(rows) > limit:
                faults.append(f"{where}: {len(rows)} rows wrapped at {COLUMNS} columns (at most {limit})")
    return faults, codes, data


def camel(word):
    return "".join(part[:1].upper() + part[1:] for part in word.split("_"))


def compile_set(path, shapes_path=None):
    """faults, header text"""
    set_name = os.path.basename(path)[:-len(".tsv")]
    shapes_path = shapes_path or os.path.join(os.path.dirname(path) or ".", "shapes.tsv")
    shapes, faults = read_shapes(shapes_path)
    if not NAME.match(set_name):
        faults.append(f"{path}:1: '{set_name}' is not a set name")
    groups = {}  # (scene, variant) -> {block: [(line, codes, data, text)]}
    order = []
    for number, cells in read_rows(path):
        if len(cells) != len(COLUMNS_NAMES):
            faults.append(f"{path}:{number}: {len(cells)} cells, not {len(COLUMNS_NAMES)} ({' '.join(COLUMNS_NAMES)})")
            continue
        scene, variant, block = cells[0], cells[1], cells[2]
        if not NAME.match(scene) or not NAME.match(variant) or not block.isdigit():
            faults.append(f"{path}:{number}: scene, variant and block are names and a number")
            continue
        shape = shapes.get((set_name, scene, variant))
        if shape is None:
            faults.append(f"{path}:{number}: {set_name} {scene} {variant} has no shape")
        elif shape[5] and not cells[10].startswith(shape[5]):
            faults.append(f"{path}:{number}: {scene} {variant} does not begin with '{shape[5]}'")
        # The fixed first sentence is the scene's own and stays as it stands.
        own = cells[10][len(shape[5]):] if shape and shape[5] and cells[10].startswith(shape[5]) else cells[10]
        faults += ellipsis_faults(f"{path}:{number}", own)
        found, codes, data = check_line(path, number, cells, shape)
        faults += found
        key = (scene, variant)
        if key not in groups:
            groups[key] = {}
            order.append(key)
        blocks = groups[key]
        if int(block) not in blocks and blocks and int(block) != max(blocks) + 1:
            faults.append(f"{path}:{number}: block {block} out of order")
        blocks.setdefault(int(block), []).append((number, cells, codes, data))
    for (s, scene, variant), (line, nblocks, nlines, _, _, _) in shapes.items():
        if s != set_name:
            continue
        blocks = groups.get((scene, variant))
        if not blocks:
            faults.append(f"{shapes_path}:{line}: {scene} {variant} has no lines in {path}")
            continue
        if sorted(blocks) != list(range(nblocks)):
            faults.append(f"{path}:{min(r[0] for b in blocks.values() for r in b)}: {scene} {variant}: blocks "
                          f"{sorted(blocks)}, not 0..{nblocks - 1}")
        for b, rows in blocks.items():
            if len(rows) != nlines:
                faults.append(f"{path}:{rows[0][0]}: {scene} {variant} block {b}: {len(rows)} lines, not {nlines}")
            first_number, first = rows[0][0], rows[0][1]
            left, right, lmood, rmood, bg = first[3], first[4], first[5], first[6], first[9]
            if (left != "-" and lmood == "-") or (right != "-" and rmood == "-"):
                faults.append(f"{path}:{first_number}: a block's first line sets its characters' moods")
            if bg == "-":
                faults.append(f"{path}:{first_number}: a block's first line sets a background")
    if faults:
        return faults, None
    return [], set_header(path, set_name, groups, order)


def set_header(path, set_name, groups, order):
    Set = camel(set_name)
    out = [f"// Generated from {os.path.basename(path)} by tools/lines; edit that file.", "#pragma once", "",
           '#include "app/shell/conv_line.h"', "", "namespace convlines {", ""]
    lines, blocks, lists = [], [], []
    for scene, variant in order:
        name = f"{Set}{camel(scene)}{camel(variant)}"
        first_block = len(blocks)
        for b in sorted(groups[(scene, variant)]):
            rows = groups[(scene, variant)][b]
            blocks.append((len(lines), len(rows)))
            for number, cells, codes, data in rows:
                lines.append((codes, data, cells[10]))
        lists.append((name, scene, variant, first_block, len(blocks) - first_block))
    out.append(f"inline constexpr ConvLine k{Set}Lines[{len(lines)}] = {{")
    for codes, data, text in lines:
        escaped = "".join(f"\\x{b:02x}" for b in data)
        out.append(f"    // {text}")
        out.append(f'    {{"{escaped}", {", ".join(str(c) for c in codes[:4])}, {codes[4]}, {codes[5]}, {codes[6]}}},')
    out.append("};")
    out.append(f"inline constexpr ConvBlock k{Set}Blocks[{len(blocks)}] = {{")
    for first, count in blocks:
        out.append(f"    {{&k{Set}Lines[{first}], {count}}},")
    out.append("};")
    for name, scene, variant, first, count in lists:
        out.append(f"inline constexpr ConvBlockList k{name} = {{&k{Set}Blocks[{first}], {count}}};")
    out.append(f"inline constexpr ConvIndexEntry k{Set}Index[{len(lists)}] = {{")
    for name, scene, variant, first, count in lists:
        out.append(f'    {{"{scene}", "{variant}", &k{name}}},')
    out.append("};")
    out += ["", "}  // namespace convlines", ""]
    return "\n".join(out)


def check_voices(path):
    """The example lines of a voices file ('> ' quotes) are strict CP932."""
    faults = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.startswith(">"):
                continue
            text = line[1:].strip()
            data, bad = strict_cp932(text)
            if data is None:
                faults.append(f"{path}:{number}: not in CP932: {bad!r}")
    return faults


# ---- Plug-in scripts ------------------------------------------------------------
#
# An event plug-in's script (plugin/scripts/hapNNN.tsv) is one block of rows
# in the same format, its scene the script's name, its variant "script",
# its block 0; the speaker may also be B, the small centred box (99). It
# compiles into a ScriptEntry array (plugin/script_entry.h) that ends with
# an entry without text: kScriptHapNNN, and kScriptHapNNNLines.
#
# The shapes.tsv beside the scripts holds one row per script:
#
#     script lines cast bg verbatim
#
# `lines` the number of text lines, `cast` the characters who may stand in
# it (comma-separated names; the placeholders of the cast's EventState
# bytes, and %k1 for the director, are the only ones its text may hold; a
# name written name:K says its placeholder stands exactly K times in the
# whole script), `bg` the background every line sets, or the background of
# each stretch of lines as B:N-M (or B:N) joined by ',' covering every line
# once, `verbatim` the lines whose text is fixed, as N=text joined by '|',
# or '-'. Lines count from 1 in both. An optional sixth cell `rules` holds
# further rules of the script, or '-':
#     last=B     the last line's speaker (L, R, N or B).

SCRIPT_NAME = re.compile(r"^hap\d{3}$")
SCRIPT_SPEAKERS = {"L": 0, "R": 1, "N": 3, "B": 99}
# The placeholder each character of a cast brings.
CAST_PLACEHOLDERS = {"manager1": "%m1", "manager2": "%m2", "player1": "%s1", "player2": "%s2", "player3": "%s3",
                     "person1": "%a1", "person2": "%a2", "person3": "%a3", "director": "%k1"}
# A plug-in script's placeholders are names of at most 8 bytes.
SCRIPT_PLACEHOLDER_BYTES = 8
# The narration box shows five rows (a taller text is raised past its top);
# the small box of speaker 99 three rows of 21 columns (it does not wrap).
SCRIPT_NARRATION_ROWS = 5
SMALL_BOX_ROWS = 3
SMALL_BOX_COLUMNS = 21
# The faces of a script: the ordinary one, the moods, the sleeper's and the
# dream's.
SCRIPT_MOODS = ("neutral", "cheerful", "troubled", "resolute", "grave", "cold", "tired", "gloomy", "drowsy", "calm")


def is_script_shapes(path):
    """True when a shapes file holds plug-in script rows."""
    return any(SCRIPT_NAME.match(cells[0]) for _, cells in read_rows(path))


def read_script_backgrounds(where, bg, lines):
    """[background of line 1, ..., of line `lines`], faults"""
    if is_background(bg):
        return [int(bg)] * lines, []
    backgrounds, faults = [None] * lines, []
    for part in bg.split(","):
        number, _, stretch = part.partition(":")
        first, _, last = stretch.partition("-")
        last = last or first
        if not is_background(number) or not first.isdigit() or not last.isdigit() \
                or not 1 <= int(first) <= int(last) <= lines:
            faults.append(f"{where}: background '{part}' (B or B:N-M, B one of {BACKGROUND_RANGE}, "
                          f"lines 1 to {lines})")
            continue
        for n in range(int(first), int(last) + 1):
            if backgrounds[n - 1] is not None:
                faults.append(f"{where}: background of line {n} given twice")
            backgrounds[n - 1] = int(number)
    missing = [str(n + 1) for n, b in enumerate(backgrounds) if b is None]
    if missing and not faults:
        faults.append(f"{where}: no background for line {', '.join(missing)}")
    return backgrounds, faults


def read_script_cast(where, cast):
    """{character}, {placeholder: times}, faults"""
    members, counts, faults = set(), {}, []
    for item in cast.split(","):
        name, colon, times = item.partition(":")
        if name not in CHARACTERS:
            faults.append(f"{where}: unknown character '{name}' in the cast")
        if colon:
            if not times.isdigit() or name not in CAST_PLACEHOLDERS:
                faults.append(f"{where}: '{item}' (name:K counts the placeholder of a cast member)")
            else:
                counts[CAST_PLACEHOLDERS[name]] = int(times)
        members.add(name)
    return members, counts, faults


def read_script_shapes(path):
    """{script: (line, lines, cast, [bg of each line], {n: text}, {placeholder: times}, rules)}, faults;
    rules as {"last": speaker or None}"""
    shapes, faults = {}, []
    if not os.path.exists(path):
        return shapes, [f"{path}:1: no shapes file"]
    for number, cells in read_rows(path):
        where = f"{path}:{number}"
        if len(cells) not in (5, 6):
            faults.append(f"{where}: not 'script lines cast bg verbatim [rules]'")
            continue
        name, lines, cast, bg, verbatim = cells[:5]
        rules, found = read_script_rules(where, cells[5] if len(cells) == 6 else "-")
        faults += found
        if not SCRIPT_NAME.match(name):
            faults.append(f"{where}: '{name}' is not a script name (hapNNN)")
            continue
        if not lines.isdigit() or int(lines) < 1:
            faults.append(f"{where}: lines is a number from 1")
            continue
        members, counts, found = read_script_cast(where, cast)
        faults += found
        backgrounds, found = read_script_backgrounds(where, bg, int(lines))
        if found:
            faults += found
            continue
        fixed = {}
        if verbatim != "-":
            for part in verbatim.split("|"):
                n, _, text = part.partition("=")
                if not n.isdigit() or not 1 <= int(n) <= int(lines) or not text:
                    faults.append(f"{where}: verbatim '{part}' (N=text, N from 1 to {lines})")
                    continue
                fixed[int(n)] = text
        if name in shapes:
            faults.append(f"{where}: {name} shaped twice")
        shapes[name] = (number, int(lines), members, backgrounds, fixed, counts, rules)
    return shapes, faults


def read_script_rules(where, cell):
    """The rules of a script's shape row, faults"""
    rules, faults = {"last": None}, []
    if cell == "-":
        return rules, faults
    for part in cell.split("|"):
        key, _, value = part.partition("=")
        if key == "last" and value in SCRIPT_SPEAKERS:
            rules["last"] = value
        else:
            faults.append(f"{where}: rule '{part}' (last=L|R|N|B)")
    return rules, faults


def script_widest(text):
    """The text with every placeholder at the script's widest, as CP932, or None."""
    wide = PLACEHOLDER.sub("Ｘ" * (SCRIPT_PLACEHOLDER_BYTES // 2), text)
    data, _ = strict_cp932(wide.replace("\\n", "\n"))
    return data


def check_script_line(where, cells, shape, first, index):
    """`first` names the sides whose mood this line must set (the first
    line: every side that has a character in the script); `index` counts
    the lines from 1."""
    """faults, the entry's codes (left, right, lb, rb, speaker, choices, bg) and text bytes"""
    faults = []
    scene, variant, block, left, right, lmood, rmood, speaker, choices, bg, text = cells
    _, _, cast, backgrounds, _, _, _ = shape
    shape_bg = backgrounds[index - 1] if index <= len(backgrounds) else backgrounds[-1]
    codes = []
    for side, name in (("left", left), ("right", right)):
        if name != "-" and name not in CHARACTERS:
            faults.append(f"{where}: unknown character '{name}' on the {side}")
        elif name != "-" and name not in cast:
            faults.append(f"{where}: '{name}' on the {side} is not in the cast of {scene}")
        codes.append(0xFF if name == "-" else CHARACTERS.get(name, 0xFF))
    for side, name in (("left", lmood), ("right", rmood)):
        if name != "-" and name not in MOODS:
            faults.append(f"{where}: unknown mood '{name}' on the {side}")
        codes.append(0xFF if name == "-" else MOODS.get(name, 0xFF))
    if speaker not in SCRIPT_SPEAKERS:
        faults.append(f"{where}: speaker '{speaker}' (L, R, N or B)")
    codes.append(SCRIPT_SPEAKERS.get(speaker, 3))
    if choices != "-":
        faults.append(f"{where}: a plug-in script offers no choice")
    codes.append(0xFF)
    if bg != str(shape_bg):
        faults.append(f"{where}: background '{bg}', line {index} of {scene} sets {shape_bg}")
    codes.append(shape_bg)
    if speaker == "L" and left == "-":
        faults.append(f"{where}: the left speaks but nobody stands there")
    if speaker == "R" and right == "-":
        faults.append(f"{where}: the right speaks but nobody stands there")
    for side, name, mood in (("left", left, lmood), ("right", right, rmood)):
        if name != "-" and mood == "-" and side in first:
            faults.append(f"{where}: the first line sets the mood of the {side}")
    for side, mood in (("left", lmood), ("right", rmood)):
        if mood != "-" and mood in MOODS and mood not in SCRIPT_MOODS:
            faults.append(f"{where}: mood '{mood}' on the {side} (a script's faces: {', '.join(SCRIPT_MOODS)})")
    if not text:
        faults.append(f"{where}: no text")
    data, bad = strict_cp932(text.replace("\\n", "\n"))
    if data is None:
        faults.append(f"{where}: not in CP932: {bad!r}")
        data = b""
    allowed = {CAST_PLACEHOLDERS[m] for m in cast if m in CAST_PLACEHOLDERS}
    for m in re.finditer(r"%(\w\d?)", text):
        code = "%" + m.group(1)
        if not PLACEHOLDER.fullmatch(code):
            faults.append(f"{where}: placeholder {code} (the message window has none such)")
        elif code not in allowed:
            faults.append(f"{where}: placeholder {code} is outside the cast of {scene}")
    if "$" in text:
        faults.append(f"{where}: a colour code (a plug-in script has none)")
    if FIELD.search(text):
        faults.append(f"{where}: a named field (a plug-in script has none)")
    wide = script_widest(text)
    if wide is not None:
        if len(wide) > TEXT_LIMIT:
            faults.append(f"{where}: {len(wide)} bytes at the widest (at most {TEXT_LIMIT})")
        if speaker == "B":
            rows = wide.split(b"\n")
            if len(rows) > SMALL_BOX_ROWS or any(len(r) > SMALL_BOX_COLUMNS for r in rows):
                faults.append(f"{where}: the small box holds {SMALL_BOX_ROWS} rows of {SMALL_BOX_COLUMNS} columns")
        else:
            rows = wrap_rows(wide)
            limit = SCRIPT_NARRATION_ROWS if speaker == "N" else SIDE_ROWS
            if len(rows) > limit:
                faults.append(f"{where}: {len(rows)} rows wrapped at {COLUMNS} columns (at most {limit})")
    return faults, codes, data


def compile_script(path, shapes_path=None):
    """faults, header text"""
    name = os.path.basename(path)[:-len(".tsv")]
    shapes_path = shapes_path or os.path.join(os.path.dirname(path) or ".", "shapes.tsv")
    shapes, faults = read_script_shapes(shapes_path)
    shape = shapes.get(name)
    if shape is None:
        return faults + [f"{path}:1: {name} has no shape in {shapes_path}"], None
    shape_line, count, _, _, fixed, counts, rules = shape
    entries = []
    rows = read_rows(path)
    stood = {side for _, cells in rows if len(cells) == len(COLUMNS_NAMES)
             for side, name in (("left", cells[3]), ("right", cells[4])) if name != "-"}
    for number, cells in rows:
        where = f"{path}:{number}"
        if len(cells) != len(COLUMNS_NAMES):
            faults.append(f"{where}: {len(cells)} cells, not {len(COLUMNS_NAMES)} ({' '.join(COLUMNS_NAMES)})")
            continue
        if cells[0] != name or cells[1] != "script" or cells[2] != "0":
            faults.append(f"{where}: a line of {name} begins '{name} script 0'")
            continue
        index = len(entries) + 1
        found, codes, data = check_script_line(where, cells, shape, set() if entries else stood, index)
        faults += found
        if index in fixed and cells[10] != fixed[index]:
            faults.append(f"{where}: line {index} is the fixed line '{fixed[index]}'")
        elif index not in fixed:
            for n, text in fixed.items():
                if cells[10] == text:
                    faults.append(f"{where}: the fixed line '{text}' belongs at line {n}")
            faults += ellipsis_faults(where, cells[10])
        entries.append((codes, data, cells[10]))
    if len(entries) != count:
        faults.append(f"{path}:1: {len(entries)} lines, not {count} ({shapes_path}:{shape_line})")
    for code, times in sorted(counts.items()):
        stands = sum(len(re.findall(re.escape(code) + r"(?!\d)", text)) for _, _, text in entries)
        if stands != times:
            faults.append(f"{path}:1: {code} stands {stands} times, not {times} ({shapes_path}:{shape_line})")
    whole = [(number, cells) for number, cells in rows if len(cells) == len(COLUMNS_NAMES)]
    if rules["last"] and whole and whole[-1][1][7] != rules["last"]:
        number, cells = whole[-1]
        faults.append(f"{path}:{number}: the last line's speaker is {cells[7]}, not {rules['last']}")
    if faults:
        return faults, None
    return [], script_header(path, name, entries)


def script_header(path, name, entries):
    Name = camel(name)
    out = [f"// Generated from {os.path.basename(path)} by tools/lines; edit that file.", "#pragma once", "",
           '#include "plugin/script_entry.h"', "",
           f"inline constexpr int kScript{Name}Lines = {len(entries)};",
           f"inline constexpr ScriptEntry kScript{Name}[{len(entries) + 1}] = {{"]
    for codes, data, text in entries:
        escaped = "".join(f"\\x{b:02x}" for b in data)
        left, right, lb, rb, speaker, choices, bg = codes
        out.append(f"    // {text}")
        out.append(f'    {{"{escaped}", {left}, {right}, {lb}, {rb}, {speaker}, {choices}, {bg}}},')
    out.append("    {nullptr, 255, 255, 255, 255, 0, 255, 255},")
    out.append("};")
    return "\n".join(out) + "\n"
