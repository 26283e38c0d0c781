/*
 * Builds an error's English message once, at construction, by filling the arguments into the
 * source text.
 */
#include "Exception.h"

namespace errors {

std::string fillIn(const std::string& text, const std::vector<std::string>& arguments)
{
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A placeholder without an argument stays as written: with one argument, "%1 %2" fills %1
        // and keeps "%2". A "%" at the very end is copied too.
        if (text[i] == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < arguments.size()) {
            filled += arguments[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

namespace {

std::vector<std::string> textsOf(const std::vector<Argument>& arguments)
{
    std::vector<std::string> texts;
    texts.reserve(arguments.size());
    for (const Argument& argument : arguments)
        texts.push_back(argument.text);
    return texts;
}

} // namespace

// The message is made from the two members before it, so they must stay declared ahead of it. The
// source text is kept as a pointer and must outlive the exception.
Exception::Exception(const char* sourceText, std::vector<Argument> arguments)
    : sourceText_(sourceText), arguments_(std::move(arguments)), message_(fillIn(sourceText_, textsOf(arguments_)))
{
}

} // namespace errors
