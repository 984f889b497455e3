#include "core/UpdateAnswer.h"

#include "core/AsciiCase.h"
#include "core/WebAddress.h"

#ifndef SNAPZEL_UPDATE_ADDRESS
#define SNAPZEL_UPDATE_ADDRESS ""
#endif

namespace snapzel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWebAddress(std::string_view address) {
  std::string lower = ToLowerAscii(address.substr(0, 8));
  std::string_view rest;
  if (lower.starts_with("http://"))
    rest = address.substr(7);
  else if (lower.starts_with("https://"))
    rest = address.substr(8);
  else
    return false;
  // A host must follow; control characters and blanks have no place in an address.
  if (rest.empty() || rest.front() == '/') return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<int> UpdateVersionFrom(long httpStatus, std::string_view body) {
  if (httpStatus != 200 || body.size() > kUpdateAnswerLimit) return std::nullopt;
  std::size_t start = body.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view digits = body.substr(start);
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string ChooseUpdateAddress(std::string_view setting, std::string_view builtIn) {
  std::string_view chosen = Trimmed(setting);
  if (chosen.empty()) chosen = Trimmed(builtIn);
  if (!IsWebAddress(chosen)) return {};
  return std::string(chosen);
}

std::string_view BuiltInUpdateAddress() { return SNAPZEL_UPDATE_ADDRESS; }

std::string DownloadPageAddress() { return std::string(kWebsiteAddress) + "download"; }

}  // namespace snapzel
