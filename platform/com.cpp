// COM start-up and the creation of the layer's music classes.
#include "platform/com.h"

#include "platform/dmusic.h"

namespace {
// Counts CoInitialize calls and, while the count is above zero, lets CoCreateInstance build a
// music performance or loader.
int g_com_count = 0;
}

HRESULT CoInitialize(LPVOID) { return g_com_count++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (g_com_count > 0) --g_com_count;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID iid, LPVOID* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (g_com_count == 0) return CO_E_NOTINITIALIZED;
  if (outer) return CLASS_E_NOAGGREGATION;
  void* object = nullptr;
  HRESULT hr;
  if (clsid == CLSID_DirectMusicPerformance) {
    hr = platform::Dmusic_CreatePerformance(&object);
  } else if (clsid == CLSID_DirectMusicLoader) {
    hr = platform::Dmusic_CreateLoader(&object);
  } else {
    return REGDB_E_CLASSNOTREG;
  }
  if (FAILED(hr)) return hr;
  auto* unknown = static_cast<IUnknown*>(object);
  hr = unknown->QueryInterface(iid, out);
  // Drops the reference held since creation: after a successful QueryInterface the caller's
  // reference remains, and after a failed one the new object is not kept.
  unknown->Release();
  return hr;
}
