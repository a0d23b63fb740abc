/*
 * Splits a measurement name at its first colon into a source part and a label part, and keeps a
 * template's allFiles flag in step with its name whenever the name is set.
 */
#include "graph/measurement_template.h"

namespace quill {

std::string SourcePartOf(const std::string& name) {
  const auto colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(0, colon);
}

std::string LabelPartOf(const std::string& name) {
  const auto colon = name.find(':');
  return colon == std::string::npos ? std::string() : name.substr(colon + 1);
}

TMeasurementTemplate::TMeasurementTemplate(std::string measurementName) {
  SetName(std::move(measurementName));
}

void TMeasurementTemplate::SetName(std::string measurementName) {
  name = std::move(measurementName);
  // A bare name equal to the all-files source does not count: without a colon the source part is
  // the whole name.
  allFiles = name.find(':') != std::string::npos && SourcePartOf(name) == kAllFilesSource;
}

std::string TMeasurementTemplate::SourcePart() const {
  return SourcePartOf(name);
}
std::string TMeasurementTemplate::LabelPart() const {
  return LabelPartOf(name);
}

}  // namespace quill
