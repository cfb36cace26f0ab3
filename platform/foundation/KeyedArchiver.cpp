#include "foundation/KeyedArchiver.h"

#include "foundation/Data.h"
#include "foundation/Log.h"

#include <plist/plist.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string_view>
#include <sys/stat.h>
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

// How deep property lists may nest (a keyed archive nests 4 deep). The property-list library
// parses and frees nested containers recursively, so a deeper list is refused before it sees it.
constexpr size_t maximumPlistNesting = 32;

// Whether the XML property list's containers nest at most `limit` deep. Tags inside comments
// count as well: that refuses more, never less.
bool xmlNestingWithin(std::string_view text, size_t limit) {
    size_t depth = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        std::string_view rest = text.substr(at + 1);
        bool closing = rest.starts_with('/');
        if (closing)
            rest.remove_prefix(1);
        size_t nameLength = rest.starts_with("dict") ? 4 : rest.starts_with("array") ? 5 : 0;
        if (nameLength == 0 || rest.size() <= nameLength)
            continue;
        char after = rest[nameLength];
        if (after != '>' && after != ' ' && after != '/' && after != '\t' && after != '\n' && after != '\r')
            continue;
        size_t end = rest.find('>');
        if (end != std::string_view::npos && end > 0 && rest[end - 1] == '/')
            continue; // <dict/>: an empty container
        if (closing) {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (++depth > limit) {
            return false;
        }
    }
    return true;
}

// Whether the binary property list is well formed enough to walk and its containers (arrays,
// sets, dictionaries) nest at most `limit` deep from its top object, with no cycle.
bool binaryNestingWithin(std::string_view b, size_t limit) {
    if (b.size() < 40)
        return false;
    auto number = [&](size_t at, size_t size, uint64_t& v) {
        if (size < 1 || size > 8 || at > b.size() || b.size() - at < size)
            return false;
        v = 0;
        for (size_t i = 0; i < size; ++i)
            v = v << 8 | uint8_t(b[at + i]);
        return true;
    };
    size_t trailer = b.size() - 32;
    size_t offsetSize = uint8_t(b[trailer + 6]), refSize = uint8_t(b[trailer + 7]);
    uint64_t count = 0, top = 0, table = 0;
    if (!number(trailer + 8, 8, count) || !number(trailer + 16, 8, top) || !number(trailer + 24, 8, table) ||
        offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || count == 0 || top >= count ||
        table > trailer || count > (trailer - table) / offsetSize)
        return false;
    // The object's references (for a container), or false when it does not fit the file.
    auto references = [&](uint64_t object, std::vector<uint64_t>& out) {
        out.clear();
        uint64_t at = 0;
        if (!number(size_t(table + object * offsetSize), offsetSize, at) || at >= trailer)
            return false;
        uint8_t marker = uint8_t(b[at]);
        uint8_t kind = marker >> 4;
        if (kind != 0xA && kind != 0xB && kind != 0xC && kind != 0xD)
            return true;
        uint64_t n = marker & 0xF;
        size_t start = size_t(at) + 1;
        if (n == 0xF) {
            if (start >= trailer || (uint8_t(b[start]) >> 4) != 0x1)
                return false;
            size_t size = size_t(1) << (uint8_t(b[start]) & 0xF);
            if (!number(start + 1, size, n))
                return false;
            start += 1 + size;
        }
        uint64_t refs = kind == 0xD ? n * 2 : n;
        if (n > trailer || refs > (trailer - std::min<size_t>(start, trailer)) / refSize)
            return false;
        for (uint64_t i = 0; i < refs; ++i) {
            uint64_t r = 0;
            if (!number(start + size_t(i) * refSize, refSize, r) || r >= count)
                return false;
            out.push_back(r);
        }
        return true;
    };
    // Depth-first without recursion; each container's depth below it is known once it is left.
    enum : uint8_t { unseen, open, done };
    std::vector<uint8_t> state(size_t(count), unseen);
    std::vector<uint32_t> below(size_t(count), 0);
    struct Frame {
        uint64_t object;
        std::vector<uint64_t> refs;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    auto enter = [&](uint64_t object) {
        Frame f{object, {}};
        if (!references(object, f.refs))
            return false;
        state[object] = open;
        stack.push_back(std::move(f));
        return stack.size() <= limit + 1;
    };
    if (!enter(top))
        return false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next < f.refs.size()) {
            uint64_t r = f.refs[f.next++];
            if (state[r] == open)
                return false; // a cycle
            if (state[r] == unseen && !enter(r))
                return false;
            continue;
        }
        uint32_t depth = 0;
        for (uint64_t r : f.refs)
            depth = std::max(depth, below[r] + 1);
        if (f.refs.empty())
            depth = 0;
        below[f.object] = depth;
        state[f.object] = done;
        stack.pop_back();
        if (depth > limit)
            return false;
    }
    return true;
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
    std::string refusal;
    auto contents = Data::dataWithContentsOfFile(path, FileLimit::archive, &refusal);
    auto damaged = [&](const std::string& reason) {
        ns::Log("Keyed archive %@ not read: %@", path, reason);
        return false;
    };
    if (!contents) {
        // A missing archive is no damage: there is simply nothing kept yet.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)
            return false;
        return damaged(refusal);
    }
    if (contents->length() == 0)
        return damaged("it is empty");
    const auto* bytes = reinterpret_cast<const char*>(contents->bytes());
    const auto length = static_cast<uint32_t>(contents->length());
    KeyedUnarchiver coder;
    Impl& m = *coder.impl_;
    plist_t parsed = nullptr;
    bool binary = plist_is_binary(bytes, length);
    if (!(binary ? binaryNestingWithin({bytes, length}, maximumPlistNesting)
                 : xmlNestingWithin({bytes, length}, maximumPlistNesting)))
        return damaged("it nests deeper than " + std::to_string(maximumPlistNesting) +
                       " levels or is no property list");
    if (binary)
        plist_from_bin(bytes, length, &parsed);
    else
        plist_from_xml(bytes, length, &parsed);
    m.archive.p = parsed;
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT)
        return damaged("it is no property list");
    plist_t archiver = plist_dict_get_item(parsed, "$archiver");
    plist_t top = plist_dict_get_item(parsed, "$top");
    m.objects = plist_dict_get_item(parsed, "$objects");
    if (!archiver || plist_get_node_type(archiver) != PLIST_STRING ||
        stringValue(archiver) != "NSKeyedArchiver" || !top || plist_get_node_type(top) != PLIST_DICT ||
        !m.objects || plist_get_node_type(m.objects) != PLIST_ARRAY)
        return damaged("it is no keyed archive");
    plist_t rootRef = plist_dict_get_item(top, "root");
    if (!rootRef || plist_get_node_type(rootRef) != PLIST_UID)
        return damaged("it has no root object");
    uint64_t uid = 0;
    plist_get_uid_val(rootRef, &uid);
    m.root = m.resolve(uid);
    if (!m.root || m.className(m.root) != className)
        return damaged("its root object is no " + className);
    try {
        decode(coder);
    } catch (const ArchiveError& e) {
        return damaged(e.what());
    }
    return true;
}

} // namespace ns
