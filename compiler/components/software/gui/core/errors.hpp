#pragma once
// Failure kinds. Every failure the library reports is one of these, thrown
// from the call that met it; all derive from vistrel::Error.

#include <stdexcept>
#include <string>

#include "export.hpp"

namespace vistrel {

/// Base of every failure thrown by vistrel.
class VISTREL_API Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A property, record key or named value that is not stored. `key()` is the key.
class VISTREL_API MissingKeyError : public Error {
public:
    explicit MissingKeyError(std::string key);
    const std::string& key() const noexcept { return key_; }

private:
    std::string key_;
};

/// A value of a kind the step cannot use (a `coords` that is not a pair of
/// values among them), or a call that breaks the calling convention
/// (missing, surplus, unknown or doubled arguments).
class VISTREL_API WrongTypeError : public Error {
public:
    using Error::Error;
};

/// A property path with more than one "/".
class VISTREL_API BadPathError : public Error {
public:
    using Error::Error;
};

/// A Tk object or member that the widget has not made yet, or a class or
/// operation called by name that does not exist. `member()` names it.
class VISTREL_API MissingMemberError : public Error {
public:
    explicit MissingMemberError(std::string member);
    /// The same failure with its own message (an unknown class or
    /// operation, a window that belongs to no Tk application).
    MissingMemberError(std::string member, const std::string& message);
    const std::string& member() const noexcept { return member_; }

private:
    std::string member_;
};

/// An error raised by Tk or Tcl, carrying Tk's own message.
class VISTREL_API ToolkitError : public Error {
public:
    using Error::Error;
};

/// An image file that cannot be opened or decoded. `path()` is the file's path.
class VISTREL_API ImageFileError : public Error {
public:
    ImageFileError(std::string path, const std::string& reason);
    const std::string& path() const noexcept { return path_; }

private:
    std::string path_;
};

}  // namespace vistrel
