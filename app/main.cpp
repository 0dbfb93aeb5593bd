// zrn: the program. Until the application shell is built this entry point
// only reports what it finds; it opens no window yet.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::printf("zrn: the application shell (start-up, main loop, screens) is not built yet.\n");
  std::printf("zrn: nothing to play so far; see README.md for what is built.\n");
  return 0;
}
