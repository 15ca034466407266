#pragma once
// One dynamic value type for parameters, decoded answers, notification payloads and stored settings.
// Decoded JSON keeps apart an absent key (find() gives nullptr), JSON null, numbers and texts.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Object;

class Value {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Data, Array, Dictionary, Date, Object };

    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value, std::less<>>;
    using Data = std::vector<std::uint8_t>;
    struct Date {
        double secondsSince1970 = 0;
        bool operator==(const Date&) const = default;
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : storage_(b) {}
    Value(int i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(long i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(unsigned i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(double d) : storage_(d) {}
    Value(const char* s) : storage_(std::string(s ? s : "")) {}
    Value(std::string s) : storage_(std::move(s)) {}
    Value(std::string_view s) : storage_(std::string(s)) {}
    Value(Data d) : storage_(std::move(d)) {}
    Value(Array a) : storage_(std::move(a)) {}
    Value(Dictionary d) : storage_(std::move(d)) {}
    Value(Date d) : storage_(d) {}
    Value(std::shared_ptr<Object> o);

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isNumber() const { return isInteger() || isReal() || isBool(); }
    bool isText() const { return kind() == Kind::Text; }
    bool isData() const { return kind() == Kind::Data; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isObject() const { return kind() == Kind::Object; }

    // Typed access: nullptr / empty when the value is of another kind.
    const std::string* text() const { return std::get_if<std::string>(&storage_); }
    const Data* data() const { return std::get_if<Data>(&storage_); }
    const Array* array() const { return std::get_if<Array>(&storage_); }
    Array* array() { return std::get_if<Array>(&storage_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&storage_); }
    Dictionary* dictionary() { return std::get_if<Dictionary>(&storage_); }
    std::optional<Date> date() const;
    std::shared_ptr<Object> object() const;
    template <class T>
    std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(object()); }

    // Numbers only (bool counts as 0/1).
    std::optional<double> number() const;
    std::optional<std::int64_t> integer() const;
    std::optional<bool> boolean() const;
    // Lenient readings the app relies on: a number, or a text that reads entirely as one.
    std::optional<std::int64_t> integerLenient() const;
    std::optional<double> numberLenient() const;
    // Text form of a text or a number (numbers as their shortest decimal text).
    std::optional<std::string> textLenient() const;

    // Dictionary member; nullptr when absent or when this is not a dictionary.
    const Value* find(std::string_view key) const;
    // Dotted path through nested dictionaries ("resultCode.token").
    const Value* findPath(std::string_view path) const;
    // Mutable member access: turns a non-dictionary into an empty dictionary first.
    Value& operator[](std::string_view key);
    std::size_t size() const;  // elements of an array or dictionary, bytes of data, else 0

    // JSON: texts, numbers, bool, null, arrays and objects; data become Base64-free arrays of bytes are not JSON,
    // so they, dates and objects encode as null.
    static Value fromJson(const nlohmann::json& json);
    nlohmann::json toJson() const;
    // Parses any top-level JSON value; nullopt (with a reason) for text that is not JSON.
    static std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);
    std::string toJsonText() const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Data, Array, Dictionary, Date,
                 std::shared_ptr<Object>>
        storage_;
};

}  // namespace platform
