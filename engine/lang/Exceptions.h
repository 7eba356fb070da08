#pragma once
// The exception kinds of the managed runtime, one hierarchy under std::exception,
// each catchable by its kind or by any of its bases.

#include <stdexcept>
#include <string>

namespace engine {

/// Base of every exception the engine and the game throw on purpose.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    /// The runtime's full type name of the exception kind, as logged.
    virtual const char* TypeName() const noexcept { return "System.Exception"; }
    /// The message alone (what() is the same text).
    std::string Message() const { return what(); }
};

#define ENGINE_EXCEPTION_KIND(Name, Base, RuntimeName)                        \
    class Name : public Base {                                                \
    public:                                                                   \
        using Base::Base;                                                     \
        const char* TypeName() const noexcept override { return RuntimeName; } \
    };

/// An argument that is not acceptable; carries the parameter's name when known.
class ArgumentError : public Exception {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : Exception(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return paramName_; }
    const char* TypeName() const noexcept override { return "System.ArgumentException"; }

private:
    std::string paramName_;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName, const std::string& message = "Value cannot be null.")
        : ArgumentError(message, std::move(paramName)) {}
    const char* TypeName() const noexcept override { return "System.ArgumentNullException"; }
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(std::string paramName,
                                     const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentError(message, std::move(paramName)) {}
    const char* TypeName() const noexcept override { return "System.ArgumentOutOfRangeException"; }
};

ENGINE_EXCEPTION_KIND(InvalidOperationError, Exception, "System.InvalidOperationException")
ENGINE_EXCEPTION_KIND(InvalidCastError, Exception, "System.InvalidCastException")
ENGINE_EXCEPTION_KIND(NotSupportedError, Exception, "System.NotSupportedException")
ENGINE_EXCEPTION_KIND(NotImplementedError, Exception, "System.NotImplementedException")
/// A null or empty reference used; without a message it carries the runtime's own text.
class NullReferenceError : public Exception {
public:
    static constexpr const char* kDefaultMessage = "Object reference not set to an instance of an object.";
    NullReferenceError() : Exception(kDefaultMessage) {}
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "System.NullReferenceException"; }
};
ENGINE_EXCEPTION_KIND(IndexOutOfRangeError, Exception, "System.IndexOutOfRangeException")
ENGINE_EXCEPTION_KIND(OverflowError, Exception, "System.OverflowException")
ENGINE_EXCEPTION_KIND(KeyNotFoundError, Exception, "System.Collections.Generic.KeyNotFoundException")
ENGINE_EXCEPTION_KIND(IOError, Exception, "System.IO.IOException")
ENGINE_EXCEPTION_KIND(EndOfStreamError, IOError, "System.IO.EndOfStreamException")
ENGINE_EXCEPTION_KIND(AmbiguousMatchError, Exception, "System.Reflection.AmbiguousMatchException")
/// An engine member used on an object that was destroyed.
ENGINE_EXCEPTION_KIND(MissingReferenceError, NullReferenceError, "UnityEngine.MissingReferenceException")

/// A malformed format string, number text or file; file and position are set for files.
class FormatError : public Exception {
public:
    explicit FormatError(const std::string& message) : Exception(message) {}
    FormatError(const std::string& message, std::string file, long position)
        : Exception(file + ":" + std::to_string(position) + ": " + message), file_(std::move(file)), position_(position) {}
    const std::string& File() const noexcept { return file_; }
    long Position() const noexcept { return position_; }
    const char* TypeName() const noexcept override { return "System.FormatException"; }

private:
    std::string file_;
    long position_ = -1;
};

#undef ENGINE_EXCEPTION_KIND

} // namespace engine
