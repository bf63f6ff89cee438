#pragma once
// Errors as values: a Status says whether an operation worked and, if not, why, in words a user can read.

#include <optional>
#include <string>
#include <utility>

namespace pelvane {

class [[nodiscard]] Status {
public:
    Status() = default;
    static Status failure(std::string why) { return Status(std::move(why)); }
    bool ok() const { return !failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return why; }

private:
    explicit Status(std::string w) : failed(true), why(std::move(w)) {}
    bool failed = false;
    std::string why;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T v) : val(std::move(v)) {}
    Result(Status failed) : why(failed.error()) {}
    static Result failure(std::string w) { return Result(Status::failure(std::move(w))); }
    bool ok() const { return val.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *val; }
    const T& value() const { return *val; }
    T* operator->() { return &*val; }
    const T* operator->() const { return &*val; }
    T& operator*() { return *val; }
    const std::string& error() const { return why; }

private:
    std::optional<T> val;
    std::string why;
};

}  // namespace pelvane
