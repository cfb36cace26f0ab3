#include "foundation/KeyedArchiver.h"

#include "foundation/Data.h"

#include <plist/plist.h>

#include <map>
#include <vector>

namespace ns {

namespace {

// Owns one property-list node tree.
struct Node {
    plist_t p = nullptr;
    explicit Node(plist_t node = nullptr) : p(node) {}
    ~Node() {
        if (p)
            plist_free(p);
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    plist_t release() {
        plist_t r = p;
        p = nullptr;
        return r;
    }
};

// Index sets larger than this are taken for damage.
constexpr uint64_t maximumArchivedIndexes = 1000000;

const char* const classHierarchies[][4] = {
    {"NSDate", "NSObject", nullptr, nullptr},
    {"NSMutableIndexSet", "NSIndexSet", "NSObject", nullptr},
};

void appendVarint(std::string& out, uint64_t v) {
    do {
        uint8_t byte = v & 0x7f;
        v >>= 7;
        out.push_back(char(v ? byte | 0x80 : byte));
    } while (v);
}

bool readVarint(const std::string& in, size_t& at, uint64_t& v) {
    v = 0;
    for (int shift = 0; at < in.size() && shift < 64; shift += 7) {
        uint8_t byte = uint8_t(in[at++]);
        v |= uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

std::string stringValue(plist_t node) {
    char* s = nullptr;
    plist_get_string_val(node, &s);
    std::string out = s ? s : "";
    free(s);
    return out;
}

} // namespace

struct KeyedArchiver::Impl {
    Node objects{plist_new_array()};
    Node root{plist_new_dict()};
    std::map<std::string, uint64_t> classes;

    uint64_t add(plist_t object) {
        plist_array_append_item(objects.p, object);
        return plist_array_get_size(objects.p) - 1;
    }
    uint64_t classUID(const std::string& name) {
        if (auto it = classes.find(name); it != classes.end())
            return it->second;
        plist_t c = plist_new_dict();
        plist_dict_set_item(c, "$classname", plist_new_string(name.c_str()));
        plist_t chain = plist_new_array();
        bool known = false;
        for (auto& h : classHierarchies)
            if (name == h[0]) {
                known = true;
                for (int i = 0; i < 4 && h[i]; ++i)
                    plist_array_append_item(chain, plist_new_string(h[i]));
            }
        if (!known) {
            plist_array_append_item(chain, plist_new_string(name.c_str()));
            plist_array_append_item(chain, plist_new_string("NSObject"));
        }
        plist_dict_set_item(c, "$classes", chain);
        return classes[name] = add(c);
    }
    void set(const std::string& key, plist_t object) {
        plist_dict_set_item(root.p, key.c_str(), plist_new_uid(add(object)));
    }
};

KeyedArchiver::KeyedArchiver() : impl_(std::make_unique<Impl>()) {
    plist_array_append_item(impl_->objects.p, plist_new_string("$null"));
    plist_array_append_item(impl_->objects.p, plist_new_string("$root"));
}

KeyedArchiver::~KeyedArchiver() = default;

void KeyedArchiver::encodeStringForKey(const std::string& value, const std::string& key) {
    impl_->set(key, plist_new_string(value.c_str()));
}

void KeyedArchiver::encodeDateForKey(const Date& value, const std::string& key) {
    plist_t d = plist_new_dict();
    plist_dict_set_item(d, "$class", plist_new_uid(impl_->classUID("NSDate")));
    plist_dict_set_item(d, "NS.time", plist_new_real(value.timeIntervalSinceReferenceDate()));
    impl_->set(key, d);
}

void KeyedArchiver::encodeIntegerNumberForKey(int64_t value, const std::string& key) {
    impl_->set(key, plist_new_uint(uint64_t(value)));
}

void KeyedArchiver::encodeUnsignedNumberForKey(uint64_t value, const std::string& key) {
    impl_->set(key, plist_new_uint(value));
}

void KeyedArchiver::encodeIndexSetForKey(const IndexSet& value, const std::string& key) {
    plist_t d = plist_new_dict();
    plist_dict_set_item(d, "$class", plist_new_uid(impl_->classUID("NSMutableIndexSet")));
    auto ranges = value.ranges();
    plist_dict_set_item(d, "NSRangeCount", plist_new_uint(ranges.size()));
    if (ranges.size() == 1) {
        plist_dict_set_item(d, "NSLocation", plist_new_uint(ranges[0].first));
        plist_dict_set_item(d, "NSLength", plist_new_uint(ranges[0].second));
    } else if (ranges.size() > 1) {
        std::string data;
        for (auto& [location, length] : ranges) {
            appendVarint(data, location);
            appendVarint(data, length);
        }
        plist_dict_set_item(d, "NSRangeData", plist_new_data(data.data(), data.size()));
    }
    impl_->set(key, d);
}

bool KeyedArchiver::archiveRootObjectToFile(const std::string& className,
                                            const std::function<void(KeyedArchiver&)>& encode,
                                            const std::string& path) {
    KeyedArchiver coder;
    Impl& m = *coder.impl_;
    uint64_t cls = m.classUID(className);
    plist_dict_set_item(m.root.p, "$class", plist_new_uid(cls));
    encode(coder);
    plist_array_set_item(m.objects.p, m.root.release(), 1);

    Node archive(plist_new_dict());
    plist_dict_set_item(archive.p, "$version", plist_new_uint(100000));
    plist_dict_set_item(archive.p, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(1));
    plist_dict_set_item(archive.p, "$top", top);
    plist_dict_set_item(archive.p, "$objects", m.objects.release());

    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(archive.p, &bytes, &length);
    if (!bytes)
        return false;
    // Data's atomic write: a unique temporary file beside the path, flushed to disk, then renamed over it.
    bool ok = Data::dataWithBytesLength(bytes, length).writeToFileAtomically(path, true);
    plist_to_bin_free(bytes);
    return ok;
}

struct KeyedUnarchiver::Impl {
    Node archive;
    plist_t objects = nullptr;
    plist_t root = nullptr;

    // The object a key of the root refers to; nullptr when absent or nil.
    plist_t object(const std::string& key) const {
        plist_t ref = plist_dict_get_item(root, key.c_str());
        if (!ref)
            return nullptr;
        if (plist_get_node_type(ref) != PLIST_UID)
            throw ArchiveError("the key " + key + " holds no object reference");
        uint64_t uid = 0;
        plist_get_uid_val(ref, &uid);
        plist_t o = resolve(uid);
        if (!o)
            throw ArchiveError("the key " + key + " refers outside the archive");
        return uid == 0 ? nullptr : o;
    }
    plist_t resolve(uint64_t uid) const {
        return uid < plist_array_get_size(objects) ? plist_array_get_item(objects, uint32_t(uid)) : nullptr;
    }
    // The class name of an object dictionary, empty when it has none.
    std::string className(plist_t o) const {
        if (!o || plist_get_node_type(o) != PLIST_DICT)
            return "";
        plist_t ref = plist_dict_get_item(o, "$class");
        if (!ref || plist_get_node_type(ref) != PLIST_UID)
            return "";
        uint64_t uid = 0;
        plist_get_uid_val(ref, &uid);
        plist_t c = resolve(uid);
        plist_t name =
            c && plist_get_node_type(c) == PLIST_DICT ? plist_dict_get_item(c, "$classname") : nullptr;
        return name && plist_get_node_type(name) == PLIST_STRING ? stringValue(name) : "";
    }
    static uint64_t uintMember(plist_t dict, const char* key) {
        plist_t v = plist_dict_get_item(dict, key);
        if (!v || plist_get_node_type(v) != PLIST_UINT)
            throw ArchiveError(std::string("no number under ") + key);
        uint64_t out = 0;
        plist_get_uint_val(v, &out);
        return out;
    }
};

KeyedUnarchiver::KeyedUnarchiver() : impl_(std::make_unique<Impl>()) {}

KeyedUnarchiver::~KeyedUnarchiver() = default;

bool KeyedUnarchiver::containsValueForKey(const std::string& key) const {
    return plist_dict_get_item(impl_->root, key.c_str()) != nullptr;
}

std::optional<std::string> KeyedUnarchiver::decodeStringForKey(const std::string& key) const {
    plist_t o = impl_->object(key);
    if (!o)
        return std::nullopt;
    if (plist_get_node_type(o) != PLIST_STRING)
        throw ArchiveError("the key " + key + " holds no string");
    return stringValue(o);
}

std::optional<Date> KeyedUnarchiver::decodeDateForKey(const std::string& key) const {
    plist_t o = impl_->object(key);
    if (!o)
        return std::nullopt;
    if (impl_->className(o) != "NSDate")
        throw ArchiveError("the key " + key + " holds no date");
    plist_t t = plist_dict_get_item(o, "NS.time");
    if (!t || plist_get_node_type(t) != PLIST_REAL)
        throw ArchiveError("the date under " + key + " has no time");
    double seconds = 0;
    plist_get_real_val(t, &seconds);
    return Date::dateWithTimeIntervalSinceReferenceDate(seconds);
}

std::optional<int64_t> KeyedUnarchiver::decodeIntegerNumberForKey(const std::string& key) const {
    auto v = decodeUnsignedNumberForKey(key);
    return v ? std::optional<int64_t>(int64_t(*v)) : std::nullopt;
}

std::optional<uint64_t> KeyedUnarchiver::decodeUnsignedNumberForKey(const std::string& key) const {
    plist_t o = impl_->object(key);
    if (!o)
        return std::nullopt;
    if (plist_get_node_type(o) != PLIST_UINT)
        throw ArchiveError("the key " + key + " holds no integer number");
    uint64_t v = 0;
    plist_get_uint_val(o, &v);
    return v;
}

std::optional<IndexSet> KeyedUnarchiver::decodeIndexSetForKey(const std::string& key) const {
    plist_t o = impl_->object(key);
    if (!o)
        return std::nullopt;
    std::string cls = impl_->className(o);
    if (cls != "NSIndexSet" && cls != "NSMutableIndexSet")
        throw ArchiveError("the key " + key + " holds no index set");
    uint64_t count = Impl::uintMember(o, "NSRangeCount");
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    if (count == 1) {
        ranges.emplace_back(Impl::uintMember(o, "NSLocation"), Impl::uintMember(o, "NSLength"));
    } else if (count > 1) {
        plist_t d = plist_dict_get_item(o, "NSRangeData");
        if (!d || plist_get_node_type(d) != PLIST_DATA)
            throw ArchiveError("the index set under " + key + " has no ranges");
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(d, &bytes, &length);
        std::string data(bytes ? bytes : "", bytes ? length : 0);
        free(bytes);
        size_t at = 0;
        for (uint64_t i = 0; i < count; ++i) {
            uint64_t location, len;
            if (!readVarint(data, at, location) || !readVarint(data, at, len))
                throw ArchiveError("the index set under " + key + " is cut short");
            ranges.emplace_back(location, len);
        }
    }
    IndexSet set;
    uint64_t total = 0;
    for (auto& [location, length] : ranges) {
        total += length;
        if (length > maximumArchivedIndexes || total > maximumArchivedIndexes ||
            location > UINT64_MAX - length)
            throw ArchiveError("the index set under " + key + " is too large");
        set.addIndexesInRange(location, length);
    }
    return set;
}

bool KeyedUnarchiver::unarchiveObjectWithFile(const std::string& path, const std::string& className,
                                              const std::function<void(KeyedUnarchiver&)>& decode) {
    auto contents = Data::dataWithContentsOfFile(path);
    if (!contents || contents->length() == 0 || contents->length() > (16u << 20))
        return false;
    const auto* bytes = reinterpret_cast<const char*>(contents->bytes());
    const auto length = static_cast<uint32_t>(contents->length());
    KeyedUnarchiver coder;
    Impl& m = *coder.impl_;
    plist_t parsed = nullptr;
    if (plist_is_binary(bytes, length))
        plist_from_bin(bytes, length, &parsed);
    else
        plist_from_xml(bytes, length, &parsed);
    m.archive.p = parsed;
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT)
        return false;
    plist_t archiver = plist_dict_get_item(parsed, "$archiver");
    plist_t top = plist_dict_get_item(parsed, "$top");
    m.objects = plist_dict_get_item(parsed, "$objects");
    if (!archiver || plist_get_node_type(archiver) != PLIST_STRING ||
        stringValue(archiver) != "NSKeyedArchiver" || !top || plist_get_node_type(top) != PLIST_DICT ||
        !m.objects || plist_get_node_type(m.objects) != PLIST_ARRAY)
        return false;
    plist_t rootRef = plist_dict_get_item(top, "root");
    if (!rootRef || plist_get_node_type(rootRef) != PLIST_UID)
        return false;
    uint64_t uid = 0;
    plist_get_uid_val(rootRef, &uid);
    m.root = m.resolve(uid);
    if (!m.root || m.className(m.root) != className)
        return false;
    try {
        decode(coder);
    } catch (const ArchiveError&) {
        return false;
    }
    return true;
}

} // namespace ns
