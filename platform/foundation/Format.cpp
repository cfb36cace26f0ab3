#include "foundation/Format.h"

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "foundation/Value.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace ns {

FormatArg makeFormatArg(const Value& value) {
    FormatArg a;
    switch (value.kind()) {
    case Value::Kind::Null:
        break;
    case Value::Kind::Bool:
    case Value::Kind::Integer:
        a.type = FormatArg::Type::Signed;
        a.i = value.asInt64();
        break;
    case Value::Kind::Real:
        a.type = FormatArg::Type::Real;
        a.d = value.asDouble();
        break;
    default:
        a.type = FormatArg::Type::Text;
        a.text = value.description();
        break;
    }
    return a;
}

namespace {
FormatArg textArg(std::string text) {
    FormatArg a;
    a.type = FormatArg::Type::Text;
    a.text = std::move(text);
    return a;
}
} // namespace

FormatArg makeFormatArg(const Error& error) {
    return textArg(error.description());
}
FormatArg makeFormatArg(const Date& date) {
    return textArg(date.description());
}
FormatArg makeFormatArg(const Data& data) {
    return textArg(data.description());
}

namespace {

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    std::string length;
    char conversion = 0;
};

// The text of an argument for "%@" and "%s".
std::string textOf(const FormatArg* a) {
    if (!a)
        return "(null)";
    switch (a->type) {
    case FormatArg::Type::Text:
        return a->text;
    case FormatArg::Type::Null:
        return "(null)";
    case FormatArg::Type::Signed:
        return std::to_string(a->i);
    case FormatArg::Type::Unsigned:
        return std::to_string(a->u);
    case FormatArg::Type::Real:
        return Value(a->d).stringValue();
    case FormatArg::Type::Pointer: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%p", a->p);
        return buffer;
    }
    }
    return "";
}

int64_t signedOf(const FormatArg* a) {
    if (!a)
        return 0;
    switch (a->type) {
    case FormatArg::Type::Signed:
        return a->i;
    case FormatArg::Type::Unsigned:
        return static_cast<int64_t>(a->u);
    case FormatArg::Type::Real:
        return std::isfinite(a->d) ? static_cast<int64_t>(a->d) : 0;
    case FormatArg::Type::Pointer:
        return static_cast<int64_t>(reinterpret_cast<uintptr_t>(a->p));
    default:
        return 0;
    }
}

double realOf(const FormatArg* a) {
    if (!a)
        return 0;
    switch (a->type) {
    case FormatArg::Type::Signed:
        return static_cast<double>(a->i);
    case FormatArg::Type::Unsigned:
        return static_cast<double>(a->u);
    case FormatArg::Type::Real:
        return a->d;
    default:
        return 0;
    }
}

size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// The first count code points of s.
std::string prefixCodePoints(const std::string& s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == count)
                return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

void appendPadded(std::string& out, std::string text, const Spec& spec) {
    if (spec.precision >= 0)
        text = prefixCodePoints(text, static_cast<size_t>(spec.precision));
    size_t n = codePoints(text);
    if (spec.width > 0 && n < static_cast<size_t>(spec.width)) {
        std::string pad(static_cast<size_t>(spec.width) - n, ' ');
        if (spec.flags.find('-') != std::string::npos)
            out += text + pad;
        else
            out += pad + text;
    } else {
        out += text;
    }
}

// printf with a rebuilt conversion and one value.
template <typename T>
void appendPrintf(std::string& out, const Spec& spec, const char* length, char conversion, T value) {
    std::string f = "%" + spec.flags;
    if (spec.width >= 0)
        f += std::to_string(spec.width);
    if (spec.precision >= 0)
        f += "." + std::to_string(spec.precision);
    f += length;
    f += conversion;
    char small[128];
    int n = std::snprintf(small, sizeof small, f.c_str(), value);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof small) {
        out.append(small, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), f.c_str(), value);
    out.append(big.data(), static_cast<size_t>(n));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string formatArgs(const char* fmt, const FormatArg* args, size_t count) {
    std::string out;
    if (!fmt)
        return out;
    size_t next = 0;
    auto take = [&](int position) -> const FormatArg* {
        size_t index = position > 0 ? static_cast<size_t>(position - 1) : next++;
        return index < count ? &args[index] : nullptr;
    };
    const char* p = fmt;
    while (*p) {
        if (*p != '%') {
            const char* q = std::strchr(p, '%');
            size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
            out.append(p, n);
            p += n;
            continue;
        }
        const char* start = p++;
        Spec spec;
        // Positional argument "%2$@".
        int position = 0;
        {
            const char* q = p;
            int v = 0;
            while (isDigit(*q))
                v = v * 10 + (*q++ - '0');
            if (q != p && *q == '$' && v > 0) {
                position = v;
                p = q + 1;
            }
        }
        while (*p && std::strchr("-+ #0'", *p))
            spec.flags += *p++;
        if (*p == '*') {
            ++p;
            spec.width = static_cast<int>(signedOf(take(0)));
            if (spec.width < 0) {
                spec.flags += '-';
                spec.width = -spec.width;
            }
        } else {
            while (isDigit(*p))
                spec.width = (spec.width < 0 ? 0 : spec.width * 10) + (*p++ - '0');
        }
        if (*p == '.') {
            ++p;
            spec.precision = 0;
            if (*p == '*') {
                ++p;
                spec.precision = static_cast<int>(signedOf(take(0)));
                if (spec.precision < 0)
                    spec.precision = -1;
            } else {
                while (isDigit(*p))
                    spec.precision = spec.precision * 10 + (*p++ - '0');
            }
        }
        while (*p && std::strchr("hlqLzjt", *p))
            spec.length += *p++;
        spec.conversion = *p;
        if (!*p) {
            out.append(start);
            break;
        }
        ++p;
        const bool wide = !spec.length.empty() && spec.length != "h" && spec.length != "hh";
        switch (spec.conversion) {
        case '%':
            out += '%';
            break;
        case '@':
        case 's':
            appendPadded(out, textOf(take(position)), spec);
            break;
        case 'd':
        case 'i': {
            int64_t v = signedOf(take(position));
            if (spec.length == "h")
                v = static_cast<short>(v);
            else if (spec.length == "hh")
                v = static_cast<signed char>(v);
            appendPrintf(out, spec, "ll", 'd', static_cast<long long>(v));
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            uint64_t v = static_cast<uint64_t>(signedOf(take(position)));
            if (spec.length == "h")
                v = static_cast<unsigned short>(v);
            else if (spec.length == "hh")
                v = static_cast<unsigned char>(v);
            else if (!wide)
                v = static_cast<uint32_t>(v);
            appendPrintf(out, spec, "ll", spec.conversion, static_cast<unsigned long long>(v));
            break;
        }
        case 'c': {
            const FormatArg* a = take(position);
            std::string text;
            if (a && a->type == FormatArg::Type::Text)
                text = a->text.substr(0, 1);
            else
                text = std::string(1, static_cast<char>(signedOf(a)));
            Spec s = spec;
            s.precision = -1;
            appendPadded(out, text, s);
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            appendPrintf(out, spec, "", spec.conversion, realOf(take(position)));
            break;
        case 'p': {
            const FormatArg* a = take(position);
            appendPrintf(out, spec, "", 'p', a && a->type == FormatArg::Type::Pointer ? a->p : nullptr);
            break;
        }
        default:
            // Not a conversion: kept as written.
            out.append(start, static_cast<size_t>(p - start));
            break;
        }
    }
    return out;
}

} // namespace ns
