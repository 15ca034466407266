#pragma once
// Root of the answer models, and the mapping shapes that clients apply to decoded answers.
//
// A model declares its properties once with PLATFORM_MODEL and a properties() table (see
// platform/mapping/Mappable.h); the mapper fills it by property name, by the key table replacedKeyFromPropertyName()
// (dotted keys such as "resultCode.token" are paths into nested dictionaries) and the element-class table
// objectClassInArray(). Properties are public members: Text, Number, Bool, std::shared_ptr<Model>, ModelArray<Model>
// (platform/mapping/PropertyTypes.h).
//
// Client shapes: what a client reads from a success (common/AnswerEnvelope tells a success from a refusal first).
// The Value shapes below them are the same readings as plain values (the model, or the empty dictionary / empty
// array).

#include <memory>
#include <optional>

#include "common/Answer.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/mapping/Conversion.h"
#include "platform/mapping/ModelDescription.h"
#include "platform/mapping/ModelMapper.h"
#include "platform/mapping/PropertyTypes.h"

class BaseModel : public platform::Object, public platform::mapping::Mappable {
    PLATFORM_MODEL(BaseModel, platform::Object)

public:
    // Kept: part of the model base's contract for a database-mapping layer; no screen calls them.
    // The optional class-level table of such a layer: none (no model is stored in a database).
    static std::optional<platform::Value> tableMapping() { return std::nullopt; }
    static std::optional<platform::Value> getTableMapping() { return tableMapping(); }
    // The database object such a layer would ask for: none.
    static std::shared_ptr<platform::Object> getDatabase() { return nullptr; }

    // The whole answer mapped to a new M when it is a dictionary; otherwise unusable.
    template <class M>
    static Answer<M> mapped(const platform::Value& answer) {
        if (!answer.isDictionary()) return Answer<M>::unusable(kNotAnObject);
        return Answer<M>::of(platform::mapping::ModelMapper::make<M>(answer));
    }
    // The answer's "resultCode" mapped to a new M when that is a dictionary; otherwise unusable.
    template <class M>
    static Answer<M> payload(const platform::Value& answer) {
        const platform::Value* payload = answer.find("resultCode");
        if (!payload || !payload->isDictionary()) return Answer<M>::unusable(kNoPayloadObject);
        return Answer<M>::of(platform::mapping::ModelMapper::make<M>(*payload));
    }
    // One new M per dictionary in the answer's "resultCode" array, in order; none when the answer is not a
    // dictionary, "resultCode" is not an array, or (with requireSuccessCode) "code" is not 100000.
    template <class M>
    static Page<M> rows(const platform::Value& answer, bool requireSuccessCode = false) {
        if (requireSuccessCode && !isSuccess(answer)) return {};
        const platform::Value* payload = answer.find("resultCode");
        if (!payload || !payload->isArray()) return {};
        return platform::mapping::ModelMapper::makeArray<M>(*payload);
    }
    // rows<M> as an answer: always a page, empty when there are none.
    template <class M>
    static Answer<Page<M>> page(const platform::Value& answer) {
        return Answer<Page<M>>::of(rows<M>(answer));
    }
    // The decoded answer itself when it is a dictionary; otherwise unusable.
    static Answer<platform::Value> dictionary(const platform::Value& answer);

    static constexpr const char* kNotAnObject = "the answer is not a JSON object";
    static constexpr const char* kNoPayloadObject = "the answer's resultCode is not an object";

    // The Value shapes. Single model: mapped<M> as a value, or the empty dictionary.
    template <class M>
    static platform::Value singleModel(const platform::Value& answer) {
        return valueOf(mapped<M>(answer));
    }
    // Payload model: payload<M> as a value, or the empty dictionary.
    template <class M>
    static platform::Value payloadModel(const platform::Value& answer) {
        return valueOf(payload<M>(answer));
    }
    // List: rows<M> as an array of values (the empty array when there are none).
    template <class M>
    static platform::Value modelList(const platform::Value& answer, bool requireSuccessCode = false) {
        platform::Value::Array out;
        for (auto& model : rows<M>(answer, requireSuccessCode)) out.push_back(asValue(model));
        return platform::Value(std::move(out));
    }
    // Pass-through: the answer itself when it is a dictionary; otherwise the empty dictionary.
    static platform::Value passThrough(const platform::Value& answer) {
        return answer.isDictionary() ? answer : emptyDictionary();
    }

    // Whether the answer is a dictionary whose "code" is success, as AnswerCode reads it.
    static bool isSuccess(const platform::Value& answer);

    static platform::Value emptyDictionary() { return platform::Value(platform::Value::Dictionary{}); }
    static platform::Value emptyArray() { return platform::Value(platform::Value::Array{}); }
    template <class M>
    static platform::Value asValue(const std::shared_ptr<M>& model) {
        return platform::Value(std::static_pointer_cast<platform::Object>(model));
    }

private:
    template <class M>
    static platform::Value valueOf(const Answer<M>& answer) {
        const auto* model = answer.value();
        return model ? asValue(*model) : emptyDictionary();
    }
};
