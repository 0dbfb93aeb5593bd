// The forge's own text data (name lists and school-name parts), compiled
// into the program from tools/forge/data so that the forge runs from any
// folder. The texts are UTF-8; the forge turns them into CP932.
#pragma once

#include <string_view>

namespace forge {

// The bytes of the data file with this name ("family_names.txt" ...), or
// an empty view when there is none.
std::string_view Data_File(std::string_view name);

}  // namespace forge
