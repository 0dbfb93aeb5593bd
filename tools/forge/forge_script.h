// The conversation script file of the game folder: "script\mes.scr", a
// header line and one short message per line, in Shift-JIS with CR LF
// between the lines.
#pragma once

#include <string>
#include <vector>

namespace forge {

// The messages, as UTF-8.
const std::vector<std::string>& Script_Messages();

// The file's bytes: the header "zrn_script_file", then the messages.
std::string Script_FileBytes();

// Writes "<folder>/script/mes.scr". false with the reason on failure.
bool Script_WriteFile(const std::string& folder, std::string* error);

}  // namespace forge
