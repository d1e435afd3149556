// elf-rename LIBRARY NAME...
//
// Gives exported symbols of an ELF shared library names that the linkers
// cannot produce. ELF linkers read "@" in a symbol name as a symbol version,
// so a name such as "_adder@12" is linked under a placeholder of the same
// length with "_" for every "@" ("_adder_12"); this tool then renames the
// placeholder in the dynamic string table and rebuilds the SysV symbol hash
// table that the dynamic loader searches. The library must be linked with
// --hash-style=sysv (a GNU hash table is refused: it would need re-sorting
// the symbol table). A name that is already in place is left alone, so the
// tool may run again on its own output. The file is replaced whole.
#include <elf.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Elf32 and Elf64 give Image the header, section, symbol and dynamic-entry structs of one ELF
// class, so the same template code serves both; main picks the class from the file's ident bytes.
struct Elf32 {
    using Ehdr = Elf32_Ehdr;
    using Shdr = Elf32_Shdr;
    using Sym = Elf32_Sym;
    using Dyn = Elf32_Dyn;
};
struct Elf64 {
    using Ehdr = Elf64_Ehdr;
    using Shdr = Elf64_Shdr;
    using Sym = Elf64_Sym;
    using Dyn = Elf64_Dyn;
};

// Thrown by the checks below and caught only in main, which prints the message after the path and
// exits with 1. A throw skips the writing that follows it, so edits made only in memory are
// dropped.
struct Failure {
    std::string message;
};

// The hash function of the SysV ABI; the dynamic loader computes the same one, so it must match
// bit for bit. The top four bits are folded back into bits 4 to 7 and then cleared, which keeps
// the result below 2^28. For "ab": 0x61, then 0x610 + 0x62 = 0x672.
uint32_t elfHash(const char* name) {
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        h = (h << 4) + *p;
        uint32_t g = h & 0xf0000000u;
        if (g) h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

template <typename T>
T load(const std::vector<char>& file, uint64_t offset) {
    // Testing the offset first keeps the subtraction from wrapping; offset + sizeof(T) could
    // overflow with a corrupt offset.
    if (offset > file.size() || file.size() - offset < sizeof(T)) throw Failure{"truncated ELF file"};
    T value;
    // Copying instead of casting the pointer allows offsets that are not aligned for T.
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

// Does no bounds check of its own: the caller must have checked the range, as rebuildHash does
// with the size of the hash section.
template <typename T>
void store(std::vector<char>& file, uint64_t offset, const T& value) {
    std::memcpy(file.data() + offset, &value, sizeof(T));
}

// Works on the caller's buffer in place and never changes its size, so section offsets stay valid.
// After a rename the hash table is stale until rebuildHash has run.
template <typename E>
struct Image {
    std::vector<char>& file;
    std::vector<typename E::Shdr> sections;
    const typename E::Shdr* dynsym = nullptr;
    const typename E::Shdr* dynstr = nullptr;
    const typename E::Shdr* hash = nullptr;

    explicit Image(std::vector<char>& f) : file(f) {
        const auto eh = load<typename E::Ehdr>(file, 0);
        if (eh.e_shentsize != sizeof(typename E::Shdr)) throw Failure{"unexpected section header size"};
        for (unsigned i = 0; i < eh.e_shnum; ++i)
            sections.push_back(load<typename E::Shdr>(file, eh.e_shoff + uint64_t(i) * sizeof(typename E::Shdr)));
        // The pointers taken here point into sections, so the vector must be complete before this
        // loop and must not grow later.
        for (const auto& s : sections) {
            if (s.sh_type == SHT_GNU_HASH) throw Failure{"the library has a GNU hash table: link it with --hash-style=sysv"};
            if (s.sh_type == SHT_DYNSYM) dynsym = &s;
            if (s.sh_type == SHT_HASH) hash = &s;
            // A SHT_NOBITS section such as .bss takes no bytes in the file, so its size is not
            // held against the file's length.
            if (s.sh_offset > file.size() || (s.sh_type != SHT_NOBITS && file.size() - s.sh_offset < s.sh_size))
                throw Failure{"a section lies outside the file"};
        }
        if (!dynsym || !hash) throw Failure{"no dynamic symbol table with a SysV hash table"};
        if (dynsym->sh_link >= sections.size()) throw Failure{"bad string table link"};
        dynstr = &sections[dynsym->sh_link];
        // The sh_link of a hash section is the index of the symbol table it covers, and the
        // pointer difference is the index of dynsym.
        if (hash->sh_link != size_t(dynsym - sections.data())) throw Failure{"the hash table is not the dynamic one"};
    }

    size_t symbolCount() const { return dynsym->sh_size / sizeof(typename E::Sym); }
    typename E::Sym symbol(size_t i) const { return load<typename E::Sym>(file, dynsym->sh_offset + i * sizeof(typename E::Sym)); }

    // The name at an offset of the dynamic string table, checked to end
    // inside the table.
    const char* name(uint64_t offset) const {
        // The search for the terminator stops at the end of the table, so later strlen calls and
        // comparisons on the returned pointer stay inside it.
        if (offset >= dynstr->sh_size || !std::memchr(file.data() + dynstr->sh_offset + offset, 0, dynstr->sh_size - offset))
            throw Failure{"bad dynamic string offset"};
        return file.data() + dynstr->sh_offset + offset;
    }

    // Every offset into the dynamic string table: symbol names, names of the
    // dynamic section and of the version sections.
    std::vector<uint64_t> stringReferences() const {
        std::vector<uint64_t> refs;
        for (size_t i = 0; i < symbolCount(); ++i) refs.push_back(symbol(i).st_name);
        for (const auto& s : sections) {
            // Dynamic and version sections name their string table in sh_link; those linked to
            // another table hold offsets that mean nothing here.
            if (s.sh_link != size_t(dynstr - sections.data())) continue;
            if (s.sh_type == SHT_DYNAMIC) {
                for (uint64_t off = s.sh_offset; off + sizeof(typename E::Dyn) <= s.sh_offset + s.sh_size;
                     off += sizeof(typename E::Dyn)) {
                    const auto d = load<typename E::Dyn>(file, off);
                    // For these tags d_val is a string table offset; for others, such as DT_HASH,
                    // the field holds an address.
                    if (d.d_tag == DT_NEEDED || d.d_tag == DT_SONAME || d.d_tag == DT_RPATH || d.d_tag == DT_RUNPATH)
                        refs.push_back(d.d_un.d_val);
                }
            } else if (s.sh_type == SHT_GNU_verneed) {
                // The records form linked lists: vn_aux and vn_next count bytes from the current
                // Verneed, vna_next from the current Vernaux, and sh_info gives the number of
                // Verneed records. The Elf32 types serve both classes because the version structs
                // have the same layout in each.
                uint64_t off = s.sh_offset;
                for (unsigned n = 0; n < s.sh_info; ++n) {
                    const auto vn = load<Elf32_Verneed>(file, off);
                    refs.push_back(vn.vn_file);
                    uint64_t aux = off + vn.vn_aux;
                    for (unsigned k = 0; k < vn.vn_cnt; ++k) {
                        const auto va = load<Elf32_Vernaux>(file, aux);
                        refs.push_back(va.vna_name);
                        aux += va.vna_next;
                    }
                    off += vn.vn_next;
                }
            } else if (s.sh_type == SHT_GNU_verdef) {
                uint64_t off = s.sh_offset;
                for (unsigned n = 0; n < s.sh_info; ++n) {
                    const auto vd = load<Elf32_Verdef>(file, off);
                    uint64_t aux = off + vd.vd_aux;
                    for (unsigned k = 0; k < vd.vd_cnt; ++k) {
                        const auto va = load<Elf32_Verdaux>(file, aux);
                        refs.push_back(va.vda_name);
                        aux += va.vda_next;
                    }
                    off += vd.vd_next;
                }
            }
        }
        return refs;
    }

    // Renames the placeholder of wanted; false when wanted is already there.
    bool rename(const std::string& wanted) {
        std::string placeholder = wanted;
        for (char& ch : placeholder)
            if (ch == '@') ch = '_';
        size_t found = 0, already = 0;
        uint64_t at = 0;
        // Symbol 0 is the reserved null entry. Undefined symbols are imports, so they count
        // neither as the placeholder nor as the wanted name.
        for (size_t i = 1; i < symbolCount(); ++i) {
            const auto sym = symbol(i);
            const char* n = name(sym.st_name);
            if (placeholder == n && sym.st_shndx != SHN_UNDEF) ++found, at = sym.st_name;
            if (wanted == n && sym.st_shndx != SHN_UNDEF) ++already;
        }
        if (found == 0 && already == 1) return false;
        // Refuses a missing name, duplicates, and a placeholder beside the finished name. A wanted
        // name without "@" equals its own placeholder, so an exported one counts in both and is
        // refused too.
        if (found != 1 || already != 0)
            throw Failure{"expected one exported \"" + placeholder + "\" (or \"" + wanted + "\"), found " +
                          std::to_string(found) + " (" + std::to_string(already) + ")"};
        // The linker merges a name with the tail of a longer one: no other
        // reference may overlap the placeholder's string.
        for (uint64_t ref : stringReferences()) {
            if (ref == at) continue;
            const uint64_t end = ref + std::strlen(name(ref));
            // Both ends include the terminator. With "_adder_12" at 10, its terminator is at 19: a
            // reference to the tail "_12" at 16 is refused, while a string starting at 20 or one
            // whose terminator is at 9 passes.
            if (ref <= at + placeholder.size() && end >= at)
                throw Failure{"\"" + placeholder + "\" shares its string with another name"};
        }
        // Both names have the same length, so the old terminator still ends the string and no
        // offset changes.
        std::memcpy(file.data() + dynstr->sh_offset + at, wanted.data(), wanted.size());
        return true;
    }

    // Refills the table in place with its existing bucket count, so the section keeps its size.
    // The layout is nbucket, nchain, the buckets, then the chains, all 32-bit words; chains are
    // indexed by symbol number, hence nchain must equal the symbol count.
    void rebuildHash() {
        const uint64_t base = hash->sh_offset;
        const uint32_t nbucket = load<uint32_t>(file, base), nchain = load<uint32_t>(file, base + 4);
        if (nbucket == 0 || nchain != symbolCount() || (2 + uint64_t(nbucket) + nchain) * 4 > hash->sh_size)
            throw Failure{"unexpected hash table layout"};
        const uint64_t buckets = base + 8, chains = buckets + 4 * uint64_t(nbucket);
        // Buckets must be zero before the refill, since the first symbol put in a bucket takes the
        // old value as its chain end.
        for (uint64_t i = 0; i < nbucket; ++i) store<uint32_t>(file, buckets + 4 * i, 0);
        for (uint64_t i = 0; i < nchain; ++i) store<uint32_t>(file, chains + 4 * i, 0);
        for (uint32_t i = 1; i < nchain; ++i) {
            const uint32_t b = elfHash(name(symbol(i).st_name)) % nbucket;
            // Each symbol goes in at the head of its bucket. If symbols 1 and 4 share a bucket,
            // chain[1] = 0, then chain[4] = 1 and the bucket holds 4, so a lookup visits 4, 1 and
            // stops at 0.
            store<uint32_t>(file, chains + 4 * uint64_t(i), load<uint32_t>(file, buckets + 4 * uint64_t(b)));
            store<uint32_t>(file, buckets + 4 * uint64_t(b), i);
        }
    }
};

template <typename E>
bool renameAll(std::vector<char>& file, int count, char** names) {
    Image<E> image(file);
    bool changed = false;
    // The call stands left of || so that it still runs once changed is true. The hash is rebuilt
    // once, after the last rename, because it is computed from the final names.
    for (int i = 0; i < count; ++i) changed = image.rename(names[i]) || changed;
    if (changed) image.rebuildHash();
    return changed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: elf-rename LIBRARY NAME...\n"
                             "  gives each NAME containing \"@\" to the exported placeholder with \"_\" for \"@\"\n");
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream in(path, std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        if (!in.good() && !in.eof()) throw Failure{"cannot read the file"};
        // The size test comes first because the magic, EI_DATA and EI_CLASS are all read from
        // these leading bytes.
        if (file.size() < EI_NIDENT || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0) throw Failure{"not an ELF file"};
        const uint16_t probe = 1;
        const bool hostLittle = *reinterpret_cast<const unsigned char*>(&probe) == 1;
        // load and store copy integers without swapping bytes, so the file must have the host's
        // byte order.
        if ((file[EI_DATA] == ELFDATA2LSB) != hostLittle) throw Failure{"byte order differs from this host's"};
        bool changed;
        if (file[EI_CLASS] == ELFCLASS64)
            changed = renameAll<Elf64>(file, argc - 2, argv + 2);
        else if (file[EI_CLASS] == ELFCLASS32)
            changed = renameAll<Elf32>(file, argc - 2, argv + 2);
        else
            throw Failure{"unknown ELF class"};
        if (!changed) return 0;
        struct stat st;
        if (stat(path.c_str(), &st) != 0) throw Failure{"cannot stat the file"};
        // The temporary file sits beside the library, so the rename stays within one directory and
        // readers see either the old file or the new one.
        const std::string temp = path + ".renaming";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(file.data(), std::streamsize(file.size()));
            // Flushing brings out write errors, such as a full disk, before the library is
            // replaced; the end of the block then closes the stream.
            if (!out.flush()) throw Failure{"cannot write " + temp};
        }
        // The new file was created with default permissions, so it takes the library's mode before
        // it takes its place.
        if (chmod(temp.c_str(), st.st_mode & 07777) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
            std::remove(temp.c_str());
            throw Failure{"cannot replace the file"};
        }
    } catch (const Failure& f) {
        std::fprintf(stderr, "elf-rename: %s: %s\n", path.c_str(), f.message.c_str());
        return 1;
    }
    return 0;
}
