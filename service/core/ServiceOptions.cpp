/*
 * Turns the command line into a ServiceOptions, starting from the struct's defaults and letting
 * each argument overwrite one field. Flags are handled first because they take no value; the other
 * options consume the argument after them. The first bad argument throws, so no partly filled
 * result reaches the caller.
 */
#include "service/core/ServiceOptions.h"

#include <charconv>

namespace zelqo::service {

namespace {
int ParseInt(const std::string& option, const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For "12x" from_chars stops at the x with 12 in value, so the end check is what refuses it.
  // Empty text and numbers too large for int come back through ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    throw ServiceOptionsError(option + " needs a whole number from " + std::to_string(low) + " to " +
                              std::to_string(high) + ", not '" + text + "'");
  return value;
}
}  // namespace

ServiceOptions ParseServiceOptions(const std::vector<std::string>& args) {
  ServiceOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--outbox") {
      options.PrintOutbox = true;
      continue;
    }
    if (option == "--seed-from-today") {
      options.SeedFromToday = true;
      continue;
    }
    // A last argument that is no flag ends here, known or not, which is why the text names both
    // causes.
    if (i + 1 >= args.size()) throw ServiceOptionsError("'" + option + "' is unknown or lacks its value");
    const std::string& value = args[++i];
    if (option == "--port")
      options.Port = ParseInt(option, value, 0, 65535);
    else if (option == "--db")
      options.DbPath = value;
    else if (option == "--seed")
      options.SeedPath = value;
    else if (option == "--poll-hold")
      options.PollHoldSeconds = ParseInt(option, value, 1, 3600);
    else if (option == "--session-idle")
      options.SessionIdleHours = ParseInt(option, value, 1, 24 * 365);
    else
      throw ServiceOptionsError("Unknown option '" + option + "'");
  }
  return options;
}

}  // namespace zelqo::service
