#include "headless/headless.h"

#include <algorithm>

#include "core/machine.h"

namespace pc {

namespace {

// Decimal seconds ("3", "0.25") to nanoseconds.
bool ParseSeconds(std::string_view text, std::uint64_t* ns) {
  if (text.empty()) return false;
  std::uint64_t whole = 0, fraction = 0, scale = 1'000'000'000;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != '.'; ++i) {
    if (text[i] < '0' || text[i] > '9' || whole > 10'000'000) return false;
    whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  if (i == 0 && text.size() == 1) return false;  // a lone "."
  if (i < text.size()) {
    ++i;
    if (i == text.size() && i == 1) return false;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      if (scale > 1) {
        scale /= 10;
        fraction += static_cast<std::uint64_t>(text[i] - '0') * scale;
      }
    }
  }
  *ns = whole * 1'000'000'000ull + fraction;
  return true;
}

struct MouseName {
  const char* name;
  Word condition;
};
constexpr MouseName kMouseNames[] = {
    {"Move", 0x01}, {"LeftDown", 0x02}, {"LeftUp", 0x04}, {"RightDown", 0x08}, {"RightUp", 0x10},
};

bool ParseMouse(std::string_view item, ScriptEvent* event) {
  std::size_t at = item.find('@');
  if (at == std::string_view::npos) return false;
  std::string_view name = item.substr(0, at), where = item.substr(at + 1);
  const MouseName* found = nullptr;
  for (const MouseName& m : kMouseNames)
    if (name == m.name) found = &m;
  std::size_t colon = where.find(':');
  if (!found || colon == std::string_view::npos) return false;
  auto number = [](std::string_view digits, int limit, Word* out) {
    if (digits.empty() || digits.size() > 3) return false;
    int value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > limit) return false;
    *out = static_cast<Word>(value * 8);
    return true;
  };
  if (!number(where.substr(0, colon), 79, &event->x) || !number(where.substr(colon + 1), 24, &event->y))
    return false;
  event->kind = ScriptEvent::Kind::mouse;
  event->condition = found->condition;
  return true;
}

}  // namespace

bool ParseKeyScript(std::string_view script, bool mouse, std::vector<ScriptEvent>* events,
                    std::string* error) {
  events->clear();
  std::size_t i = 0;
  while (i < script.size()) {
    std::size_t eq = script.find('=', i);
    std::size_t comma = script.find(',', i);
    if (eq == std::string_view::npos || (comma != std::string_view::npos && comma < eq)) {
      *error = "--keys: '" + std::string(script.substr(i, comma == std::string_view::npos ? comma : comma - i)) +
               "' is not SECONDS=KEY";
      return false;
    }
    ScriptEvent event;
    std::string_view seconds = script.substr(i, eq - i);
    if (!ParseSeconds(seconds, &event.t)) {
      *error = "--keys: '" + std::string(seconds) + "' is not a number of seconds";
      return false;
    }
    // The key runs to the next comma; a key that is itself a comma is one character.
    std::size_t start = eq + 1;
    std::size_t end = start < script.size() && script[start] == ',' ? start + 1 : script.find(',', start);
    if (end == std::string_view::npos) end = script.size();
    std::string_view name = script.substr(start, end - start);
    keys::Key key;
    if (name.find('@') != std::string_view::npos) {
      if (!ParseMouse(name, &event)) {
        *error = "--keys: '" + std::string(name) + "' is not a mouse event (e.g. LeftDown@10:5)";
        return false;
      }
      if (!mouse) {
        *error = "--keys: the mouse event '" + std::string(name) + "' needs --mouse";
        return false;
      }
    } else if (keys::ByName(name, &key)) {
      event.kind = key.kind == keys::Kind::ctrl_break ? ScriptEvent::Kind::ctrl_break
                   : key.kind == keys::Kind::ctrl_c  ? ScriptEvent::Kind::ctrl_c
                                                     : ScriptEvent::Kind::key;
      event.code = key.code;
    } else {
      *error = "--keys: unknown key '" + std::string(name) + "'";
      return false;
    }
    events->push_back(event);
    if (end < script.size()) {
      if (script[end] != ',' || end + 1 == script.size()) {
        *error = "--keys: the script ends with a stray ','";
        return false;
      }
      ++end;
    }
    i = end;
  }
  std::stable_sort(events->begin(), events->end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
  return true;
}

Headless::Headless(std::vector<ScriptEvent> script, std::uint64_t auto_key_ns, std::uint64_t until_ns)
    : script_(std::move(script)), auto_key_ns_(auto_key_ns), until_ns_(until_ns) {}

void Headless::PowerOn(Machine& machine) {
  if (until_ns_ != kForever)
    machine.SetDeadline(until_ns_, 0, "");
  else
    machine.SetDeadline(kTimeLimit, 3, "the run did not end within an hour of machine time");
}

std::uint64_t Headless::AutoKeyDue(const Machine& machine) const {
  if (auto_key_ns_ == 0) return kForever;
  std::uint64_t since = machine.KeyboardIdleSince();
  return since == kForever ? kForever : since + auto_key_ns_;
}

void Headless::Deliver(Machine& machine, const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEvent::Kind::key:
      machine.TypeKey(event.code);
      break;
    case ScriptEvent::Kind::ctrl_break:
      machine.CtrlBreak();
      break;
    case ScriptEvent::Kind::ctrl_c:
      machine.CtrlC();
      break;
    case ScriptEvent::Kind::mouse:
      machine.MouseInput(event.condition, event.x, event.y);
      break;
  }
}

void Headless::Poll(Machine& machine) {
  std::uint64_t now = machine.Now();
  while (next_ < script_.size() && script_[next_].t <= now) Deliver(machine, script_[next_++]);
  if (auto_due_ || AutoKeyDue(machine) <= now) {
    auto_due_ = false;
    machine.TypeKey(keys::kEnter);
    return;
  }
  if (auto_key_ns_ == 0 && next_ == script_.size()) {
    std::uint64_t since = machine.KeyboardIdleSince();
    if (since != kForever && now - since >= kStuckAfter)
      machine.PowerOff(3, "the program waits at the keyboard and no key is left to type");
  }
}

void Headless::Wait(Machine& machine, std::uint64_t until) {
  std::uint64_t next_event = next_ < script_.size() ? script_[next_].t : kForever;
  std::uint64_t auto_key = AutoKeyDue(machine);
  std::uint64_t t = std::min({until, next_event, auto_key});
  if (t == kForever) machine.PowerOff(3, "the program waits for a key and no key is left to type");
  // The auto-key decision is taken now, while the machine still counts the
  // program as waiting; the jump itself would make the wait look stale.
  if (t == auto_key && t < next_event) auto_due_ = true;
  machine.JumpTo(t);
}

}  // namespace pc
