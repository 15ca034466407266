#pragma once
// Root of the answer models, and the mapping shapes that clients apply to decoded answers.
//
// A model declares its properties once with PLATFORM_MODEL and a properties() table (see
// platform/mapping/Mappable.h); the mapper fills it by property name, by the key table replacedKeyFromPropertyName()
// (dotted keys such as "resultCode.token" are paths into nested dictionaries) and the element-class table
// objectClassInArray(). Properties are public members: Text, Number, Bool, std::shared_ptr<Model>, ModelArray<Model>
// (platform/mapping/PropertyTypes.h).
//
// Client shapes: a client maps each decoded answer with one of these, and the value it sends on is either the model
// (a Value holding the object) / an array of models, or the empty dictionary / empty array.

#include <memory>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/mapping/Conversion.h"
#include "platform/mapping/ModelDescription.h"
#include "platform/mapping/ModelMapper.h"
#include "platform/mapping/PropertyTypes.h"

class BaseModel : public platform::Object, public platform::mapping::Mappable {
    PLATFORM_MODEL(BaseModel, platform::Object)

public:
    // The optional class-level table of a database-mapping layer: none (no model is stored in a database).
    static std::optional<platform::Value> tableMapping() { return std::nullopt; }
    static std::optional<platform::Value> getTableMapping() { return tableMapping(); }
    // The database object such a layer would ask for: none.
    static std::shared_ptr<platform::Object> getDatabase() { return nullptr; }

    // Single model: a new M mapped from the whole answer when it is a dictionary; otherwise the empty dictionary.
    template <class M>
    static platform::Value singleModel(const platform::Value& answer) {
        if (!answer.isDictionary()) return emptyDictionary();
        return asValue(platform::mapping::ModelMapper::make<M>(answer));
    }
    // Payload model: a new M mapped from the answer's "resultCode" when that is a dictionary; otherwise the empty
    // dictionary.
    template <class M>
    static platform::Value payloadModel(const platform::Value& answer) {
        const platform::Value* payload = answer.find("resultCode");
        if (!payload || !payload->isDictionary()) return emptyDictionary();
        return asValue(platform::mapping::ModelMapper::make<M>(*payload));
    }
    // List: one new M per dictionary in the answer's "resultCode" array, in order; the empty array when the answer
    // is not a dictionary, "resultCode" is not an array, or (with requireSuccessCode) "code" is not 100000.
    template <class M>
    static platform::Value modelList(const platform::Value& answer, bool requireSuccessCode = false) {
        platform::Value::Array out;
        if (requireSuccessCode && !isSuccess(answer)) return platform::Value(std::move(out));
        const platform::Value* payload = answer.find("resultCode");
        if (!payload || !payload->isArray()) return platform::Value(std::move(out));
        for (auto& model : platform::mapping::ModelMapper::makeArray<M>(*payload)) out.push_back(asValue(model));
        return platform::Value(std::move(out));
    }
    // Pass-through: the answer itself when it is a dictionary; otherwise the empty dictionary.
    static platform::Value passThrough(const platform::Value& answer) {
        return answer.isDictionary() ? answer : emptyDictionary();
    }

    // Whether the answer is a dictionary whose "code" is success, as AnswerCode reads it.
    static bool isSuccess(const platform::Value& answer);
    static constexpr long kSuccessCode = 100000;

    static platform::Value emptyDictionary() { return platform::Value(platform::Value::Dictionary{}); }
    static platform::Value emptyArray() { return platform::Value(platform::Value::Array{}); }
    template <class M>
    static platform::Value asValue(const std::shared_ptr<M>& model) {
        return platform::Value(std::static_pointer_cast<platform::Object>(model));
    }
};
