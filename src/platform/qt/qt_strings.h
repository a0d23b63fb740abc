#pragma once
// Text crosses between the std-only core (UTF-8 std::string) and Qt (QString) here only.

#include <QString>
#include <string>

namespace quill::qt {

inline QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) {
  return text.toUtf8().toStdString();
}

}  // namespace quill::qt
