#include "support/elf_file.hpp"

#include <cxxabi.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace vistrel::testing {

namespace {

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

}  // namespace

ElfFile::ElfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes_.size() < EI_NIDENT || std::memcmp(bytes_.data(), ELFMAG, SELFMAG) != 0)
        throw std::runtime_error(path + " is no ELF file");
    if (bytes_[EI_CLASS] == ELFCLASS64)
        read<Elf64>();
    else
        read<Elf32>();
}

template <class Elf>
void ElfFile::read() {
    auto at = [&](std::size_t offset, std::size_t size) {
        if (offset + size > bytes_.size()) throw std::runtime_error("truncated ELF file");
        return bytes_.data() + offset;
    };
    typename Elf::Ehdr eh;
    std::memcpy(&eh, at(0, sizeof eh), sizeof eh);
    std::vector<typename Elf::Shdr> sections(eh.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i)
        std::memcpy(&sections[i], at(eh.e_shoff + i * eh.e_shentsize, sizeof(typename Elf::Shdr)),
                    sizeof(typename Elf::Shdr));
    auto string_at = [&](const typename Elf::Shdr& strtab, std::size_t offset) {
        return std::string(at(strtab.sh_offset + offset, 1));
    };
    for (const auto& sh : sections) {
        if (sh.sh_type == SHT_DYNSYM || sh.sh_type == SHT_SYMTAB) {
            const auto& strtab = sections.at(sh.sh_link);
            for (std::size_t off = 0; off + sizeof(typename Elf::Sym) <= sh.sh_size; off += sizeof(typename Elf::Sym)) {
                typename Elf::Sym sym;
                std::memcpy(&sym, at(sh.sh_offset + off, sizeof sym), sizeof sym);
                if (sym.st_name == 0) continue;
                std::string name = string_at(strtab, sym.st_name);
                if (sh.sh_type == SHT_SYMTAB) {
                    static_.push_back(std::move(name));
                } else if (sym.st_shndx != SHN_UNDEF && Elf::bind(sym.st_info) != STB_LOCAL) {
                    dynamic_.push_back(std::move(name));
                }
            }
        } else if (sh.sh_type == SHT_DYNAMIC) {
            const auto& strtab = sections.at(sh.sh_link);
            for (std::size_t off = 0; off + sizeof(typename Elf::Dyn) <= sh.sh_size; off += sizeof(typename Elf::Dyn)) {
                typename Elf::Dyn dyn;
                std::memcpy(&dyn, at(sh.sh_offset + off, sizeof dyn), sizeof dyn);
                if (dyn.d_tag == DT_NULL) break;
                if (dyn.d_tag == DT_NEEDED) needed_.push_back(string_at(strtab, dyn.d_un.d_val));
            }
        } else if (sh.sh_type == SHT_INIT_ARRAY) {
            init_slots_ += sh.sh_size / Elf::pointer;
        }
    }
}

std::vector<std::string> ElfFile::defined_dynamic_symbols() const { return dynamic_; }
std::vector<std::string> ElfFile::needed() const { return needed_; }
std::vector<std::string> ElfFile::static_symbols() const { return static_; }
std::size_t ElfFile::init_array_slots() const { return init_slots_; }

std::string demangle(const std::string& mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : mangled;
}

}  // namespace vistrel::testing
