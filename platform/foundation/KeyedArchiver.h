#pragma once
// Keyed archives: an object's fields by key, written as the platform's keyed archive in a
// binary property list (a "$objects" table, "$top"/"root" naming the root object, classes
// by name), so that other property-list readers read it.

#include "foundation/Date.h"
#include "foundation/IndexSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace ns {

// Raised while decoding when a key holds another type than the one asked for; the
// unarchiving operations catch it.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeyedArchiver {
public:
    ~KeyedArchiver();
    // The fields of the object being encoded, in the order of the calls.
    void encodeStringForKey(const std::string& value, const std::string& key);
    void encodeDateForKey(const Date& value, const std::string& key);
    void encodeIntegerNumberForKey(int64_t value, const std::string& key);
    void encodeUnsignedNumberForKey(uint64_t value, const std::string& key);
    void encodeIndexSetForKey(const IndexSet& value, const std::string& key);

    // Writes an archive whose root object is of the class, its fields given by encode, to the
    // path (replacing the file atomically); answers whether it was written.
    static bool archiveRootObjectToFile(const std::string& className,
                                        const std::function<void(KeyedArchiver&)>& encode,
                                        const std::string& path);

private:
    KeyedArchiver();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class KeyedUnarchiver {
public:
    ~KeyedUnarchiver();
    bool containsValueForKey(const std::string& key) const;
    // A key that is absent gives nothing; one of another type raises ArchiveError.
    std::optional<std::string> decodeStringForKey(const std::string& key) const;
    std::optional<Date> decodeDateForKey(const std::string& key) const;
    std::optional<int64_t> decodeIntegerNumberForKey(const std::string& key) const;
    std::optional<uint64_t> decodeUnsignedNumberForKey(const std::string& key) const;
    std::optional<IndexSet> decodeIndexSetForKey(const std::string& key) const;

    // Reads the archive at the path and hands its root object's decoder to decode; false when
    // the file is missing or no keyed archive, its root is of another class, or decode met a
    // type it did not expect.
    static bool unarchiveObjectWithFile(const std::string& path, const std::string& className,
                                        const std::function<void(KeyedUnarchiver&)>& decode);

private:
    KeyedUnarchiver();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ns
