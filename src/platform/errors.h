#pragma once
// Error types shared by every layer. Readers and numerical code throw them;
// the items that own a computation catch them and record the message.

#include <stdexcept>
#include <string>
#include <utility>

/// An error with a message, a second text (a file or source name, may be empty)
/// and an integer (a line number or a code).
class TBaseException : public std::runtime_error {
 public:
  explicit TBaseException(const std::string& message, std::string second = {}, int number = 0)
      : std::runtime_error(message), second_(std::move(second)), number_(number) {}

  std::string Message() const { return what(); }
  const std::string& Second() const { return second_; }
  int Number() const { return number_; }

 private:
  std::string second_;
  int number_;
};

/// Errors of numerical evaluation, processor faults and math-library errors included.
class TEvalError : public TBaseException {
 public:
  using TBaseException::TBaseException;
};

/// A parse error with one more text. Kept for completeness of the error family.
class TParseError : public TBaseException {
 public:
  TParseError(const std::string& message, std::string second, int number, std::string third)
      : TBaseException(message, std::move(second), number), third_(std::move(third)) {}
  const std::string& Third() const { return third_; }

 private:
  std::string third_;
};
