/*
 * Counts a shown number up or down to its target over several updates. AddValue sets the target,
 * the direction and a fixed step; OnUpdate adds that step until the target is reached, and
 * UpdateUI writes the text each time. SetValue is expressed as an AddValue, while InitValue shows
 * a number at once without counting. The step is per update and not scaled by elapsed time, so the
 * count runs faster at a higher frame rate.
 */
#include "client/ui/NumberText.h"

#include "client/core/Util.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(NumberText, "NumberText")
KEEL_REGISTER_HOTFIX(NumberText, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(NumberText, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(NumberText, Hotfix0_OnUpdate);
KEEL_REGISTER_HOTFIX(NumberText, Hotfix0_InitValue);
KEEL_REGISTER_HOTFIX(NumberText, Hotfix0_AddValue);
KEEL_REGISTER_HOTFIX(NumberText, Hotfix0_SetValue);
KEEL_REGISTER_HOTFIX(NumberText, Hotfix0_UpdateUI);

namespace {

constexpr std::int64_t kPerMille = 1000;

// `format` with every "{0}" replaced by `value`; the number is never read as a format.
std::string Fill(const std::string& format, const std::string& value) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", from)) {
    out.append(format, from, at - from);
    out.append(value);
    // Continuing after the placeholder in the format means that inserted text is not searched:
    // "x{0}" with "5" gives "x5".
    from = at + 3;
  }
  out.append(format, from, std::string::npos);
  return out;
}

}  // namespace

NumberText::NumberText() {
  KEEL_HOTFIX_CTOR(NumberText, c_Hotfix0_ctor);
}

void NumberText::DescribeFields(engine::FieldList& fields) {
  fields.Add("keep", &NumberText::keep)
      .Add("speed", &NumberText::speed)
      .Add("format", &NumberText::format)
      .Add("text", &NumberText::text)
      .Add("show_add", &NumberText::show_add);
}

void NumberText::OnWake() {
  KEEL_HOTFIX(NumberText, Hotfix0_OnWake);
  // A text configured on the component wins over the one on its own node.
  if (!text) text = GetNode().GetComponent<engine::Text>();
}

void NumberText::InitValue(std::int64_t value) {
  KEEL_HOTFIX(NumberText, Hotfix0_InitValue, value);
  cur_long_value = value;
  end_long_value = value;
  need_change = false;
  UpdateUI();
}

void NumberText::AddValue(std::int64_t value) {
  KEEL_HOTFIX(NumberText, Hotfix0_AddValue, value);
  if (value == 0) return;
  // A count still running is finished first: at 40 on the way to 100, adding 50 jumps to 100 and
  // counts on to 150.
  if (end_long_value != cur_long_value) cur_long_value = end_long_value;
  end_long_value += value;
  is_add = value > 0;
  const std::int64_t change = value * speed;
  // The speed is the share of the change, in thousandths, made per update: 5000 at speed 20 gives
  // steps of 100, so 50 updates. A change of 10 would give a step of 0 and never arrive, so the
  // step is at least 1 in the right direction.
  if (change >= kPerMille || change <= -kPerMille) {
    delta_once = change / kPerMille;
  } else {
    delta_once = value > 0 ? 1 : -1;
  }
  need_change = true;
}

void NumberText::SetValue(std::int64_t value) {
  KEEL_HOTFIX(NumberText, Hotfix0_SetValue, value);
  // The difference is taken from the target and not from the number shown, so repeating the
  // current target changes nothing and a running count goes on.
  AddValue(value - end_long_value);
}

void NumberText::OnUpdate() {
  KEEL_HOTFIX(NumberText, Hotfix0_OnUpdate);
  if (!need_change) return;
  if (cur_long_value == end_long_value) {
    need_change = false;
    return;
  }
  cur_long_value += delta_once;
  // The last step may pass the target, as from 95 by 10 towards 100; the direction decides which
  // side counts as past it.
  if (is_add ? cur_long_value > end_long_value : cur_long_value < end_long_value)
    cur_long_value = end_long_value;
  UpdateUI();
}

void NumberText::UpdateUI() {
  KEEL_HOTFIX(NumberText, Hotfix0_UpdateUI);
  if (!text) return;
  const std::string shown = show_add ? Util::GetLongNumerStrWithAdd(cur_long_value, keep)
                                     : Util::GetLongNumerStr(cur_long_value, keep);
  text->SetText(format.empty() ? shown : Fill(format, shown));
}
