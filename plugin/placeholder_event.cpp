// Placeholder event plug-in: exports the three entry points and never fires.
// Replaced by the real events when the plug-in support library is built.
#define PLI_EXPORT extern "C" __attribute__((visibility("default")))

PLI_EXPORT int pli_init(void* plugin_interface, void* slot) {
  (void)plugin_interface;
  (void)slot;
  return 0;
}

PLI_EXPORT int pli_check(int moment) {
  (void)moment;
  return 0;
}

PLI_EXPORT int pli_Kekka(int choice) {
  (void)choice;
  return 0;
}
