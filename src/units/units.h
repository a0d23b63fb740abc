#pragma once
// The unit table: one numbering of unit codes for every physical category, the
// process-wide current unit of each category, and the lookups built on them.
// Values are held in base units everywhere; a value is shown divided by UnitFactor.

#include <optional>
#include <string>
#include <string_view>

/// Physical categories (category 10 is treated as 0).
enum KUnitCategory : int {
  kUnitNone = 0,
  kUnitFrequency = 1,
  kUnitCapacitance = 2,
  kUnitInductance = 3,
  kUnitResistance = 4,
  kUnitConductance = 5,
  kUnitLength = 6,
  kUnitEnglishLength = 7,
  kUnitTemperature = 8,
  kUnitAngle = 9,
};

/// Unit codes that other parts of the program name.
enum KUnitCode : int {
  kCodeBase = 6,
  kCodeHz = 6,
  kCodeKHz = 7,
  kCodeMHz = 8,
  kCodeGHz = 9,
  kCodeTHz = 10,
  kCodeRad = 18,
  kCodeDeg = 19,
};

/// The current unit of every category (one process-wide record).
struct KCurrentUnits {
  int codes[6] = {6, 9, 1, 2, 6, 6};  ///< categories 0..5
  bool metric = true;
  int metricCode = 3;
  int englishCode = 11;
  int temperatureCode = 15;
  int angleCode = 19;
};

/// The process-wide current units.
KCurrentUnits& CurrentUnits();
/// Back to the defaults (a new project, and tests).
void ResetUnits();

double UnitFactor(int category);
std::string UnitName(int category);
int UnitCode(int category);
/// Makes code current; out-of-range codes for the category are ignored.
void SetUnit(int category, int code);

/// Factor of any code (0..19); 1 for an unknown code.
double CodeFactor(int category, int code);
/// Name of a code within a category; empty when the category does not offer it.
std::string CodeName(int category, int code);

int UnitCount(int category);
std::string UnitListName(int category, int index);
/// -1 when index is out of range.
int ListIndexToCode(int category, int index);
/// -1 when the category does not offer code.
int CodeToListIndex(int category, int code);

/// A frequency typed with its unit, in hertz: a number ("2.4", "1e9", "+900") with an optional
/// unit of the frequency list in any case ("GHz", "mhz"), blanks allowed between them; without
/// a unit it is hertz. The unit scales the decimal exponent, so "2.4GHz" is exactly the double
/// "2.4e9" reads as. Nothing for another text, a negative frequency or one beyond a double.
std::optional<double> ReadFrequencyText(std::string_view text);
