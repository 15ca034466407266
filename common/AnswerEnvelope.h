#pragma once
// The one place that tells a success from the server's refusal. Every client turns its decoded answer into its
// typed answer (common/Answer.h) here: an answer that is not a JSON object is unusable; one whose envelope "code"
// does not name 100000 (AnswerCode) is the server's refusal with the envelope's "message"; only a success carries
// the model or payload. Services, view models and screens read the typed answer and never a code.
//
// The envelope is read from the model that maps the answer (its `code`, a number or a text as the model declares
// it, and its `message`), or from SuccessBaseModel where the client keeps only a payload.

#include <memory>
#include <optional>
#include <utility>

#include "common/Answer.h"
#include "common/AnswerCode.h"
#include "common/BaseModel.h"
#include "common/SuccessBaseModel.h"
#include "platform/foundation/Value.h"
#include "platform/mapping/ModelMapper.h"
#include "platform/mapping/PropertyTypes.h"

class AnswerEnvelope {
public:
    // The rule: whether `envelope`'s code names 100000.
    template <class Envelope>
    static bool isSuccess(const Envelope& envelope) {
        return AnswerCode::isSuccess(envelope.code);
    }
    // None for a success; otherwise the refusal with the envelope's message.
    template <class T, class Envelope>
    static std::optional<Answer<T>> refusal(const Envelope& envelope) {
        return refusal<T>(envelope, envelope.message);
    }
    // The same with the message the request shows (for a request that reads its "message" its own way).
    template <class T, class Envelope>
    static std::optional<Answer<T>> refusal(const Envelope& envelope, platform::mapping::Text message) {
        if (isSuccess(envelope)) return std::nullopt;
        return Answer<T>::refused(std::move(message));
    }

    // A model M mapped from the whole answer (M maps "code" and "message" itself).
    template <class M>
    static Answer<M> model(const platform::Value& answer) {
        if (!answer.isDictionary()) return Answer<M>::unusable(BaseModel::kNotAnObject);
        return judged(platform::mapping::ModelMapper::make<M>(answer));
    }
    // A model already mapped from a whole answer: the model of a success, else the refusal.
    template <class M>
    static Answer<M> judged(std::shared_ptr<M> mapped) {
        if (auto refused = refusal<M>(*mapped)) return *refused;
        return Answer<M>::of(std::move(mapped));
    }

    // What `read` makes of a success (a payload model, a page, the dictionary), judged on the envelope as
    // SuccessBaseModel maps it.
    template <class T, class Read>
    static Answer<T> payload(const platform::Value& answer, Read read) {
        if (!answer.isDictionary()) return Answer<T>::unusable(BaseModel::kNotAnObject);
        if (auto refused = refusal<T>(*envelopeOf(answer))) return *refused;
        return read(answer);
    }

    // The envelope of a dictionary answer: its "code", "message" and a text "resultCode".
    static std::shared_ptr<SuccessBaseModel> envelopeOf(const platform::Value& answer) {
        return platform::mapping::ModelMapper::make<SuccessBaseModel>(answer);
    }
};
