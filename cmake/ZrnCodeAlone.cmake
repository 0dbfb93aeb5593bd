# Game sources that compile on their own, outside the unity batches of their
# library (ZRN_UNITY). Only the POSIX half of the socket layer is left: it
# includes the system's socket headers, whose names clash with the game's
# own socket layer. Every other source keeps its file-local names (the
# anonymous namespace's helpers and constants, a control's Line or Impl) in
# a namespace named after the file (see screens/README.md), so they are its
# own in any batch.
set(ZRN_CODE_ALONE
  platform/sock_posix.cpp
)
