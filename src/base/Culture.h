// The number conventions of a culture, and the process-wide current culture that Format uses by default.
// Three cultures exist: invariant (name ""), "en-US" and "zh-CN". Safe to use from any thread.
#pragma once

#include <string_view>

namespace base {

class Culture {
 public:
  static const Culture& Invariant();
  // Case-insensitive; "" names the invariant culture. Null for a culture that does not exist.
  static const Culture* Find(std::string_view name);

  static const Culture& Current();
  // Logs an error and keeps the current culture when the name is unknown.
  static bool SetCurrent(std::string_view name);
  static void SetCurrent(const Culture& culture);

  std::string_view Name() const { return name_; }
  std::string_view DecimalSeparator() const { return decimalSeparator_; }
  std::string_view GroupSeparator() const { return groupSeparator_; }
  std::string_view NegativeSign() const { return negativeSign_; }
  // Follows the number in a percentage: " %" in the invariant culture, "%" in en-US and zh-CN.
  std::string_view PercentSuffix() const { return percentSuffix_; }
  std::string_view PositiveInfinity() const { return positiveInfinity_; }
  std::string_view NegativeInfinity() const { return negativeInfinity_; }
  std::string_view NotANumber() const { return notANumber_; }

  Culture(const Culture&) = delete;
  Culture& operator=(const Culture&) = delete;

 private:
  struct Conventions;
  explicit Culture(const Conventions& conventions);

  std::string_view name_;
  std::string_view decimalSeparator_;
  std::string_view groupSeparator_;
  std::string_view negativeSign_;
  std::string_view percentSuffix_;
  std::string_view positiveInfinity_;
  std::string_view negativeInfinity_;
  std::string_view notANumber_;
};

}  // namespace base
