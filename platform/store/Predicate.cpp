/*
 * Reads a format from left to right in one pass: name, equals sign, placeholder, end. The
 * predicate starts out invalid and is returned so at the first mismatch, with its format and
 * argument kept but its key path empty.
 */
#include "store/Predicate.h"

#include <cctype>

namespace cd {

namespace {
// The cast keeps bytes above 127 from reaching std::isspace as negative values, for which its
// behaviour is undefined.
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
} // namespace

std::shared_ptr<Predicate> Predicate::predicateWithFormat(std::string_view format,
                                                          const ns::Value& argument) {
    auto predicate = std::shared_ptr<Predicate>(new Predicate());
    predicate->format_ = std::string(format);
    predicate->value_ = argument;

    size_t i = 0, n = format.size();
    auto skipSpace = [&] {
        while (i < n && isSpace(format[i]))
            ++i;
    };
    skipSpace();
    size_t nameStart = i;
    while (i < n && isNameChar(format[i]))
        ++i;
    if (i == nameStart || std::isdigit(static_cast<unsigned char>(format[nameStart])))
        return predicate;
    std::string_view name = format.substr(nameStart, i - nameStart);
    skipSpace();
    // "==" is tried first; otherwise "=" would match half of it and the second "=" would fail the
    // placeholder test.
    if (format.substr(i, 2) == "==")
        i += 2;
    else if (format.substr(i, 1) == "=")
        i += 1;
    else
        return predicate;
    skipSpace();
    if (format.substr(i, 2) != "%@")
        return predicate;
    i += 2;
    skipSpace();
    if (i != n)
        return predicate;
    predicate->keyPath_ = std::string(name);
    predicate->valid_ = true;
    return predicate;
}

// Copies the parsed state too, so an invalid predicate stays invalid with the new argument.
std::shared_ptr<Predicate> Predicate::predicateWithArgument(const ns::Value& argument) const {
    auto predicate = std::shared_ptr<Predicate>(new Predicate(*this));
    predicate->value_ = argument;
    return predicate;
}

} // namespace cd
