#pragma once
// The reference impedances a data file's S-based measurements are shown at: one real
// value for every port, or one per port; 50 ohm on every port by default. The data stay
// as read; measurements see S renormalised to these impedances.

#include <optional>
#include <string>
#include <vector>

class KDisplayReference {
 public:
  /// 50 ohm on every port.
  KDisplayReference() = default;

  /// Reads "R" or "R1,R2,..." (blanks allowed): every value a finite number above 0.
  /// Nothing, with the reason in *error, otherwise.
  static std::optional<KDisplayReference> Parse(const std::string& text, std::string* error);
  /// The same from values; nothing (with the reason) when one is not a number above 0.
  static std::optional<KDisplayReference> FromValues(const std::vector<double>& values,
                                                     std::string* error);

  /// 50 ohm on every port (no renormalisation).
  bool IsDefault() const;
  /// The values as given (empty for the default).
  const std::vector<double>& Values() const { return values_; }
  /// The text Parse reads back ("50" for the default).
  std::string Text() const;
  /// The impedance of every port of an n-port, or nothing (with the reason) when a list
  /// of per-port values has another length.
  std::optional<std::vector<double>> ForPorts(int ports, std::string* error) const;

  bool operator==(const KDisplayReference&) const = default;

 private:
  std::vector<double> values_;
};
