/*
 * Checks a shared library before dlopen maps it. It reads an ELF header of this process's word
 * size, then confirms that the program header table, the section header table when present and
 * every segment's file bytes lie inside the file's real size. The first problem found comes back
 * as a phrase for the loader's message; an empty text means none was found.
 */
#include "library_check.h"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace vorlen::runner {
namespace {

#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFF
using Header = Elf64_Ehdr;
using Segment = Elf64_Phdr;
constexpr unsigned char kClass = ELFCLASS64;
#else
using Header = Elf32_Ehdr;
using Segment = Elf32_Phdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif

// Whether [offset, offset + count * size) lies inside a file of `fileSize` bytes.
bool within(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t fileSize) {
    // Dividing the remaining bytes by the entry size, rather than multiplying count by size, keeps
    // a huge count from overflowing: offset 64 with 3 entries of 56 in a 200-byte file gives 136 /
    // 56 = 2, which is less than 3, so the range fails.
    if (offset > fileSize) return false;
    return size == 0 || count <= (fileSize - offset) / size;
}

}  // namespace

std::string libraryDefect(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
    if (ec) return "its size cannot be read";
    std::ifstream in(path, std::ios::binary);
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return "it is too short";
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "it is no ELF file";
    if (header.e_ident[EI_CLASS] != kClass) return "it is built for another word size";
    if (header.e_phentsize != sizeof(Segment) ||
        !within(header.e_phoff, header.e_phnum, sizeof(Segment), fileSize)) {
        return "its program headers are cut short";
    }
    if (header.e_shoff != 0 &&
        !within(header.e_shoff, header.e_shnum, header.e_shentsize, fileSize)) {
        return "it is cut short";
    }
    in.seekg(static_cast<std::streamoff>(header.e_phoff));
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Segment segment{};
        if (!in.read(reinterpret_cast<char*>(&segment), sizeof segment)) return "it is cut short";
        if (!within(segment.p_offset, 1, segment.p_filesz, fileSize)) return "it is cut short";
    }
    return {};
}

}  // namespace vorlen::runner
