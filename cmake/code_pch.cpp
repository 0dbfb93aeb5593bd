// Compiles the precompiled header the game's libraries reuse (the standard
// library's most used headers, see cmake/ZrnBuild.cmake); the object holds
// nothing.
