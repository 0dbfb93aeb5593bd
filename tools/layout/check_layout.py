#!/usr/bin/env python3
"""Checks every #include of the source tree against the layer order.

The game is built in layers, each folder above the ones it uses:

    platform -> media -> data -> plugin -> match -> season -> app/shell
             -> {matchui, screens, net} -> app -> zrn

A file may include its own folder and any folder below it, never one above.
Two groups are siblings that do not include each other: matchui, screens
and net each stand on the shell alone. The plug-in ABI headers (plugin/)
sit just above data: the season's plug-in host and the message types use
them, and the plug-ins themselves see nothing of the program.

The folders beside the game:
  tools/   offline programs (the data forge, the archive and picture tools,
           the match simulator) over the game's layers up to the season;
           the program uses only the forged art resources (app/ may
           include tools/); nothing else of the game includes tools/.
           The forge may also read the header-only tables of a screen that
           its pictures must fit (listed in _TABLES_FOR_TOOLS), and the
           lobby server (tools/lobbyd) the wire records and codec of the
           network mode (net/wire), which need nothing above the standard
           library.
  bench/   benchmarks stand above everything and may include anything.
  tests/X  the tests of folder X may include what X may include, X itself,
           their own helpers, the test helpers of the folders X may
           include, and tools/ (the forge builds their fixtures).
           tests/fuzz holds the fuzz targets' shared driver and helpers,
           which every folder's fuzz targets may include.
           tests/plugin runs the real plug-ins through the running program
           and so stands with tests/app.

Only platform/ and its tests include the window-system, font and sound
libraries (SDL, X11, FreeType, fontconfig).

Usage: check_layout.py [ROOT]   (ROOT defaults to the tree holding this
script). Prints one line "path:line: ..." per wrong include and exits 1
when there is any; exits 0 and prints nothing otherwise.
"""

import os
import re
import sys

# Each layer and the layers it may include (besides itself).
_BELOW = {
    "platform": [],
    "media": ["platform"],
    "data": ["platform", "media"],
    "plugin": ["platform", "media", "data"],
    "match": ["platform", "media", "data"],
    "season": ["platform", "media", "data", "plugin", "match"],
    "tools": ["platform", "media", "data", "plugin", "match", "season"],
    "app/shell": ["platform", "media", "data", "plugin", "match", "season"],
}
_SHELL_AND_BELOW = _BELOW["app/shell"] + ["app/shell"]
_BELOW["matchui"] = _SHELL_AND_BELOW
_BELOW["screens"] = _SHELL_AND_BELOW
_BELOW["net"] = _SHELL_AND_BELOW
_BELOW["app"] = _SHELL_AND_BELOW + ["matchui", "screens", "net", "tools"]
_GAME_LAYERS = list(_BELOW)
_BELOW["bench"] = _GAME_LAYERS + ["tests"]

# Header-only tables of screens that the forge draws its pictures to (and
# its tests check them against): data, no code of the screens.
_TABLES_FOR_TOOLS = {
    "screens/school/ground_layout.h",
    "screens/school/sprite_types.h",
    "screens/info/team_info_layout.h",
}

# The lobby server and its tests speak the network mode's wire format.
_WIRE = "net/wire/"
_WIRE_USERS = ("tools/lobbyd/", "tests/tools/lobbyd/")

# Where the tests of a folder stand when not with the folder itself.
_TESTS_STAND_WITH = {"plugin": "app"}

_SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
_SKIPPED_DIRS = {".git", "docs", "cmake", "scripts"}
_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
_PLATFORM_LIBRARY = re.compile(r"^(SDL2?/|SDL[_.]|X11/|ft2build\.h|freetype/|fontconfig/)")


def layer_of(path):
    """The layer of a path relative to the root ("tests/season/x.cpp" gives
    "tests/season"), or None outside every layer."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    top = parts[0]
    if top == "app" and len(parts) > 2 and parts[1] == "shell":
        return "app/shell"
    if top == "tests":
        return "tests/" + parts[1] if len(parts) > 2 else "tests"
    if top in _BELOW:
        return top
    return None


def allowed(source_layer, target_layer):
    if source_layer == target_layer:
        return True
    if source_layer.startswith("tests/"):
        tested = source_layer[len("tests/"):]
        tested = _TESTS_STAND_WITH.get(tested, tested)
        if tested not in _BELOW:
            return False
        reach = [tested] + _BELOW[tested] + ["tools"]
        if target_layer == "tests/fuzz":
            return True
        return target_layer in reach or (target_layer.startswith("tests/") and target_layer[len("tests/"):] in reach)
    if source_layer == "bench":
        return True
    return target_layer in _BELOW.get(source_layer, [])


def check_file(root, rel):
    """Problems of one file, as "path:line: text" lines."""
    problems = []
    source_layer = layer_of(rel)
    if source_layer is None:
        return problems
    in_platform = source_layer in ("platform", "tests/platform")
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = _INCLUDE.match(line)
            if not match:
                continue
            quote, target = match.groups()
            if quote == "<":
                if not in_platform and _PLATFORM_LIBRARY.match(target):
                    problems.append(f"{rel}:{number}: <{target}> belongs to platform/ only")
                continue
            if "/" not in target:
                continue  # a neighbour in the same folder
            target_layer = layer_of(target)
            if target_layer is None:
                problems.append(f'{rel}:{number}: "{target}" is in no known folder')
            elif target in _TABLES_FOR_TOOLS and source_layer in ("tools", "tests/tools"):
                continue
            elif target.startswith(_WIRE) and rel.startswith(_WIRE_USERS):
                continue
            elif not allowed(source_layer, target_layer):
                problems.append(f'{rel}:{number}: {source_layer} may not include "{target}" ({target_layer} is above it)')
    return problems


def check_tree(root):
    problems = []
    for directory, subdirs, files in os.walk(root):
        rel_dir = os.path.relpath(directory, root)
        subdirs[:] = sorted(d for d in subdirs
                            if d not in _SKIPPED_DIRS and not d.startswith("build") and not d.startswith("."))
        if rel_dir == ".":
            subdirs[:] = [d for d in subdirs if layer_of(d + "/x") is not None]
        for name in sorted(files):
            if name.endswith(_SOURCE_EXTENSIONS):
                rel = name if rel_dir == "." else f"{rel_dir}/{name}".replace(os.sep, "/")
                problems.extend(check_file(root, rel))
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    problems = check_tree(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
