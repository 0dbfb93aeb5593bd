#!/usr/bin/env python3
"""The layer check on small planted trees: each case plants one file with
one include and expects the check to pass or to name that file and line."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layout"))
import check_layout  # noqa: E402

# (file planted, include line, passes)
CASES = [
    ("season/calendar/today.cpp", '#include "data/records.h"', True),
    ("season/calendar/today.cpp", '#include "match/context.h"', True),
    ("season/calendar/today.cpp", '#include "app/shell/message_window.h"', False),
    ("season/plugin_host.cpp", '#include "app/startup.h"', False),
    ("season/events/x.cpp", '#include "screens/placeholders.h"', False),
    ("match/pitch.cpp", '#include "season/services.h"', False),
    ("data/records.h", '#include "media/picture.h"', True),
    ("data/records.h", '#include "plugin/plugin_abi.h"', False),
    ("media/picture.cpp", '#include "data/records.h"', False),
    ("platform/win_user.cpp", "#include <SDL.h>", True),
    ("media/sound.cpp", "#include <SDL.h>", False),
    ("app/shell/frame.cpp", "#include <ft2build.h>", False),
    ("app/shell/message_window.h", '#include "season/message.h"', True),
    ("app/shell/frame.cpp", '#include "screens/placeholders.h"', False),
    ("screens/school.cpp", '#include "matchui/placeholders.h"', False),
    ("net/link.cpp", '#include "app/shell/frame.h"', True),
    ("app/startup.cpp", '#include "tools/forge/art/art_resources.h"', True),
    ("app/shell/frame.cpp", '#include "tools/forge/art/art_resources.h"', False),
    ("tools/forge/forge.cpp", '#include "match/context.h"', True),
    ("tools/forge/forge.cpp", '#include "app/shell/frame.h"', False),
    ("tools/forge/art/draw.cpp", '#include "screens/school/ground_layout.h"', True),
    ("tests/tools/test_x.cpp", '#include "screens/school/sprite_types.h"', True),
    ("tools/forge/art/draw.cpp", '#include "screens/school/school.h"', False),
    ("season/calendar/x.cpp", '#include "screens/school/ground_layout.h"', False),
    ("bench/bench_x.cpp", '#include "app/startup.h"', True),
    ("tests/season/test_x.cpp", '#include "season/services.h"', True),
    ("tests/season/test_x.cpp", '#include "tests/data/data_fixture.h"', True),
    ("tests/season/test_x.cpp", '#include "tools/forge/forge.h"', True),
    ("tests/season/test_x.cpp", '#include "app/shell/scene_state.h"', False),
    ("tests/season/test_x.cpp", '#include "tests/app/message_test_util.h"', False),
    ("tests/plugin/test_x.cpp", '#include "tests/app/message_test_util.h"', True),
    ("tests/media/test_x.cpp", '#include "tests/data/data_fixture.h"', False),
    ("tests/media/fuzz_x.cpp", '#include "tests/fuzz/fuzz_temp_folder.h"', True),
    ("season/x.cpp", '#include "nowhere/thing.h"', False),
    ("season/x.cpp", '#include "neighbour.h"', True),
]


def plant(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class PlantedTrees(unittest.TestCase):
    def test_each_include_against_the_order(self):
        for path, include, passes in CASES:
            with self.subTest(path=path, include=include), tempfile.TemporaryDirectory() as root:
                plant(root, path, "// planted\n\n" + include + "\n")
                problems = check_layout.check_tree(root)
                if passes:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith(path + ":3: "), problems[0])

    def test_a_wrong_include_among_clean_files_fails_the_tree_with_its_place(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, "season/calendar/calendar.cpp", '#include "data/records.h"\n')
            plant(root, "season/events/notice.cpp",
                  '#include "season/events/notice.h"\n#include "media/random.h"\n  #  include "app/shell/menu_bar.h"\n')
            plant(root, "docs/example.cpp", '#include "app/shell/menu_bar.h"\n')  # not source of the game
            plant(root, "build-check/gen.cpp", '#include "app/shell/menu_bar.h"\n')
            self.assertEqual(check_layout.check_tree(root), [
                'season/events/notice.cpp:3: season may not include "app/shell/menu_bar.h" (app/shell is above it)'])
            self.assertEqual(check_layout.main(["check_layout.py", root]), 1)
            os.remove(os.path.join(root, "season/events/notice.cpp"))
            self.assertEqual(check_layout.main(["check_layout.py", root]), 0)


if __name__ == "__main__":
    unittest.main()
