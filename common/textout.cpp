#include "common/textout.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#ifdef _WIN32
#ifndef NOGDI
#define NOGDI  // its TextOut macro would rename common::TextOut
#endif
#include <windows.h>
#endif

namespace common {

void TextOut::line(std::string_view s) {
    if (s.empty())
        bytes += ' ';
    else
        bytes.append(s.data(), s.size());
    bytes += "\r\n";
}

void TextOut::blankLines(int n) {
    for (int i = 0; i < n; ++i) line(" ");
}

void TextOut::values(std::initializer_list<Field> fields, std::initializer_list<double> v) {
    values(fields.begin(), static_cast<int>(fields.size()), v.begin(), static_cast<int>(v.size()));
}

void TextOut::values(const Field* fields, int fieldCount, const double* v, int valueCount) {
    if (fieldCount <= 0) return;
    std::string text;
    for (int i = 0; i < valueCount; ++i) {
        if (i > 0 && i % fieldCount == 0) {
            line(text);
            text.clear();
        }
        text += formatField(fields[i % fieldCount], v[i]);
    }
    if (valueCount > 0) line(text);
}

bool readWholeFile(const std::string& name, std::string& bytes, std::string& error) {
    // A directory opens as a stream but reads as nothing.
    struct stat st;
    if (stat(name.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == S_IFDIR) {
        error = name + ": cannot read the file, it is not a plain file";
        return false;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        error = name + ": cannot open the file";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        error = name + ": cannot read the file";
        return false;
    }
    bytes = content.str();
    return true;
}

namespace {

bool renameOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Why an existing file of this name cannot be replaced, or "" when it can
// (or does not exist).
std::string cannotReplace(const std::string& name) {
    struct stat st;
    if (stat(name.c_str(), &st) != 0) return "";
    if ((st.st_mode & S_IFMT) != S_IFREG) return name + ": cannot write the file, it is not a plain file";
    if ((st.st_mode & S_IWUSR) == 0) return name + ": the file is read-only";
    return "";
}

std::string temporaryName(const std::string& name) { return name + ".part"; }

bool writeTemporary(const std::string& name, std::string_view bytes) {
    std::FILE* f = std::fopen(temporaryName(name).c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(temporaryName(name).c_str());
    return ok;
}

}  // namespace

bool replaceFile(const std::string& name, std::string_view bytes, std::string& error) {
    FileContent file{name, std::string(bytes)};
    return replaceFiles(&file, 1, error);
}

bool replaceFiles(const FileContent* files, int count, std::string& error) {
    // A read-only file cannot be opened for writing, so it is not replaced
    // by the rename of a new one either; nor is a directory of that name.
    for (int i = 0; i < count; ++i) {
        error = cannotReplace(files[i].name);
        if (!error.empty()) return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!writeTemporary(files[i].name, files[i].bytes)) {
            for (int k = 0; k < i; ++k) std::remove(temporaryName(files[k].name).c_str());
            error = files[i].name + ": cannot write the file";
            return false;
        }
    }
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        if (!renameOver(temporaryName(files[i].name), files[i].name)) {
            std::remove(temporaryName(files[i].name).c_str());
            if (ok) error = files[i].name + ": cannot write the file";
            ok = false;
        }
    }
    return ok;
}

}  // namespace common
