/*
 * Reports an access that would leave its record on stderr, then aborts the program.
 */
#include "data/layout.h"

#include <cstdio>
#include <cstdlib>

void Layout_BoundsFault(std::size_t record_size, std::size_t offset, std::size_t width) {
  std::fprintf(stderr, "record access out of bounds: offset %zu width %zu in a record of %zu bytes\n",
               offset, width, record_size);
  std::abort();
}
