#pragma once
// The one error type of the program: a failure that reaches the caller.
#include <stdexcept>
#include <string>

namespace fundara {

// What failed, for a caller that acts on it; None where no caller needs to tell.
enum class ErrorKind {
    None,
    Model,     // the model cannot be built or solved
    NotFound,  // a sheet, defined name, table row or built-in book that is not there
    BadInput,  // a value that does not convert or lies outside what the operation accepts
    File,      // a file that cannot be read or written, or that is damaged or foreign
};

class FundaraError : public std::runtime_error {
public:
    explicit FundaraError(const std::string& message, ErrorKind kind = ErrorKind::None)
        : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const noexcept { return kind_; }

private:
    ErrorKind kind_;
};

}  // namespace fundara
