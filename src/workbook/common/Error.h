#pragma once
// The one error type of the program: a failure that reaches the caller.
#include <stdexcept>
#include <string>

namespace fundara {

class FundaraError : public std::runtime_error {
public:
    explicit FundaraError(const std::string& message, int code = 0)
        : std::runtime_error(message), code_(code) {}
    // A number that classifies the failure where callers need one (0 = unspecified).
    int code() const noexcept { return code_; }

private:
    int code_;
};

}  // namespace fundara
