#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel_objects.h"
#include "platform/library_trial.h"
#include "platform/sha256.h"
#include "platform/win_kernel.h"
#include "tests/platform/test_kernel_support.h"

namespace {

using InitFn = std::uint8_t (*)(void*, void*);
using CheckFn = std::uint8_t (*)();
using KekkaFn = int (*)(int);
using RandFn = int (*)();

class ModuleTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The program's own generator starts unseeded (srand(1) is that state),
    // whatever an earlier test in this process drew from it.
    std::srand(1);
    // The game folder spells the folder and file names its own way.
    std::filesystem::create_directory(Host("Plugin"));
    for (const char* n : {"001", "002"}) {
      std::filesystem::copy_file(std::string(ZRN_TEST_PLUGIN_DIR) + "/hap" + n + ".pli",
                                 Host(std::string("Plugin/HAP") + n + ".PLI"));
    }
  }

  void TearDown() override {
    platform::Module_SetLibraryTrial(nullptr, "");
    TempFolderTest::TearDown();
  }

  template <typename F>
  static F Export(HMODULE m, const char* name) {
    FARPROC p = GetProcAddress(m, name);
    EXPECT_NE(p, nullptr) << name;
    return reinterpret_cast<F>(p);
  }

  static std::string ErrorText(DWORD code) {
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string out = text ? text : "";
    LocalFree(text);
    return out;
  }
};

TEST_F(ModuleTest, PluginLoadsByItsProgramPathAndAnswersItsEntryPoints) {
  HMODULE m = LoadLibraryA("plugin\\hap001.pli");
  ASSERT_NE(m, nullptr) << ErrorText(GetLastError());
  std::uint8_t slot[25];
  std::memset(slot, 0xFF, sizeof slot);
  EXPECT_EQ(Export<InitFn>(m, "pli_init")(nullptr, slot), 0);
  std::int16_t number = 0;
  std::memcpy(&number, slot, 2);
  EXPECT_EQ(number, 1);
  CheckFn check = Export<CheckFn>(m, "pli_check");
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(Export<KekkaFn>(m, "pli_Kekka")(1), 0);

  char name[MAX_PATH];
  const DWORD n = GetModuleFileNameA(m, name, sizeof name);
  ASSERT_GT(n, 0u);
  EXPECT_TRUE(std::string(name, n).ends_with("\\Plugin\\HAP001.PLI")) << name;

  EXPECT_EQ(GetProcAddress(m, "pli_missing"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  // Loading again counts a reference: the same handle, two frees.
  EXPECT_EQ(LoadLibraryA("PLUGIN\\HAP001.PLI"), m);
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_FALSE(FreeLibrary(m));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetProcAddress(m, "pli_init"), nullptr);
}

TEST_F(ModuleTest, EveryModuleHasItsOwnRandomSequence) {
  HMODULE first = LoadLibraryA("plugin\\hap001.pli");
  HMODULE second = LoadLibraryA("plugin\\hap002.pli");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  RandFn first_rand = Export<RandFn>(first, "test_rand");
  RandFn second_rand = Export<RandFn>(second, "test_rand");
  // Interleaved draws: each module sees the unseeded sequence 41, 18467, 6334.
  EXPECT_EQ(std::rand(), 41);
  EXPECT_EQ(first_rand(), 41);
  EXPECT_EQ(std::rand(), 18467);
  EXPECT_EQ(second_rand(), 41);
  EXPECT_EQ(first_rand(), 18467);
  EXPECT_EQ(std::rand(), 6334);
  EXPECT_EQ(second_rand(), 18467);
  EXPECT_EQ(first_rand(), 6334);
  EXPECT_EQ(second_rand(), 6334);
  // Seeding one module leaves the others alone.
  std::srand(1);
  EXPECT_EQ(std::rand(), 41);
  EXPECT_EQ(second_rand(), 26500);
  // A plug-in loaded again starts its sequence over.
  ASSERT_TRUE(FreeLibrary(first));
  first = LoadLibraryA("plugin\\hap001.pli");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Export<RandFn>(first, "test_rand")(), 41);
  FreeLibrary(first);
  FreeLibrary(second);
}

TEST_F(ModuleTest, CodeLoadsOnlyFromTheGameFolderNeverFromTheUsersOverlay) {
  // A read-only game folder's overlay may hold user-written copies of any
  // file; a library is taken from the game folder alone.
  const std::string game = Host("game");
  const std::string user = Host("user");
  std::filesystem::create_directories(game + "/plugin");
  std::filesystem::create_directories(user + "/plugin");
  std::filesystem::copy_file(Host("Plugin/HAP001.PLI"), user + "/plugin/hap001.pli");
  std::filesystem::copy_file(Host("Plugin/HAP002.PLI"), game + "/plugin/hap002.pli");
  WriteHost("user/plugin/hap002.pli", "not a shared object");
  platform::Path_SetOverlay(game, user);
  const std::string folder = platform::Path_ToProgram(game) + "\\plugin\\";

  EXPECT_EQ(LoadLibraryA((folder + "hap001.pli").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // Named through the overlay's own path: still the game folder's copy.
  EXPECT_EQ(LoadLibraryA((platform::Path_ToProgram(user) + "\\plugin\\hap001.pli").c_str()), nullptr);

  HMODULE m = LoadLibraryA((folder + "hap002.pli").c_str());
  ASSERT_NE(m, nullptr) << ErrorText(GetLastError());
  EXPECT_NE(GetProcAddress(m, "pli_init"), nullptr);
  EXPECT_TRUE(FreeLibrary(m));
  // Files are still read through the overlay.
  HANDLE f = CreateFileA((folder + "hap002.pli").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  char head[4] = {};
  DWORD got = 0;
  ReadFile(f, head, 3, &got, nullptr);
  CloseHandle(f);
  EXPECT_EQ(std::string(head), "not");
}

// Where to cut a library so that each of the loader's checks meets the cut:
// the lengths come from the file's own headers, since the layout of a
// library changes with the build.
struct CutPoints {
  std::size_t insideHeader = 0;        // inside the ELF header
  std::size_t insideFirstSegment = 0;  // past the program headers, inside the first loadable segment
  std::size_t insideSectionTable = 0;  // past every segment, inside the section header table
};

CutPoints CutPointsOf(const std::string& bytes) {
  CutPoints cut;
  ElfW(Ehdr) eh{};
  if (bytes.size() < sizeof eh) return cut;
  std::memcpy(&eh, bytes.data(), sizeof eh);
  const std::size_t headersEnd = eh.e_phoff + std::size_t{eh.e_phnum} * sizeof(ElfW(Phdr));
  if (eh.e_phentsize != sizeof(ElfW(Phdr)) || headersEnd > bytes.size()) return cut;
  std::size_t segmentsEnd = 0;
  bool first = true;
  for (int i = 0; i < eh.e_phnum; ++i) {
    ElfW(Phdr) ph{};
    std::memcpy(&ph, bytes.data() + eh.e_phoff + i * sizeof ph, sizeof ph);
    segmentsEnd = std::max<std::size_t>(segmentsEnd, ph.p_offset + ph.p_filesz);
    if (ph.p_type != PT_LOAD || !first) continue;
    first = false;
    const std::size_t from = std::max<std::size_t>(ph.p_offset, headersEnd);
    const std::size_t to = ph.p_offset + ph.p_filesz;
    if (from < to) cut.insideFirstSegment = from + (to - from) / 2;
  }
  const std::size_t tableEnd = eh.e_shoff + std::size_t{eh.e_shnum} * eh.e_shentsize;
  if (eh.e_shnum > 1 && eh.e_shoff >= segmentsEnd && tableEnd <= bytes.size())
    cut.insideSectionTable = eh.e_shoff + (tableEnd - eh.e_shoff) / 2;
  cut.insideHeader = sizeof eh / 2;
  return cut;
}

TEST_F(ModuleTest, ALibraryCutShortIsRefusedBeforeItIsMapped) {
  // Mapped as it is, a cut library's segments reach past the file's end and
  // the first touch of them is a SIGBUS: the loader must refuse it first.
  const std::string whole = Host("Plugin/HAP001.PLI");
  std::ifstream in(whole, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const CutPoints cut = CutPointsOf(bytes);
  ASSERT_GT(cut.insideHeader, 0u);
  ASSERT_GT(cut.insideFirstSegment, 0u) << "no loadable segment past the program headers";
  ASSERT_GT(cut.insideSectionTable, 0u) << "the section headers do not follow the segments";
  struct Case {
    std::size_t keep;
    const char* words;
  };
  const Case cases[] = {
      {cut.insideHeader, "the ELF header"},
      {cut.insideFirstSegment, "segment"},
      {cut.insideSectionTable, "section header table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    WriteHost("Plugin/hap005.pli", bytes.substr(0, c.keep));
    EXPECT_EQ(LoadLibraryA("plugin\\hap005.pli"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
    const std::string text = ErrorText(ERROR_BAD_EXE_FORMAT);
    EXPECT_NE(text.find("hap005.pli: the file is cut short"), std::string::npos) << text;
    EXPECT_NE(text.find(c.words), std::string::npos) << text;
  }
  // The whole file still loads.
  WriteHost("Plugin/hap005.pli", bytes);
  HMODULE m = LoadLibraryA("plugin\\hap005.pli");
  ASSERT_NE(m, nullptr) << ErrorText(GetLastError());
  EXPECT_TRUE(FreeLibrary(m));
}

// A library the program has not loaded before is tried out first (here by
// a stand-in for the child that counts), with the other libraries of its
// folder; one that loads is remembered in the record, so later starts map it
// directly until its bytes change.
TEST_F(ModuleTest, ALibraryIsTriedOnceAndAgainOnlyWhenItsBytesChange) {
  std::vector<std::vector<std::string>> batches;
  std::string verdict;
  const std::string record = Host("user/.checked-libraries");
  const auto start = [&] {  // the program started again
    platform::Module_SetLibraryTrial(
        [&](const std::vector<std::string>& hosts) {
          batches.push_back(hosts);
          return std::vector<std::string>(hosts.size(), verdict);
        },
        record);
  };
  const std::string file = Host("Plugin/HAP001.PLI");
  const auto tried = [&] {  // how often the library was tried
    std::size_t n = 0;
    for (const auto& b : batches) n += static_cast<std::size_t>(std::count(b.begin(), b.end(), file));
    return n;
  };
  const auto load = [] {
    HMODULE m = LoadLibraryA("plugin\\hap001.pli");
    if (m) {
      EXPECT_TRUE(FreeLibrary(m));
    }
    return m != nullptr;
  };
  const std::string real = std::filesystem::canonical(file).string();
  const auto recorded = [&] {
    const auto entries = platform::CheckedLibraries_Parse(ReadHost("user/.checked-libraries"));
    return entries.size() == 1 ? entries[0] : platform::CheckedLibrary{};
  };
  struct stat st {};

  start();
  ASSERT_TRUE(load()) << ErrorText(GetLastError());
  // Tried with its neighbour, which the splash loads next.
  EXPECT_EQ(batches, (std::vector<std::vector<std::string>>{{file, Host("Plugin/HAP002.PLI")}}));
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(recorded().path, real);
  EXPECT_EQ(recorded().size, static_cast<std::uint64_t>(st.st_size));
  EXPECT_EQ(recorded().sha256, platform::Sha256_OfFile(file));
  EXPECT_TRUE(load());  // the same run
  start();
  EXPECT_TRUE(load());  // the next start: unchanged
  EXPECT_EQ(tried(), 1u);

  // Touched, the same bytes: hashed again, not tried; the record takes the
  // new time.
  const timespec times[2] = {{1000, 0}, {2000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  start();
  EXPECT_TRUE(load());
  EXPECT_EQ(tried(), 1u);
  EXPECT_EQ(recorded().modified_ns, 2000LL * 1000000000);

  // Other bytes: tried again.
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string(16, '\x5a');
  start();
  EXPECT_TRUE(load());
  EXPECT_EQ(tried(), 2u);
  EXPECT_EQ(recorded().sha256, platform::Sha256_OfFile(file));

  // Refused: not mapped, the trial's reason is the loader's, nothing is
  // recorded and the next start tries it again.
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string(16, '\x33');
  verdict = file + ": the library killed a trial load (signal 11, Segmentation fault)";
  start();
  EXPECT_FALSE(load());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  EXPECT_NE(ErrorText(ERROR_BAD_EXE_FORMAT).find(verdict), std::string::npos);
  start();
  EXPECT_FALSE(load());
  EXPECT_EQ(tried(), 4u);
  EXPECT_NE(recorded().sha256, platform::Sha256_OfFile(file));

  // A record that is no record is read as empty.
  verdict.clear();
  WriteHost("user/.checked-libraries", std::string(3000, '\xff'));
  start();
  EXPECT_TRUE(load());
  EXPECT_EQ(tried(), 5u);
  EXPECT_EQ(recorded().sha256, platform::Sha256_OfFile(file));
}

TEST_F(ModuleTest, AFailedLoadSaysWhy) {
  WriteHost("Plugin/hap003.pli", "not a shared object");
  struct Case {
    const char* name;
    DWORD error;
    const char* words;  // expected in the error text
  };
  const Case cases[] = {
      {"plugin\\hap099.pli", ERROR_MOD_NOT_FOUND, "hap099.pli"},
      {"plugin\\hap003.pli", ERROR_BAD_EXE_FORMAT, "hap003.pli"},
      {"", ERROR_MOD_NOT_FOUND, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadLibraryA(c.name), nullptr);
    const DWORD error = GetLastError();
    EXPECT_EQ(error, c.error);
    const std::string text = ErrorText(error);
    EXPECT_NE(text.find(c.words), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\r\n"));
  }
  // The reason goes with the error it came with.
  SetLastError(ERROR_BAD_EXE_FORMAT);
  EXPECT_EQ(ErrorText(ERROR_BAD_EXE_FORMAT).find("hap003"), std::string::npos);
}

int g_registered = 0;
BOOL RegisterRichEdit() {
  ++g_registered;
  return TRUE;
}

// Each run counts the registrations afresh.
class BuiltinModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_registered = 0; }
};

TEST_F(BuiltinModuleTest, Kernel32AndRichEdit) {
  HMODULE kernel = LoadLibraryA("KERNEL32.DLL");
  ASSERT_NE(kernel, nullptr);
  using FreeSpaceFn = BOOL (*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
  auto free_space = reinterpret_cast<FreeSpaceFn>(GetProcAddress(kernel, "GetDiskFreeSpaceExA"));
  ASSERT_NE(free_space, nullptr);
  ULARGE_INTEGER caller, total, total_free;
  EXPECT_TRUE(free_space("C:\\", &caller, &total, &total_free));
  EXPECT_GT(total.QuadPart, 0u);
  EXPECT_EQ(GetProcAddress(kernel, "CreateFileA"), nullptr);
  EXPECT_EQ(LoadLibraryA("kernel32.dll"), kernel);
  EXPECT_TRUE(FreeLibrary(kernel));
  EXPECT_TRUE(FreeLibrary(kernel));

  platform::Module_SetRichEditRegistrar(nullptr);
  EXPECT_EQ(LoadLibraryA("RICHED32.DLL"), nullptr);
  platform::Module_SetRichEditRegistrar(&RegisterRichEdit);
  HMODULE rich = LoadLibraryA("RICHED32.DLL");
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(LoadLibraryA("riched32.dll"), rich);
  EXPECT_EQ(g_registered, 1);
  FreeLibrary(rich);
  FreeLibrary(rich);
  platform::Module_SetRichEditRegistrar(nullptr);
}

TEST(ControlWordTest, PrecisionIsKeptForReading) {
  EXPECT_EQ(_controlfp(0, 0) & _MCW_PC, _PC_53);
  EXPECT_EQ(_controlfp(_PC_24, _MCW_PC) & _MCW_PC, _PC_24);
  EXPECT_EQ(_controlfp(0, 0) & _MCW_EM, _MCW_EM);
  EXPECT_EQ(_controlfp(_PC_53, _MCW_PC) & _MCW_PC, _PC_53);
}

}  // namespace
