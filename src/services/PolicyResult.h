#pragma once
// Outcome of the first-pass policy request.
#include <string>

struct PolicyResult {
    enum class Status { Success, NoAddress, ConnectionError, TooLarge, BadRedirect, Timeout, HttpError, Cancelled };
    Status status = Status::NoAddress;
    long httpCode = 0;  // 0 when no answer came
    std::string body;

    bool Succeeded() const { return status == Status::Success; }
    // The status's name as written: "Success", "NoAddress", "ConnectionError",
    // "TooLarge", "BadRedirect", "Timeout", "HttpError" or "Cancelled".
    static const char* StatusName(Status status);
};
