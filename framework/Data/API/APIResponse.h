#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/Data/API/APIStatus.h"
#include "framework/Data/API/JsonKeys.h"
#include "framework/Data/API/ServerVersionConverter.h"

namespace OskUtils::Data::API {

// How the payload of an answer is read; one specialisation per payload type.
template <class T>
struct APIDataConverter;

template <>
struct APIDataConverter<ServerVersion> {
    static ServerVersion Read(const nlohmann::json& data) { return ServerVersionConverter::Read(data); }
};

// Reads the "Status" member: 0 or 1, or the names "OK" and "ERROR"; absent means OK.
APIStatus readAPIStatus(const nlohmann::json* status);

// The envelope of every API answer.
template <class T>
struct APIResponse {
    APIStatus Status = APIStatus::OK;
    std::string Message;
    std::optional<T> Data;

    // Throws std::exception (the JSON reader's error) for a text that is not an envelope.
    static APIResponse Parse(const std::string& text) {
        nlohmann::json answer = nlohmann::json::parse(text);
        if (!answer.is_object()) throw std::runtime_error("the answer is not a JSON object");
        APIResponse out;
        out.Status = readAPIStatus(findKey(answer, "Status"));
        if (const nlohmann::json* message = findKey(answer, "Message"); message && !message->is_null())
            out.Message = message->get<std::string>();
        if (const nlohmann::json* data = findKey(answer, "Data"); data && !data->is_null())
            out.Data = APIDataConverter<T>::Read(*data);
        return out;
    }

    static APIResponse Failure(std::string message) {
        APIResponse out;
        out.Status = APIStatus::ERROR;
        out.Message = std::move(message);
        return out;
    }
};

}  // namespace OskUtils::Data::API
