// Compiles the precompiled header every test program reuses (GoogleTest and
// the build paths, see cmake/ZrnBuild.cmake); the object holds nothing.
