// Loading the library: everything it needs is linked, so a missing component
// makes the loader refuse it whole; loading runs none of its code, opens no
// window and exports nothing but the vistrel namespace.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/tk_api.hpp"
#include "support/elf_file.hpp"

namespace fs = std::filesystem;
using vistrel::testing::demangle;
using vistrel::testing::ElfFile;

namespace {

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "vistrel-load-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path copy_in(const char* file) const {
        const fs::path to = path_ / fs::path(file).filename();
        fs::copy_file(file, to);
        return to;
    }

private:
    fs::path path_;
};

bool starts_with_any(std::string_view s, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return s.starts_with(p); });
}

}  // namespace

TEST(Loading, RealLibraryLoadsWithoutADisplayAndOpensNothing) {
    // Without a display Tk cannot open a window: a load that tried would fail.
    unsetenv("DISPLAY");
    void* lib = dlopen(VISTREL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_EQ(Tk_GetNumMainWindows(), 0);
    // The class-wide value of Screen is there, and 1.
    const auto* last_shown = static_cast<const std::int64_t*>(dlsym(lib, "_ZN7vistrel6Screen20last_window_shown_idE"));
    ASSERT_NE(last_shown, nullptr) << dlerror();
    EXPECT_EQ(*last_shown, 1);
    dlclose(lib);
}

TEST(Loading, LibraryNeedsEveryComponent) {
    const std::vector<std::string> needed = ElfFile(VISTREL_LIBRARY).needed();
    for (const char* component : {"libtk8.6.so", "libtcl8.6.so", "libgdk_pixbuf-2.0.so.0", "libstdc++.so.6"})
        EXPECT_NE(std::find(needed.begin(), needed.end(), component), needed.end()) << component;
}

TEST(Loading, LibraryRunsNoCodeWhenLoaded) {
    const ElfFile elf(VISTREL_LIBRARY);
    const std::vector<std::string> symbols = elf.static_symbols();
    ASSERT_FALSE(symbols.empty()) << "the library is stripped; build it with symbols to run this test";
    // The compiler names each source file's dynamic initialiser so.
    for (const std::string& s : symbols) EXPECT_FALSE(s.starts_with("_GLOBAL__sub_I")) << s;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers register their own module constructors; only the check
    // above, on our sources' initialisers, applies to such a build.
    return;
#endif
    // The one initialiser left is the C runtime's own frame_dummy.
    const bool crt_entry =
        std::find(symbols.begin(), symbols.end(), "__frame_dummy_init_array_entry") != symbols.end();
    EXPECT_EQ(elf.init_array_slots(), crt_entry ? 1u : 0u);
}

TEST(Loading, OnlyTheVistrelNamespaceIsExported) {
    const std::vector<std::string> symbols = ElfFile(VISTREL_LIBRARY).defined_dynamic_symbols();
    ASSERT_FALSE(symbols.empty());
    bool found_construct = false;
    for (const std::string& mangled : symbols) {
        const std::string name = demangle(mangled);
        EXPECT_TRUE(starts_with_any(name, {"vistrel::", "typeinfo for vistrel::", "typeinfo name for vistrel::",
                                           "vtable for vistrel::", "VTT for vistrel::"}))
            << name;
        std::string_view own = name;
        for (std::string_view prefix : {"typeinfo name for ", "typeinfo for ", "vtable for ", "VTT for "})
            if (own.starts_with(prefix)) own.remove_prefix(prefix.size());
        EXPECT_FALSE(own.starts_with("vistrel::detail::")) << name;
        EXPECT_FALSE(starts_with_any(name, {"Tcl", "Tk", "g_", "gdk_"})) << name;
        found_construct |= name.starts_with("vistrel::construct(");
    }
    EXPECT_TRUE(found_construct);
}

// One test, in this order: once loaded, the component would stay loaded in
// the process and satisfy the copy wherever it lies.
TEST(Loading, MissingComponentRefusesTheWholeLibraryBeforeAnyOfItRuns) {
    unsetenv("VISTREL_COPY_INITIALISED");
    TempDir dir;
    const fs::path copy = dir.copy_in(VISTREL_COPY_LIBRARY);
    ASSERT_EQ(dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr);
    const std::string error = dlerror();
    EXPECT_NE(error.find(fs::path(VISTREL_COMPONENT_LIBRARY).filename().string()), std::string::npos) << error;
    // Nothing of it ran and nothing of it stays: no initialiser, no window,
    // not even a name to look up.
    EXPECT_EQ(getenv("VISTREL_COPY_INITIALISED"), nullptr);
    EXPECT_EQ(Tk_GetNumMainWindows(), 0);
    EXPECT_EQ(dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "_ZN7vistrel6Screen20last_window_shown_idE"), nullptr);

    // The same copy with the component beside it loads, and its code runs.
    dir.copy_in(VISTREL_COMPONENT_LIBRARY);
    void* lib = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_NE(getenv("VISTREL_COPY_INITIALISED"), nullptr);
    EXPECT_NE(dlsym(lib, "_ZN7vistrel6Screen20last_window_shown_idE"), nullptr);
    dlclose(lib);
}
