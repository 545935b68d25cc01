/*
 * Builds the messages of the failure kinds that carry a name, and keeps that name for the
 * accessor.
 */
#include "errors.hpp"

namespace vistrel {

MissingKeyError::MissingKeyError(std::string key)
    : Error("missing key '" + key + "'"), key_(std::move(key)) {}

MissingMemberError::MissingMemberError(std::string member)
    : Error("missing member '" + member + "': it does not exist yet"), member_(std::move(member)) {}

// Uses the caller's message as given, but still records the member.
MissingMemberError::MissingMemberError(std::string member, const std::string& message)
    : Error(message), member_(std::move(member)) {}

ImageFileError::ImageFileError(std::string path, const std::string& reason)
    : Error("cannot load image '" + path + "': " + reason), path_(std::move(path)) {}

}  // namespace vistrel
