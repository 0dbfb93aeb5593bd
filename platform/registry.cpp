// The few registry keys the game reads, answered from a fixed table.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/handles.h"
#include "platform/paths.h"
#include "platform/win_kernel.h"

namespace platform {
namespace {

struct Entry {
  const char* key;  // full path below its root
  const char* value;  // the default value
};

// The program registered for HTML pages.
constexpr Entry kEntries[] = {
    {"HKLM\\SOFTWARE\\Classes\\.htm", "htmlfile"},
    {"HKLM\\SOFTWARE\\Classes\\.html", "htmlfile"},
    {"HKLM\\SOFTWARE\\Classes\\htmlfile\\shell\\open\\command", "xdg-open"},
};

// An open key is just its full path from the root, so opening a sub-key through it only has to
// append to that path.
struct KeyObject {
  std::string path;
};

HandleTable<KeyObject>& Keys() {
  static HandleTable<KeyObject> table(HandleKind::Key);
  return table;
}

// HKEY_CLASSES_ROOT is an alias into the machine branch, so ".htm" below it reaches the same entry
// as SOFTWARE\Classes\.htm below HKEY_LOCAL_MACHINE.
bool RootPath(HKEY key, std::string* path) {
  if (key == HKEY_LOCAL_MACHINE) {
    *path = "HKLM";
  } else if (key == HKEY_CLASSES_ROOT) {
    *path = "HKLM\\SOFTWARE\\Classes";
  } else if (key == HKEY_CURRENT_USER) {
    *path = "HKCU";
  } else if (const KeyObject* k = Keys().Get(key)) {
    *path = k->path;
  } else {
    return false;
  }
  return true;
}

// Whether path names a key: an entry or a key on the way to one.
bool KeyExists(std::string_view path) {
  for (const Entry& e : kEntries) {
    const std::string_view key = e.key;
    if (key.size() < path.size()) continue;
    // The prefix must end where a component ends: ...\htmlfile\shell counts as a key on the way to
    // the command entry, while ...\htmlfile\sh does not.
    if (Path_NameEquals(key.substr(0, path.size()), path) && (key.size() == path.size() || key[path.size()] == '\\')) {
      return true;
    }
  }
  return false;
}

// Needs a full match, so a key that merely lies on the way to an entry can be opened but has no
// default value.
const char* DefaultValue(std::string_view path) {
  for (const Entry& e : kEntries) {
    if (Path_NameEquals(e.key, path)) return e.value;
  }
  return nullptr;
}

}  // namespace
}  // namespace platform

using namespace platform;

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD options, REGSAM access, PHKEY result) {
  (void)options;
  (void)access;
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string path;
  if (!RootPath(key, &path)) return ERROR_INVALID_HANDLE;
  if (sub_key) {
    // Separators at either end and doubled ones mean nothing.
    std::string_view rest = sub_key;
    std::size_t i = 0;
    while (i < rest.size()) {
      while (i < rest.size() && rest[i] == '\\') ++i;
      std::size_t j = i;
      while (j < rest.size() && rest[j] != '\\') ++j;
      if (j > i) {
        path += '\\';
        path += rest.substr(i, j - i);
      }
      i = j;
    }
  }
  // The bare roots always open; HKCU has no entries, so KeyExists would turn it down.
  if (path != "HKLM" && path != "HKCU" && !KeyExists(path)) return ERROR_FILE_NOT_FOUND;
  auto k = std::make_unique<KeyObject>();
  k->path = path;
  *result = Keys().Add<HKEY>(std::move(k));
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR value_name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (reserved) return ERROR_INVALID_PARAMETER;
  std::string path;
  if (!RootPath(key, &path)) return ERROR_INVALID_HANDLE;
  // Only the default value exists, asked for by a null or empty name. Any other name is reported
  // as not found.
  const char* value = (!value_name || !*value_name) ? DefaultValue(path) : nullptr;
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (type) *type = REG_SZ;
  // The size counts the closing zero, so "htmlfile" needs 9 bytes.
  const DWORD needed = static_cast<DWORD>(std::strlen(value) + 1);
  // Without a buffer this is a size query. With one that is too small, nothing is copied, but the
  // needed size is still handed back so the caller can retry.
  if (!data) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, value, needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  // The predefined roots are not in the handle table, so closing them succeeds without doing
  // anything.
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  return Keys().Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
