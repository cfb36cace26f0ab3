#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

// The largest local files read, by kind (docs/conventions.md "Outside input"). A file that is
// larger, or no regular file (a folder, a device, a FIFO, a link to one), is not read.
namespace FileLimit {
constexpr size_t archive = 16u << 20;      // keyed archives (the reader's state files)
constexpr size_t keychainItem = 64u << 10; // sealed keychain items
constexpr size_t keychainKey = 4096;       // keychain sealing keys
constexpr size_t settings = 16u << 20;     // user defaults, layouts, bundle settings and texts
constexpr size_t anyFile = 512u << 20;     // everything else: pictures, documents
} // namespace FileLimit

// A buffer of bytes.
class Data {
public:
    Data() = default;
    Data(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    static Data dataWithBytesLength(const void* bytes, size_t length);
    static Data fromString(std::string_view text);
    // Nothing when the text is not valid base64.
    static std::optional<Data> dataWithBase64EncodedString(std::string_view text);
    // The bytes of a regular file (a link to one is followed) of at most maximumLength bytes;
    // nothing when the file is missing, is no regular file, is larger or cannot be read, and then
    // the reason in refusal ("it does not exist", "it is no regular file", ...) when given.
    static std::optional<Data> dataWithContentsOfFile(const std::string& path,
                                                      size_t maximumLength = FileLimit::anyFile,
                                                      std::string* refusal = nullptr);

    size_t length() const { return bytes_.size(); }
    const uint8_t* bytes() const { return bytes_.data(); }
    std::vector<uint8_t>& vector() { return bytes_; }
    const std::vector<uint8_t>& vector() const { return bytes_; }

    void appendData(const Data& other);
    void appendBytesLength(const void* bytes, size_t length);
    // Grows with zero bytes or cuts.
    void setLength(size_t length) { bytes_.resize(length); }

    // The bytes as a text (no check of their encoding).
    std::string toString() const { return std::string(bytes_.begin(), bytes_.end()); }
    std::string base64EncodedString() const;
    // "<01020304 0506>", the text "%@" shows.
    std::string description() const;

    // Atomically: written to a temporary file beside the path, then renamed over it.
    bool writeToFileAtomically(const std::string& path, bool atomically) const;
    // Atomically, into a file only its owner may read or write (0600): for secrets.
    bool writeToPrivateFileAtomically(const std::string& path) const;

    friend bool operator==(const Data& a, const Data& b) { return a.bytes_ == b.bytes_; }
    friend bool operator!=(const Data& a, const Data& b) { return a.bytes_ != b.bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// The bytes in lower-case hexadecimal, two digits a byte.
std::string hexString(const uint8_t* bytes, size_t length);

} // namespace ns
