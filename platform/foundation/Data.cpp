/*
 * Holds a run of bytes in bytes_ and converts it to and from base64, hex text and files. Reading
 * accepts regular files only, up to a limit given by the caller, and can report the reason for a
 * refusal. Writing goes either straight into the target or through a temporary file that is
 * renamed over it; both ways share writeAll().
 */
#include "foundation/Data.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ns {

Data Data::dataWithBytesLength(const void* bytes, size_t length) {
    Data d;
    d.appendBytesLength(bytes, length);
    return d;
}

Data Data::fromString(std::string_view text) {
    return dataWithBytesLength(text.data(), text.size());
}

// other must be a different object, as a vector cannot insert a range of its own elements.
void Data::appendData(const Data& other) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
}

void Data::appendBytesLength(const void* bytes, size_t length) {
    // A null pointer or a length of 0 appends nothing.
    if (!bytes || length == 0)
        return;
    const auto* p = static_cast<const uint8_t*>(bytes);
    bytes_.insert(bytes_.end(), p, p + length);
}

namespace {
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64; -1 for any other character, '=' and white space included.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string Data::base64EncodedString() const {
    std::string out;
    out.reserve((bytes_.size() + 2) / 3 * 4);
    size_t i = 0;
    // Three bytes form 24 bits, written as four groups of 6 bits. The one or two bytes left over
    // are handled below.
    for (; i + 2 < bytes_.size(); i += 3) {
        uint32_t v = (bytes_[i] << 16) | (bytes_[i + 1] << 8) | bytes_[i + 2];
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    if (i + 1 == bytes_.size()) {
        // The single byte 0x4D gives 0x4D0000, whose upper groups are 19 and 16: "TQ==".
        uint32_t v = bytes_[i] << 16;
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes_.size()) {
        // The bytes 0x4D 0x61 give the groups 19, 22 and 4: "TWE=".
        uint32_t v = (bytes_[i] << 16) | (bytes_[i + 1] << 8);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<Data> Data::dataWithBase64EncodedString(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    Data d;
    d.bytes_.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // '=' is accepted only in the last two places of the last group. Anywhere else it
            // reaches base64Value() and is refused, and a letter after it, as in "TQ=A", is
            // refused by the pad check.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else {
                if (pad > 0)
                    return std::nullopt;
                v[k] = base64Value(c);
                if (v[k] < 0)
                    return std::nullopt;
            }
        }
        // "TQ==" gives 19 << 18 | 16 << 12 = 0x4D0000. With two pads only the top byte, 0x4D, is
        // kept; with one pad, two bytes.
        uint32_t w = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        d.bytes_.push_back(static_cast<uint8_t>(w >> 16));
        if (pad < 2)
            d.bytes_.push_back(static_cast<uint8_t>(w >> 8));
        if (pad < 1)
            d.bytes_.push_back(static_cast<uint8_t>(w));
    }
    return d;
}

std::string hexString(const uint8_t* bytes, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Groups of four bytes in hex: five bytes 1 to 5 give "<01020304 05>".
std::string Data::description() const {
    std::string out = "<";
    for (size_t i = 0; i < bytes_.size(); i += 4) {
        if (i > 0)
            out += ' ';
        out += hexString(bytes_.data() + i, std::min<size_t>(4, bytes_.size() - i));
    }
    out += '>';
    return out;
}

std::optional<Data> Data::dataWithContentsOfFile(const std::string& path, size_t maximumLength,
                                                 std::string* refusal) {
    // refusal may be null, and it is left untouched when the read succeeds.
    auto refuse = [&](std::string reason) -> std::optional<Data> {
        if (refusal)
            *refusal = std::move(reason);
        return std::nullopt;
    };
    auto tooLarge = [&] { return refuse("it is larger than " + std::to_string(maximumLength) + " bytes"); };
    // Checked before opening, so that a FIFO is never opened (its opening would wait for a writer)
    // and a device never read; checked again on the opened file, which may have been replaced.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return refuse(errno == ENOENT ? "it does not exist"
                                      : std::string("it cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        return refuse("it is a folder");
    if (!S_ISREG(info.st_mode))
        return refuse("it is no regular file");
    if (uint64_t(info.st_size) > maximumLength)
        return tooLarge();
    // O_NONBLOCK keeps the open from waiting should a FIFO have taken the file's place, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return refuse(std::string("it cannot be read: ") + std::strerror(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse("it is no regular file");
    }
    Data d;
    // The extra byte lets the end of the file show without growing: a 10-byte file gets 11 bytes,
    // the first read fills 10 and the next one answers 0. At the limit, a filled extra byte proves
    // that the file is too large.
    d.bytes_.resize(std::min<uint64_t>(uint64_t(info.st_size), maximumLength) + 1);
    size_t have = 0;
    while (true) {
        if (have == d.bytes_.size()) {
            // The file grew while being read.
            if (have > maximumLength) {
                ::close(fd);
                return tooLarge();
            }
            // Grows to at most one byte above the limit, for example from 11 to 4118 bytes. This
            // also serves files that report a size of 0 but have content, as under /proc.
            d.bytes_.resize(std::min(maximumLength + 1, have * 2 + 4096));
        }
        ssize_t n = ::read(fd, d.bytes_.data() + have, d.bytes_.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first, because close() may change errno.
            int e = errno;
            ::close(fd);
            return refuse(std::string("it cannot be read: ") + std::strerror(e));
        }
        if (n == 0)
            break;
        have += size_t(n);
    }
    ::close(fd);
    if (have > maximumLength)
        return tooLarge();
    d.bytes_.resize(have);
    return d;
}

namespace {

// write() may take fewer bytes than asked, so the loop goes on from where it stopped; an
// interrupted call is repeated.
bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, bool sync) {
    // An existing file is emptied at once, so a failure later on leaves it incomplete. The mode
    // applies only to a newly created file and is narrowed by the umask.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    if (ok && sync)
        ok = ::fsync(fd) == 0;
    // Some file systems report a failed write only on closing.
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

// A unique temporary name beside the target, so the rename stays on one file system.
bool writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes, mode_t permissions) {
    std::string temp = path + ".tmp-XXXXXX";
    // mkstemp() writes the chosen name over the X characters, so it needs a writable buffer ending
    // in a zero byte.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    // mkstemp() creates the file readable by its owner only, so private bytes are never exposed,
    // and fchmod() then sets the exact mode whatever the umask. fsync() comes before the rename,
    // so that after a crash the target's name does not point to unwritten content.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, permissions) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    // The rename replaces the target in one step: readers see the old content or the new, never a
    // mixture. On failure the old target remains and the temporary file is removed.
    if (ok && std::rename(name.data(), path.c_str()) == 0)
        return true;
    ::unlink(name.data());
    return false;
}

} // namespace

bool Data::writeToFileAtomically(const std::string& path, bool atomically) const {
    if (!atomically)
        return writeFile(path, bytes_, false);
    return writeAtomically(path, bytes_, 0644);
}

// Mode 0600 gives access to the owner alone, even when the file replaced was open to others.
bool Data::writeToPrivateFileAtomically(const std::string& path) const {
    return writeAtomically(path, bytes_, 0600);
}

} // namespace ns
