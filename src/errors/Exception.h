#pragma once

#include <exception>
#include <string>
#include <vector>

namespace errors {

// One value filled into an error's text: a path or a number stays as it is; a reason
// the system gives is a text of its own, shown in the player's language too.
struct Argument {
    std::string text;
    bool translatable = false;
};

// The text with %1 to %9 replaced by the arguments, in one pass: an argument that
// holds "%2" itself (a file name may) is never filled in again.
std::string fillIn(const std::string& text, const std::vector<std::string>& arguments);

// Base of every error the program raises on purpose. It carries the text that
// the error box shows: in English, and as its source text and arguments, from which the
// error box makes it in the player's language.
class Exception : public std::exception {
public:
    explicit Exception(const char* sourceText, std::vector<Argument> arguments = {});
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }
    const char* sourceText() const noexcept { return sourceText_; }
    const std::vector<Argument>& arguments() const noexcept { return arguments_; }

private:
    const char* sourceText_;
    std::vector<Argument> arguments_;
    std::string message_;
};

} // namespace errors
