// Run-time errors carrying the forms runtime's error numbers, by which messages are chosen.
//
// The program's handlers pick their messages by these numbers (53 file not found, 61 disk
// full, 71 disk not ready, ...), so every failure the platform layer reports is a
// RuntimeError, and operating-system errors are mapped to numbers in one place here.
#pragma once

#include <QString>

#include <exception>
#include <string>

namespace platform {

class RuntimeError : public std::exception
{
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, const QString& description);

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    std::string what_;
};

// The standard text of an error number ("File not found" for 53); "Application-defined or
// object-defined error" for numbers without one.
QString errorDescription(int number);

[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, const QString& description);

// Maps an errno value to the error number. `path` (optional) tells "file not found" (53) from
// "path not found" (76): ENOENT is 76 when a folder of the path is missing. `forMkDir` makes an
// existing target 75 instead of 58.
int errorFromErrno(int err, const QString& path = QString(), bool forMkDir = false);

// Throws the mapped error for errno `err`.
[[noreturn]] void raiseErrno(int err, const QString& path = QString(), bool forMkDir = false);

} // namespace platform
