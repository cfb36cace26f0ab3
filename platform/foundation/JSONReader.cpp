#include "foundation/JSONReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace ns {

namespace {

using nlohmann::json;

// Builds the Value from the parser's events. Each open array or object is a
// frame; a finished value goes into the frame below it.
class ValueBuilder {
public:
    explicit ValueBuilder(int maximumDepth) : _maximumDepth(maximumDepth) {}

    bool null() { return add(Value()); }
    bool boolean(bool value) { return add(Value(value)); }
    bool number_integer(json::number_integer_t value) { return add(Value(static_cast<int64_t>(value))); }
    bool number_unsigned(json::number_unsigned_t value) {
        if (value > static_cast<uint64_t>(INT64_MAX))
            return add(Value(static_cast<double>(value)));
        return add(Value(static_cast<int64_t>(value)));
    }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(Value(value)); }
    bool string(json::string_t& value) { return add(Value(std::move(value))); }
    bool binary(json::binary_t& value) {
        return add(Value(Data(std::vector<uint8_t>(value.begin(), value.end()))));
    }

    bool start_object(std::size_t) { return open(true); }
    bool key(json::string_t& key) {
        _frames.back().key = std::move(key);
        return true;
    }
    bool end_object() {
        Frame frame = std::move(_frames.back());
        _frames.pop_back();
        if (frame.single)
            return add(singleValue(std::move(frame.firstKey), std::move(*frame.single)));
        return add(Value(std::move(frame.dictionary)));
    }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() {
        Frame frame = std::move(_frames.back());
        _frames.pop_back();
        return add(Value(std::move(frame.array)));
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& exception) {
        _error = exception.what();
        return false;
    }

    std::optional<Value> result(std::string* error) {
        if (!_error.empty() || !_result) {
            if (error)
                *error = _error.empty() ? "The JSON text could not be read." : _error;
            return std::nullopt;
        }
        return std::move(_result);
    }

private:
    struct Frame {
        bool isObject = false;
        Array array;
        Dictionary dictionary;
        std::string key;
        // The first member while it is the only one: {"$date": ...} needs
        // no dictionary of its own.
        std::string firstKey;
        std::optional<Value> single;
        bool started = false;
    };

    bool open(bool isObject) {
        if (static_cast<int>(_frames.size()) >= _maximumDepth) {
            _error = "The JSON text nests deeper than " + std::to_string(_maximumDepth) + " levels.";
            return false;
        }
        _frames.emplace_back();
        _frames.back().isObject = isObject;
        return true;
    }

    bool add(Value value) {
        if (_frames.empty()) {
            _result = std::move(value);
        } else if (Frame& frame = _frames.back(); frame.isObject) {
            if (!frame.started) {
                frame.started = true;
                frame.firstKey = std::move(frame.key);
                frame.single = std::move(value);
                return true;
            }
            if (frame.single) {
                // A second member: the first one goes into the dictionary after all.
                frame.dictionary.insert_or_assign(std::move(frame.firstKey), std::move(*frame.single));
                frame.single.reset();
            }
            frame.dictionary.insert_or_assign(std::move(frame.key), std::move(value));
        } else {
            frame.array.push_back(std::move(value));
        }
        return true;
    }

    // An object of one member: a tagged date or bytes, or a dictionary.
    static Value singleValue(std::string key, Value value) {
        if (value.isString()) {
            if (key == "$date") {
                Date date;
                if (Date::fromISO8601String(value.asString(), date))
                    return Value(date);
            } else if (key == "$data") {
                if (auto data = Data::dataWithBase64EncodedString(value.asString()))
                    return Value(std::move(*data));
            }
        }
        Dictionary dictionary;
        dictionary.emplace(std::move(key), std::move(value));
        return Value(std::move(dictionary));
    }

    int _maximumDepth;
    std::vector<Frame> _frames;
    std::optional<Value> _result;
    std::string _error;
};

} // namespace

std::optional<Value> JSONReader::read(std::string_view text, std::string* error, int maximumDepth) {
    ValueBuilder builder(maximumDepth);
    try {
        json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json::exception& exception) {
        if (error)
            *error = exception.what();
        return std::nullopt;
    }
    return builder.result(error);
}

} // namespace ns
