// The shared library loaded as a host loads it, its exports bound by name.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

class Library {
   public:
    explicit Library(const std::string& path);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why the library could not be loaded.
    const std::string& error() const { return error_; }
    // The export of that name, or null.
    void* symbol(const char* name) const;
    // The export of that name as a function of type F, or null.
    template <class F>
    F bind(const char* name) const {
        return reinterpret_cast<F>(symbol(name));
    }

   private:
    void* handle_ = nullptr;
    std::string error_;
};

// Calls call() and returns what it wrote to standard output (the console of
// an export called in this process).
std::string capturedStdout(const std::function<void()>& call);

}  // namespace testsupport
