#pragma once

#include <exception>
#include <string>

namespace errors {

// Base of every error the program raises on purpose. It carries the text that
// the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

} // namespace errors
