// The absolute paths a test program reads, as zrn_test_paths in
// cmake/ZrnBuild.cmake defines them: each macro (ZRN_GAME_DIR, FOS_TOOL ...)
// names one of these strings, defined in the program's generated sources.
// Included ahead of every source of a program that has such paths.
#pragma once

extern const char zrn_path_zrn_game_dir[];
extern const char zrn_path_zrn_golden_dir[];
extern const char zrn_path_zrn_media_golden_dir[];
extern const char zrn_path_zrn_match_fixtures[];
extern const char zrn_path_zrn_bin_dir[];
extern const char zrn_path_zrn_source_dir[];
extern const char zrn_path_zrn_test_plugin_dir[];
extern const char zrn_path_zrn_game_plugin_dir[];
extern const char zrn_path_zrn_layer_demo[];
extern const char zrn_path_zrn_speak_batch[];
extern const char zrn_path_v12_tool[];
extern const char zrn_path_fos_tool[];
extern const char zrn_path_forge_tool[];
extern const char zrn_path_matchsim_tool[];
