// Reading input files and replacing sets of result files (textout.h).
#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "common/exchange.h"
#include "common/sysfile.h"
#include "common/textout.h"

namespace common {

namespace {

// ---------------------------------------------------------------------------
// Reading.

bool readOpened(const std::string& name, sys::File f, std::string& bytes, std::string& error) {
    std::uint64_t size = 0;
    if (!sys::regular(f, size)) {
        error = name + ": cannot read the file, it is not a plain file";
        return false;
    }
    const std::string tooLarge = name + ": cannot read the file, it is larger than 64 MiB";
    if (size > inputLimit) {
        error = tooLarge;
        return false;
    }
    try {
        std::string content;
        content.reserve(static_cast<std::size_t>(size));
        char buffer[65536];
        for (;;) {
            const long n = sys::readSome(f, buffer, sizeof buffer);
            if (n < 0) {
                error = name + ": cannot read the file: " + sys::reason();
                return false;
            }
            if (n == 0) break;
            // The file may grow while it is read.
            if (content.size() + static_cast<std::size_t>(n) > inputLimit) {
                error = tooLarge;
                return false;
            }
            content.append(buffer, static_cast<std::size_t>(n));
        }
        bytes = std::move(content);
        return true;
    } catch (const std::bad_alloc&) {
        error = name + ": cannot read the file, not enough memory";
        return false;
    }
}

}  // namespace

bool readWholeFile(const std::string& name, std::string& bytes, std::string& error, bool* absent) {
    // A FIFO or device is refused before it is opened.
    std::string why;
    const sys::Kind kind = sys::kindOf(name, why);
    if (absent) {
        *absent = kind == sys::Kind::Absent || kind == sys::Kind::Unknown;
        if (*absent) {
            const std::string reason = kind == sys::Kind::Absent ? sys::reason() : why;
            error = name + ": cannot open the file: " + reason;
            return false;
        }
    }
    if (kind == sys::Kind::Directory || kind == sys::Kind::Other) {
        error = name + ": cannot read the file, it is not a plain file";
        return false;
    }
    sys::File f;
    if (!sys::openForReading(name, f)) {
        error = name + ": cannot open the file: " + sys::reason();
        return false;
    }
    const bool ok = readOpened(name, f, bytes, error);
    sys::close(f);
    return ok;
}

bool deleteFile(const std::string& name, std::string& error) {
    if (sys::removeExisting(name)) return true;
    error = name + ": cannot delete the file: " + sys::reason();
    return false;
}

// ---------------------------------------------------------------------------
// Replacing a set.

namespace {

const std::string prefix = ".navcalc-";
const std::string journalSuffix = ".journal";
const std::string journalTitle = "navcalc replacement ";

// One call's set: its record's contents, and the names of its files.
struct Journal {
    std::string id;
    std::vector<std::string> targets;
    std::string kept;  // per file '1' when there was an old file, '0' when there was none
    enum State { Prepared, Committed, Undoing } state = Prepared;
    std::string record;                    // ".navcalc-ID.journal"
    std::vector<std::string> news, olds;   // ".navcalc-ID-K.new", ".navcalc-ID-K.old"
    std::vector<const std::string*> made;  // the writer's own files, removed when it gives the set up
    bool lastKept = true;                  // false when the writer kept no old file for the last one
    std::vector<bool> named;               // per file: its old file has other names too
};

std::string journalName(const Journal& j) { return prefix + j.id + journalSuffix; }

// Once the ID and the files are known.
void nameFiles(Journal& j) {
    j.record = journalName(j);
    for (std::size_t i = 0; i < j.targets.size(); ++i) {
        const std::string stem = prefix + j.id + "-" + std::to_string(i);
        j.news.push_back(stem + ".new");
        j.olds.push_back(stem + ".old");
    }
}

bool freshId(std::string& id, std::string& error) {
    unsigned char bytes[8];
    if (!sys::randomBytes(bytes, sizeof bytes)) {
        error = "cannot choose a name for a temporary file: " + sys::reason();
        return false;
    }
    const char* digits = "0123456789abcdef";
    id.clear();
    for (unsigned char b : bytes) {
        id += digits[b >> 4];
        id += digits[b & 15];
    }
    return true;
}

// Why the file cannot be replaced, or "" when it can (or does not exist,
// then present is false). A read-only file cannot be opened for writing, so
// it is not replaced by the rename of a new one either; nor is a directory
// or device.
std::string cannotReplace(const std::string& name, bool& present, bool& named) {
    std::string why;
    bool readOnly = false;
    std::uint32_t links = 0;
    const sys::Kind kind = sys::kindOf(name, why, &readOnly, &links);
    present = kind != sys::Kind::Absent;
    named = links > 1;
    switch (kind) {
        case sys::Kind::Absent: return "";
        case sys::Kind::Regular: return readOnly ? name + ": the file is read-only" : "";
        case sys::Kind::Unknown: return name + ": cannot replace the file: " + why;
        default: return name + ": cannot write the file, it is not a plain file";
    }
}

bool writeNewFile(Journal& j, const std::string& temporary, const std::string& name, std::string_view bytes,
                  std::string& error) {  // temporary: one of j's names
    sys::File f;
    if (!sys::createNew(temporary, f)) {
        error = temporary + ": cannot create the temporary file of " + name + ": " + sys::reason();
        return false;
    }
    j.made.push_back(&temporary);
    bool ok = sys::writeAll(f, bytes);
    if (!ok) error = name + ": cannot write the file: " + sys::reason();
    if (!sys::close(f) && ok) {
        error = name + ": cannot write the file: " + sys::reason();
        ok = false;
    }
    return ok;
}

bool writeNewFiles(Journal& j, const FileContent* files, std::string& error) {
    for (std::size_t i = 0; i < j.targets.size(); ++i)
        if (!writeNewFile(j, j.news[i], j.targets[i], files[i].bytes, error)) return false;
    return true;
}

// Whether the new link kept is one of exactly two names of the file, the
// other being name. The link is looked at first: were name looked at first,
// it could be renamed over after that and leave kept sharing its file with
// another writer's kept file only.
bool onlyOtherName(const std::string& name, const std::string& kept) {
    sys::FileId link, file;
    return sys::identify(kept, link) && link.links == 2 && sys::identify(name, file) && file == link;
}

// The old file, when there is one, stays reachable under its second name
// until the set is complete: a second link to it, or a copy where links are
// not supported or the file has other names already (recovery takes a kept
// file with more names than its own and its file's for somebody else's).
// A writer beside this one may have linked the same file since it was
// looked at: the link then gives way to a copy, so that no two kept files
// are names of one file. present says whether there was one.
bool keepOldFile(Journal& j, const std::string& name, const std::string& kept, bool named, bool& present,
                 std::string& error) {
    present = true;
    if (!named && sys::hardLink(name, kept)) {
        j.made.push_back(&kept);
        if (onlyOtherName(name, kept)) return true;
        if (!sys::remove(kept)) {
            error = name + ": cannot keep the old file until the new one is in place: " + kept +
                    ": cannot delete the file: " + sys::reason();
            return false;
        }
        j.made.pop_back();
    }
    if (!sys::exists(name)) {
        present = false;
        return true;
    }
    std::string bytes;
    if (!readWholeFile(name, bytes, error)) {
        error = name + ": cannot keep the old file until the new one is in place: " + error;
        return false;
    }
    return writeNewFile(j, kept, name, bytes, error);
}

// The last file needs none: once it is renamed the set is complete, and when
// its rename is refused it was never replaced. lastPresent says whether it
// has an old file.
bool keepOldFiles(Journal& j, bool lastPresent, std::string& error) {
    j.kept.clear();
    for (std::size_t i = 0; i + 1 < j.targets.size(); ++i) {
        bool present;
        if (!keepOldFile(j, j.targets[i], j.olds[i], j.named[i], present, error)) return false;
        j.kept += present ? '1' : '0';
    }
    j.kept += lastPresent ? '1' : '0';
    j.lastKept = false;
    return true;
}

bool writeRecord(sys::File record, const Journal& j, const std::string& line, std::string& error) {
    if (sys::writeAll(record, line)) return true;
    error = j.record + ": cannot write the file: " + sys::reason();
    return false;
}

// The record: the title with the number of files and their names, one a
// line; then "commit" with a 1 or 0 per file for an old file kept or none;
// then "undo" when the old files are being restored.
std::string header(const Journal& j) {
    std::string text = journalTitle + std::to_string(j.targets.size()) + "\n";
    for (const std::string& name : j.targets) text += name + "\n";
    return text;
}

// Renames every temporary still there over its file.
bool renameNewFiles(const Journal& j, std::string& error) {
    for (std::size_t i = 0; i < j.targets.size(); ++i) {
        const std::string& from = j.news[i];
        if (sys::renameOver(from, j.targets[i])) continue;
        const std::string why = sys::reason();
        if (sys::exists(from)) {  // else it was renamed before
            error = j.targets[i] + ": cannot replace the file: " + why;
            return false;
        }
    }
    return true;
}

// Whether the file holds the bytes of its kept copy: it was never replaced
// (or replaced by the same bytes), and nothing is to be put back.
bool holdsKeptBytes(const std::string& name, const std::string& kept) {
    std::string bytes, keptBytes, error;
    return readWholeFile(name, bytes, error) && readWholeFile(kept, keptBytes, error) && bytes == keptBytes;
}

// Puts every file of the set back as it was before the set was committed.
bool restoreOldFiles(const Journal& j, std::string& error) {
    bool ok = true;
    for (std::size_t i = 0; i < j.targets.size(); ++i) {
        const std::string& name = j.targets[i];
        const std::string &from = j.news[i], &kept = j.olds[i];
        bool done;
        if (sys::exists(from))  // not renamed: the file is the old one, its kept name goes at the end
            done = sys::remove(from);
        else if (j.kept[i] == '1')  // the kept file is gone once it is put back
            done = !sys::exists(kept) || holdsKeptBytes(name, kept) || sys::renameOver(kept, name);
        else  // there was none
            done = sys::remove(name);
        if (!done && ok) error = name + ": cannot restore the old file: " + sys::reason();
        ok = ok && done;
    }
    return ok;
}

// Removes the temporaries and kept files of an uncommitted set.
void discard(const std::vector<const std::string*>& names) {
    for (const std::string* name : names) sys::remove(*name);
}

void discardAll(const Journal& j) {
    for (std::size_t i = 0; i < j.targets.size(); ++i) {
        sys::remove(j.news[i]);
        sys::remove(j.olds[i]);
    }
}

void finish(const Journal& j, sys::File& record) {
    const std::size_t kept = j.lastKept ? j.targets.size() : j.targets.size() - 1;
    for (std::size_t i = 0; i < kept; ++i)
        if (j.kept[i] == '1') sys::remove(j.olds[i]);
    sys::removeHeld(j.record, record);
}

// Back to the old set after a refused rename. "undo" is recorded first, so
// that a process killed meanwhile is restored, not completed, by the next
// call. When that fails the record is left to the next call.
bool undo(const Journal& j, sys::File& record, std::string& error) {
    std::string why;
    if ((j.state != Journal::Undoing && !writeRecord(record, j, "undo\n", why)) || !restoreOldFiles(j, why)) {
        error += (error.empty() ? "" : "; ") + why + ", the next call ends the replacement";
        sys::close(record);
        return false;
    }
    if (!error.empty()) error += "; the files were left as they were";
    finish(j, record);
    return true;
}

}  // namespace

bool replaceFiles(const FileContent* files, int count, std::string& error) {
    if (count <= 0) return true;
    sys::FileSizeSignalHeld held;
    Journal j;
    bool lastPresent = false;
    for (int i = 0; i < count; ++i) {
        // Recovery completes no other name: a set it could not complete is not begun.
        if (!exchange::known(files[i].name)) {
            error = files[i].name + ": cannot write the file, it is not on the list of exchange files";
            return false;
        }
        bool named = false;
        error = cannotReplace(files[i].name, lastPresent, named);
        if (!error.empty()) return false;
        j.targets.push_back(files[i].name);
        j.named.push_back(named);
    }
    if (!freshId(j.id, error)) return false;
    nameFiles(j);
    j.made.reserve(2 * j.targets.size());
    sys::File record;
    if (!sys::createHeld(j.record, record)) {
        error = j.record + ": cannot create the file: " + sys::reason();
        return false;
    }
    if (!writeRecord(record, j, header(j), error) || !writeNewFiles(j, files, error) ||
        !keepOldFiles(j, lastPresent, error) || !writeRecord(record, j, "commit " + j.kept + "\n", error)) {
        discard(j.made);
        sys::removeHeld(j.record, record);
        return false;
    }
    if (!renameNewFiles(j, error)) {
        undo(j, record, error);
        return false;
    }
    finish(j, record);
    return true;
}

bool replaceFile(const std::string& name, std::string_view bytes, std::string& error) {
    FileContent file{name, std::string(bytes)};
    return replaceFiles(&file, 1, error);
}

// ---------------------------------------------------------------------------
// Recovery.

namespace {

// The only files a record may name: the exchange files of the list.
bool resultFile(const std::string& name) { return exchange::known(name); }

bool journalId(const std::string& fileName, std::string& id) {
    if (fileName.size() != prefix.size() + 16 + journalSuffix.size() ||
        fileName.compare(fileName.size() - journalSuffix.size(), journalSuffix.size(), journalSuffix) != 0)
        return false;
    id = fileName.substr(prefix.size(), 16);
    return id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The ID of a temporary or kept file, ".navcalc-ID-K.new" or ".old".
bool setFileId(const std::string& fileName, std::string& id) {
    const std::size_t idEnd = prefix.size() + 16, suffixSize = 4;
    if (fileName.size() < idEnd + 2 + suffixSize || fileName.size() > idEnd + 3 + suffixSize || fileName[idEnd] != '-')
        return false;
    const std::string k = fileName.substr(idEnd + 1, fileName.size() - suffixSize - idEnd - 1);
    const std::string suffix = fileName.substr(fileName.size() - suffixSize);
    if (k.find_first_not_of("0123456789") != std::string::npos || (suffix != ".new" && suffix != ".old")) return false;
    id = fileName.substr(prefix.size(), 16);
    return id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Complete lines only: a line cut short by the writer's death does not count.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    return result;
}

// The number of files that the title line announces, 0 when it is no title.
std::size_t titleCount(const std::string& line) {
    if (line.compare(0, journalTitle.size(), journalTitle) != 0) return 0;
    const std::string count = line.substr(journalTitle.size());
    if (count.empty() || count.size() > 2 || count.find_first_not_of("0123456789") != std::string::npos) return 0;
    const std::size_t n = std::stoul(count);
    return n <= std::size_t(exchange::nameCount()) ? n : 0;
}

// A record whose writer died while it wrote the title and the names, which
// it writes at once before it makes any other file: the text is the start
// of those lines, the last one cut short.
bool cutHeader(const std::string& text) {
    if (text.empty() || text.back() == '\n') return false;
    const std::vector<std::string> l = lines(text);
    const std::string cut = text.substr(text.find_last_of('\n') + 1);
    if (l.empty()) {
        if (cut.size() <= journalTitle.size()) return journalTitle.compare(0, cut.size(), cut) == 0;
        return cut.compare(0, journalTitle.size(), journalTitle) == 0 && cut.size() <= journalTitle.size() + 2 &&
               cut.find_first_not_of("0123456789", journalTitle.size()) == std::string::npos;
    }
    const std::size_t n = titleCount(l[0]);
    if (n == 0 || l.size() >= 1 + n) return false;
    for (std::size_t i = 1; i < l.size(); ++i)
        if (!resultFile(l[i]) || std::count(l.begin() + 1, l.end(), l[i]) > 1) return false;
    return std::any_of(std::begin(exchange::entries), std::end(exchange::entries), [&](const exchange::Entry& e) {
        return e.kind == exchange::Entry::File && e.name.compare(0, cut.size(), cut) == 0;
    });
}

// False for a file that is not a record of this kind, or one that names a
// file that is not a result file, or a file twice: it is left alone, and
// unknown says which name was not a result file.
bool parseJournal(const std::string& text, Journal& j, std::string& unknown) {
    const std::vector<std::string> l = lines(text);
    if (l.empty()) return false;
    const std::size_t n = titleCount(l[0]);
    if (n < 1 || l.size() < 1 + n) return false;
    for (std::size_t i = 1; i <= n; ++i) {
        if (!resultFile(l[i])) {
            unknown = l[i];
            return false;
        }
        if (std::find(j.targets.begin(), j.targets.end(), l[i]) != j.targets.end()) return false;
        j.targets.push_back(l[i]);
    }
    const std::string commit = "commit ";
    if (l.size() > n + 1 && l[n + 1].size() == commit.size() + n && l[n + 1].compare(0, commit.size(), commit) == 0 &&
        l[n + 1].find_first_not_of("01", commit.size()) == std::string::npos) {
        j.kept = l[n + 1].substr(commit.size());
        j.state = l.size() > n + 2 && l[n + 2] == "undo" ? Journal::Undoing : Journal::Committed;
    }
    return true;
}

bool readRecord(sys::File record, std::string& text) {
    char buffer[8192];
    for (long n; (n = sys::readSome(record, buffer, sizeof buffer)) != 0;) {
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > 65536) return false;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// A temporary or kept file with more names than its own is not one that a
// writer made (a kept file is also the name of its result file until that
// is replaced): why the set is left alone, or "".
std::string linkedElsewhere(const Journal& j) {
    for (std::size_t i = 0; i < j.targets.size(); ++i) {
        const std::string &temporary = j.news[i], &kept = j.olds[i];
        sys::FileId file, target;
        std::string name;
        if (sys::identify(temporary, file) && file.links > 1)
            name = temporary;
        else if (sys::identify(kept, file) && file.links > 1 &&
                 !(file.links == 2 && sys::identify(j.targets[i], target) && file == target))
            name = kept;
        if (!name.empty())
            return name + " has " + std::to_string(file.links) + " links, it is not ours: the set was left alone";
    }
    return "";
}

// Completes one dead writer's set; false with the reason when a rename was
// refused or the set is not ours.
bool complete(Journal& j, sys::File& record, std::string& error) {
    if (j.state == Journal::Prepared) {
        // What the writer made cannot be told from what it had yet to make.
        // Only names go, whatever other names their files have.
        discardAll(j);
        sys::removeHeld(j.record, record);
        return true;
    }
    error = linkedElsewhere(j);
    if (!error.empty()) {
        sys::close(record);
        return false;
    }
    if (j.state == Journal::Committed && renameNewFiles(j, error)) {
        finish(j, record);
        return true;
    }
    return undo(j, record, error) && error.empty();
}

void interrupted(std::string& report, const std::string& record, const std::string& error) {
    if (!report.empty()) report += "; ";
    report += "cannot complete the replacement of an interrupted call (" + record + "): " + error;
}

// Ends the set of one record whose writer has ended. The sets given up
// before their commit go first, in a pass of their own (committed false:
// the others are left to the second pass, and nothing is reported): a
// writer killed between linking an old file and finding that another writer
// had linked it too leaves a kept file that is another name of a committed
// set's kept file.
void recoverRecord(const std::string& name, bool committed, std::string& report) {
    Journal j;
    if (!journalId(name, j.id)) return;
    sys::File record;
    std::uint32_t links = 0;
    const sys::Take take = sys::takeHeld(name, record, links);
    if (take == sys::Take::Linked && committed)
        interrupted(report, name,
                    "the record has " + std::to_string(links) + " links, it is not ours: it was left alone");
    if (take != sys::Take::Taken) return;
    std::string text, error;
    if (!readRecord(record, text)) {
        sys::close(record);
        return;
    }
    // Its writer ended before it wrote the record's first lines, and so
    // before it made any other file.
    if (text.empty() || cutHeader(text)) {
        sys::removeHeld(name, record);
        return;
    }
    std::string unknown;
    if (!parseJournal(text, j, unknown) || (j.state != Journal::Prepared && !committed)) {
        sys::close(record);
        // A record of a set with a file the list lacks is not ours to complete.
        if (!unknown.empty() && committed)
            interrupted(report, name, unknown + ": not on the list of exchange files, the files were left as they were");
        return;
    }
    nameFiles(j);
    if (!complete(j, record, error)) interrupted(report, name, error);
}

}  // namespace

bool recoverReplacements(std::string& report) {
    report.clear();
    sys::FileSizeSignalHeld held;
    const std::vector<std::string> names = sys::namesStartingWith(prefix);
    for (const bool committed : {false, true})
        for (const std::string& name : names) recoverRecord(name, committed, report);
    // Every temporary and kept file goes before its record; one whose record
    // is gone is left from a removal that failed (on Windows, a file held open
    // without sharing its deletion). Links, directories and files with other
    // names are not ours.
    for (const std::string& name : names) {
        Journal j;
        sys::FileId file;
        if (setFileId(name, j.id) && !sys::exists(journalName(j)) && sys::identify(name, file) && file.links == 1)
            sys::remove(name);
    }
    return report.empty();
}

}  // namespace common
