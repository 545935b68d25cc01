/*
 * Answers questions about an ELF file that stays mapped read-only for the object's life. The
 * constructor checks the magic and the class byte. Each query then builds a fresh View of the 32-
 * or 64-bit layout over the same bytes and walks the section headers for one section type. It
 * reads fixed-size entries from those sections and resolves names through each section's linked
 * string table. Every read is bounds-checked against the file size and throws runtime_error when
 * it would go past the end.
 */
#include "support/elf_file.hpp"

#include <cxxabi.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace vistrel::testing {

namespace {

// Per-class traits: header and entry types, the symbol-binding macro, and the pointer size used to
// count init_array slots.
struct Elf32 {
    using Ehdr = Elf32_Ehdr;
    using Shdr = Elf32_Shdr;
    using Sym = Elf32_Sym;
    using Dyn = Elf32_Dyn;
    static unsigned char bind(unsigned char info) { return ELF32_ST_BIND(info); }
    static constexpr std::size_t pointer = 4;
};
struct Elf64 {
    using Ehdr = Elf64_Ehdr;
    using Shdr = Elf64_Shdr;
    using Sym = Elf64_Sym;
    using Dyn = Elf64_Dyn;
    static unsigned char bind(unsigned char info) { return ELF64_ST_BIND(info); }
    static constexpr std::size_t pointer = 8;
};

// The mapped file seen as ELF of one class, every read checked against its
// size.
template <class Elf>
class View {
public:
    using Shdr = typename Elf::Shdr;

    // Reads the ELF header first; a file shorter than the header throws here.
    View(const char* data, std::size_t size) : data_(data), size_(size) { eh_ = read<typename Elf::Ehdr>(0); }

    template <class T>
    T read(std::uint64_t offset) const {
        // memcpy rather than a pointer cast, because offsets in the file need not be aligned for
        // T.
        T out;
        std::memcpy(&out, at(offset, sizeof out), sizeof out);
        return out;
    }

    Shdr section(std::uint64_t index) const {
        if (index >= eh_.e_shnum) throw std::runtime_error("ELF section index out of range");
        // Uses e_shentsize from the header, not sizeof(Shdr): with e_shoff 0x1000 and entsize 64,
        // index 3 is read at 0x10C0.
        return read<Shdr>(eh_.e_shoff + index * eh_.e_shentsize);
    }

    /// Calls fn(header) for every section of `type`.
    template <class Fn>
    void each_section(unsigned type, Fn fn) const {
        for (std::uint64_t i = 0; i < eh_.e_shnum; ++i)
            if (const Shdr sh = section(i); sh.sh_type == type) fn(sh);
    }

    /// Calls fn(entry) for every entry of type T in the section; stops when
    /// fn returns false.
    template <class T, class Fn>
    void each_entry(const Shdr& sh, Fn fn) const {
        // Trailing bytes shorter than one entry are ignored; a 100-byte section of 24-byte
        // Elf64_Sym yields 4 entries.
        for (std::uint64_t off = 0; off + sizeof(T) <= sh.sh_size; off += sizeof(T))
            if (!fn(read<T>(sh.sh_offset + off))) return;
    }

    /// The text at `offset` in the string table that section `sh` links to.
    std::string linked_string(const Shdr& sh, std::uint64_t offset) const {
        const Shdr strtab = section(sh.sh_link);
        // The string must end with a NUL inside its string table's own size, not merely inside the
        // file.
        if (offset >= strtab.sh_size) throw std::runtime_error("ELF string offset out of range");
        const std::size_t room = static_cast<std::size_t>(strtab.sh_size - offset);
        const char* s = at(strtab.sh_offset + offset, room);
        const void* end = std::memchr(s, '\0', room);
        if (!end) throw std::runtime_error("unterminated ELF string");
        return std::string(s, static_cast<const char*>(end));
    }

private:
    const char* at(std::uint64_t offset, std::uint64_t size) const {
        // Two comparisons instead of offset + size, so the check cannot overflow; offset equal to
        // size_ with size 0 passes and yields the end pointer.
        if (offset > size_ || size > size_ - offset) throw std::runtime_error("truncated ELF file");
        return data_ + offset;
    }

    const char* data_;
    std::size_t size_;
    typename Elf::Ehdr eh_;
};

template <class Elf>
std::vector<std::string> symbol_names(const View<Elf>& elf, unsigned type) {
    std::vector<std::string> out;
    elf.each_section(type, [&](const typename Elf::Shdr& sh) {
        elf.template each_entry<typename Elf::Sym>(sh, [&](const typename Elf::Sym& sym) {
            // The static table keeps every named symbol, locals and undefined ones included. The
            // dynamic table keeps only defined, non-local ones. Name offset 0 means unnamed and is
            // skipped.
            const bool wanted = type == SHT_SYMTAB || (sym.st_shndx != SHN_UNDEF && Elf::bind(sym.st_info) != STB_LOCAL);
            if (sym.st_name != 0 && wanted) out.push_back(elf.linked_string(sh, sym.st_name));
            return true;
        });
    });
    return out;
}

template <class Elf>
std::vector<std::string> needed_of(const View<Elf>& elf) {
    std::vector<std::string> out;
    elf.each_section(SHT_DYNAMIC, [&](const typename Elf::Shdr& sh) {
        elf.template each_entry<typename Elf::Dyn>(sh, [&](const typename Elf::Dyn& dyn) {
            if (dyn.d_tag == DT_NEEDED) out.push_back(elf.linked_string(sh, dyn.d_un.d_val));
            // DT_NULL ends the dynamic array, so nothing after it is read.
            return dyn.d_tag != DT_NULL;
        });
    });
    return out;
}

template <class Elf>
std::size_t init_slots_of(const View<Elf>& elf) {
    std::size_t slots = 0;
    // A 64-bit section of 24 bytes gives 3 slots; integer division drops any remainder.
    elf.each_section(SHT_INIT_ARRAY, [&](const typename Elf::Shdr& sh) { slots += sh.sh_size / Elf::pointer; });
    return slots;
}

}  // namespace

ElfFile::ElfFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    struct stat st {};
    // Files shorter than e_ident are rejected before mapping, so the identification bytes read
    // below lie inside the mapping.
    if (::fstat(fd, &st) != 0 || st.st_size < EI_NIDENT) {
        ::close(fd);
        throw std::runtime_error(path + " is no ELF file");
    }
    size_ = static_cast<std::size_t>(st.st_size);
    void* map = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    // The descriptor is already closed; a POSIX mapping stays valid after its descriptor is
    // closed.
    if (map == MAP_FAILED) throw std::runtime_error("cannot map " + path);
    data_ = static_cast<const char*>(map);
    // Only the magic and the class are checked; fields are then read in host byte order.
    if (std::memcmp(data_, ELFMAG, SELFMAG) != 0 ||
        (data_[EI_CLASS] != ELFCLASS32 && data_[EI_CLASS] != ELFCLASS64)) {
        ::munmap(map, size_);
        throw std::runtime_error(path + " is no ELF file");
    }
    is64_ = data_[EI_CLASS] == ELFCLASS64;
}

ElfFile::~ElfFile() { ::munmap(const_cast<char*>(data_), size_); }

std::vector<std::string> ElfFile::defined_dynamic_symbols() const {
    // No parsed state is kept: every query re-reads the header through a new View.
    return is64_ ? symbol_names(View<Elf64>(data_, size_), SHT_DYNSYM)
                 : symbol_names(View<Elf32>(data_, size_), SHT_DYNSYM);
}

std::vector<std::string> ElfFile::needed() const {
    return is64_ ? needed_of(View<Elf64>(data_, size_)) : needed_of(View<Elf32>(data_, size_));
}

std::vector<std::string> ElfFile::static_symbols() const {
    return is64_ ? symbol_names(View<Elf64>(data_, size_), SHT_SYMTAB)
                 : symbol_names(View<Elf32>(data_, size_), SHT_SYMTAB);
}

std::size_t ElfFile::init_array_slots() const {
    return is64_ ? init_slots_of(View<Elf64>(data_, size_)) : init_slots_of(View<Elf32>(data_, size_));
}

std::string demangle(const std::string& mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                               std::free);
    // __cxa_demangle returns a malloc'd buffer, freed by the unique_ptr. A nonzero status means
    // the input is not a mangled name, and then it is returned unchanged, so "main" stays "main".
    return status == 0 && out ? std::string(out.get()) : mangled;
}

}  // namespace vistrel::testing
