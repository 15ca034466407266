/*
 * Implements the dynamic value: typed accessors that read the variant and give nothing for other
 * kinds, lenient readers that also accept number texts, dictionary and dotted-path lookup, and two
 * JSON routes. fromJson converts an already parsed nlohmann::json tree recursively, while
 * parseJson drives nlohmann's SAX parser with ValueBuilder so the Value is built as the text is
 * read; toJson and toJsonText go the other way. Both routes stop at kMaxJsonDepth: fromJson turns
 * a too-deep subtree into null, while parseJson fails the whole parse.
 */
#include "platform/foundation/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/foundation/Object.h"

namespace platform {

// A null pointer leaves the storage empty, so the value reads as Kind::Null and isObject() holds
// only for an actual object.
Value::Value(std::shared_ptr<Object> o) {
    if (o) storage_ = std::move(o);
}

std::optional<Value::Date> Value::date() const {
    if (auto d = std::get_if<Date>(&storage_)) return *d;
    return std::nullopt;
}

std::shared_ptr<Object> Value::object() const {
    if (auto o = std::get_if<std::shared_ptr<Object>>(&storage_)) return *o;
    return nullptr;
}

// kind() is the variant index, so each case knows which alternative std::get may read. Bool reads
// as 1.0 or 0.0; texts and containers give nothing.
std::optional<double> Value::number() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(storage_) ? 1.0 : 0.0;
        case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(storage_));
        case Kind::Real: return std::get<double>(storage_);
        default: return std::nullopt;
    }
}

// Reals are truncated toward zero: 3.9 gives 3 and -3.9 gives -3. NaN, infinities and reals whose
// magnitude reaches 9.2e18 give nothing instead of going through the cast.
std::optional<std::int64_t> Value::integer() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(storage_) ? 1 : 0;
        case Kind::Integer: return std::get<std::int64_t>(storage_);
        case Kind::Real: {
            const double d = std::get<double>(storage_);
            if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return std::nullopt;
            return static_cast<std::int64_t>(d);
        }
        default: return std::nullopt;
    }
}

// Goes through number(), so any non-zero number is true (0.5 included), and a text such as "true"
// gives nothing.
std::optional<bool> Value::boolean() const {
    if (auto n = number()) return *n != 0;
    return std::nullopt;
}

namespace {
// Strips only space, tab, newline and carriage return from both ends, so the lenient readers take
// " 42\n" as 42.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

// For a text, what is left after trimming must parse whole as a base-10 integer; std::from_chars
// takes no '+', hence its removal. A text that is not all digits falls back to the real reading
// and is truncated: "12.7" gives 12 and "1e3" gives 1000. A digit text too long for 64 bits fails
// from_chars as out of range, then fails the range check as a real, so it gives nothing. Non-texts
// use integer().
std::optional<std::int64_t> Value::integerLenient() const {
    if (auto t = text()) {
        std::string_view s = trimmed(*t);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        std::int64_t out = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && ptr == s.data() + s.size() && !s.empty()) return out;
        if (auto d = numberLenient()) {
            if (std::isfinite(*d) && *d < 9.2e18 && *d > -9.2e18) return static_cast<std::int64_t>(*d);
        }
        return std::nullopt;
    }
    return integer();
}

// Like integerLenient but for a double. from_chars in its general format also reads "inf" and
// "nan", which come back here as non-finite numbers. Trailing characters, as in "12px", make the
// whole text fail.
std::optional<double> Value::numberLenient() const {
    if (auto t = text()) {
        std::string_view s = trimmed(*t);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double out = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && ptr == s.data() + s.size() && !s.empty()) return out;
        return std::nullopt;
    }
    return number();
}

// Integral reals below 1e15 in magnitude print without a fraction, so 100000.0 gives "100000".
// Others use %.15g (15 significant digits): 12.5 gives "12.5" and 1e20 gives "1e+20".
std::optional<std::string> Value::textLenient() const {
    switch (kind()) {
        case Kind::Text: return std::get<std::string>(storage_);
        case Kind::Bool: return std::string(std::get<bool>(storage_) ? "1" : "0");
        case Kind::Integer: return std::to_string(std::get<std::int64_t>(storage_));
        case Kind::Real: {
            const double d = std::get<double>(storage_);
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
                return std::to_string(static_cast<std::int64_t>(d));
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15g", d);
            return std::string(buf);
        }
        default: return std::nullopt;
    }
}

// The dictionary's std::less<> comparator lets the string_view key be looked up without building a
// std::string.
const Value* Value::find(std::string_view key) const {
    const auto* dict = dictionary();
    if (!dict) return nullptr;
    auto it = dict->find(key);
    return it == dict->end() ? nullptr : &it->second;
}

// Each round peels off the part before the first dot: "resultCode.token" finds "resultCode" here,
// then "token" inside it. A missing or non-dictionary step makes current null and ends the loop
// with nullptr. A path with no dot is a plain find().
const Value* Value::findPath(std::string_view path) const {
    const Value* current = this;
    while (current) {
        const auto dot = path.find('.');
        if (dot == std::string_view::npos) return current->find(path);
        current = current->find(path.substr(0, dot));
        path.remove_prefix(dot + 1);
    }
    return nullptr;
}

// Any other kind, including an array or a text, is replaced and its content lost. A missing key
// gets a null member. std::map nodes do not move, so the returned reference survives later
// insertions.
Value& Value::operator[](std::string_view key) {
    if (!isDictionary()) storage_ = Dictionary{};
    auto& dict = std::get<Dictionary>(storage_);
    auto it = dict.find(key);
    if (it == dict.end()) it = dict.emplace(std::string(key), Value()).first;
    return it->second;
}

// A text counts as 0, not as its length.
std::size_t Value::size() const {
    if (auto a = array()) return a->size();
    if (auto d = dictionary()) return d->size();
    if (auto d = data()) return d->size();
    return 0;
}

namespace {
// Deeper documents are refused: converting and destroying them recurses once per level.
constexpr int kMaxJsonDepth = 512;

// depth counts the containers above the value; the root is at 0.
Value fromJsonAtDepth(const nlohmann::json& json, int depth);
}  // namespace

Value Value::fromJson(const nlohmann::json& json) { return fromJsonAtDepth(json, 0); }

namespace {
Value fromJsonAtDepth(const nlohmann::json& json, int depth) {
    using T = nlohmann::json::value_t;
    using Array = Value::Array;
    using Dictionary = Value::Dictionary;
    // A subtree beyond the limit becomes null instead of failing, so the rest of the document
    // still converts.
    if (depth > kMaxJsonDepth) return Value();
    switch (json.type()) {
        case T::null:
        case T::discarded: return Value();
        case T::boolean: return Value(json.get<bool>());
        case T::number_integer: return Value(static_cast<long long>(json.get<std::int64_t>()));
        case T::number_unsigned: {
            const auto u = json.get<std::uint64_t>();
            // Values above INT64_MAX become reals and lose exactness: 18446744073709551615 reads
            // as about 1.8e19.
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<long long>(u));
        }
        case T::number_float: return Value(json.get<double>());
        case T::string: return Value(json.get<std::string>());
        case T::array: {
            Array out;
            out.reserve(json.size());
            for (const auto& e : json) out.push_back(fromJsonAtDepth(e, depth + 1));
            return Value(std::move(out));
        }
        // nlohmann::json objects already hold each key once, so emplace never meets a duplicate
        // here.
        case T::object: {
            Dictionary out;
            for (auto it = json.begin(); it != json.end(); ++it)
                out.emplace(it.key(), fromJsonAtDepth(it.value(), depth + 1));
            return Value(std::move(out));
        }
        // Binary has no Value counterpart, so it reads as null.
        case T::binary: return Value();
    }
    return Value();
}
}  // namespace

// Data, dates, objects and null all encode as JSON null. Dictionary members come out in key order,
// as std::map keeps them.
nlohmann::json Value::toJson() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(storage_);
        case Kind::Integer: return std::get<std::int64_t>(storage_);
        case Kind::Real: return std::get<double>(storage_);
        case Kind::Text: return std::get<std::string>(storage_);
        case Kind::Array: {
            auto out = nlohmann::json::array();
            for (const auto& e : std::get<Array>(storage_)) out.push_back(e.toJson());
            return out;
        }
        case Kind::Dictionary: {
            auto out = nlohmann::json::object();
            for (const auto& [k, v] : std::get<Dictionary>(storage_)) out[k] = v.toJson();
            return out;
        }
        default: return nullptr;
    }
}

namespace {
// SAX handler of nlohmann::json that assembles a Value; numbers and duplicate keys read as fromJson reads them.
struct ValueBuilder {
    // One open container. isArray picks whether array or dictionary collects the members, and key
    // holds an object's pending key until its value arrives in put().
    struct Frame {
        bool isArray = false;
        Value::Array array;
        Value::Dictionary dictionary;
        std::string key;
    };
    std::vector<Frame> frames;
    std::optional<Value> root;
    bool tooDeep = false;

    // Refuses a container nested deeper than the limit.
    bool open(Frame frame) {
        // Returning false makes sax_parse stop at once, and tooDeep lets parseJson give the
        // matching reason.
        if (frames.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            tooDeep = true;
            return false;
        }
        frames.push_back(std::move(frame));
        return true;
    }

    // With no open container, the value is the document itself. In an object, a repeated key
    // replaces the earlier value, so the last one wins.
    bool put(Value value) {
        if (frames.empty()) {
            root = std::move(value);
        } else if (Frame& top = frames.back(); top.isArray) {
            top.array.push_back(std::move(value));
        } else {
            top.dictionary.insert_or_assign(std::move(top.key), std::move(value));
        }
        return true;
    }
    bool null() { return put(Value()); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(std::int64_t i) { return put(Value(static_cast<long long>(i))); }
    bool number_unsigned(std::uint64_t u) {
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return put(Value(static_cast<double>(u)));
        return put(Value(static_cast<long long>(u)));
    }
    bool number_float(double d, const std::string&) { return put(Value(d)); }
    bool string(std::string& s) { return put(Value(std::move(s))); }
    bool binary(nlohmann::json::binary_t&) { return put(Value()); }
    bool start_object(std::size_t) { return open(Frame{}); }
    bool key(std::string& k) {
        frames.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        Value done(std::move(frames.back().dictionary));
        frames.pop_back();
        return put(std::move(done));
    }
    bool start_array(std::size_t size) {
        Frame frame;
        frame.isArray = true;
        // A size of -1 means the parser does not know the element count, so nothing is reserved.
        if (size != static_cast<std::size_t>(-1)) frame.array.reserve(size);
        return open(std::move(frame));
    }
    bool end_array() {
        Value done(std::move(frames.back().array));
        frames.pop_back();
        return put(std::move(done));
    }
    // Returning false ends the parse, and parseJson then reports the text as not JSON.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};
}  // namespace

std::optional<Value> Value::parseJson(std::string_view text, std::string* error) {
    // Builds the Value straight from the parser's events, without an intermediate JSON document.
    ValueBuilder builder;
    // A parser failure and a parse that produced no root both count as failure.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder) || !builder.root) {
        if (error) *error = builder.tooDeep ? "the data is nested too deeply" : "the data is not valid JSON";
        return std::nullopt;
    }
    return std::move(builder.root);
}

std::string Value::toJsonText() const {
    // Writes compact output with no indent. Non-ASCII characters stay as UTF-8, and invalid UTF-8
    // in a text is replaced instead of throwing.
    return toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Value::operator==(const Value& other) const {
    // Integers and reals compare by numeric value, so Value(1) == Value(1.0). Bools are left out,
    // so Value(true) differs from Value(1), because variants holding different alternatives are
    // unequal. Arrays and dictionaries compare element by element with this operator, and objects
    // compare by pointer.
    if (isNumber() && other.isNumber() && !isBool() && !other.isBool()) return *number() == *other.number();
    return storage_ == other.storage_;
}

}  // namespace platform
