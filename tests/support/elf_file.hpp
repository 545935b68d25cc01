#pragma once
// Reads what the loading tests check in a shared library: its dynamic
// symbols, its needed libraries, its static symbols and the size of its
// initialiser array. Reads 32- and 64-bit ELF (x86-64 and armhf builds).
//
// The file is mapped, not read: each question walks the section headers and
// touches only the sections it needs, so a large debug build costs no more
// than its symbol tables.

#include <cstddef>
#include <string>
#include <vector>

namespace vistrel::testing {

class ElfFile {
public:
    /// Maps the file; throws std::runtime_error when it is no ELF file.
    explicit ElfFile(const std::string& path);
    ~ElfFile();
    ElfFile(const ElfFile&) = delete;
    ElfFile& operator=(const ElfFile&) = delete;

    /// Names of the symbols the file defines in its dynamic symbol table
    /// (what a loader can find in it), mangled.
    std::vector<std::string> defined_dynamic_symbols() const;
    /// The DT_NEEDED entries, in order.
    std::vector<std::string> needed() const;
    /// Names in the static symbol table (empty when stripped).
    std::vector<std::string> static_symbols() const;
    /// Number of function pointers in .init_array.
    std::size_t init_array_slots() const;

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool is64_ = false;
};

/// The demangled form of a C++ symbol name (the name itself when it is none).
std::string demangle(const std::string& mangled);

}  // namespace vistrel::testing
