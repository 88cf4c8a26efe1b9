/*
 * Checks the shape of an e-mail address and of a new password, returning an error text, or an
 * empty string when the input passes. Both measure length limits in bytes and let UTF-8 through;
 * neither finds out whether the address exists.
 */
#include "platform/services/AccountClient.h"

#include <algorithm>
#include <cctype>

namespace bc {
namespace {

// The parameter is unsigned because isalnum() is undefined for negative values other than EOF.
bool isDomainLabelChar(unsigned char c) { return std::isalnum(c) || c == '-' || c >= 0x80; }

}  // namespace

std::string emailShapeError(const std::string& email) {
  static const std::string kError = "enter a valid e-mail address, like name@example.com";
  if (email.size() < 3 || email.size() > kMaxEmailBytes) return kError;
  if (std::any_of(email.begin(), email.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return kError;
  const std::size_t at = email.find('@');
  if (at == std::string::npos || email.find('@', at + 1) != std::string::npos) return kError;
  const std::string local = email.substr(0, at);
  const std::string domain = email.substr(at + 1);
  if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.') return kError;
  // An empty domain has no dot and returns here, so front() and back() below have a character to
  // read.
  if (domain.find('.') == std::string::npos || domain.find("..") != std::string::npos) return kError;
  if (domain.front() == '.' || domain.back() == '.' || domain.front() == '-' || domain.back() == '-') return kError;
  if (!std::all_of(domain.begin(), domain.end(), [](unsigned char c) { return c == '.' || isDomainLabelChar(c); }))
    return kError;
  return {};
}

std::string newPasswordError(const std::string& password) {
  if (password.size() > kMaxPasswordBytes) return "the password is too long";
  // Characters, not bytes: a UTF-8 continuation byte does not start a character.
  const auto characters =
      std::count_if(password.begin(), password.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; });
  // "é" is the two bytes C3 A9; only C3 is counted, so it is one character.
  if (static_cast<std::size_t>(characters) < kMinPasswordCharacters)
    return "the password needs at least " + std::to_string(kMinPasswordCharacters) + " characters";
  return {};
}

}  // namespace bc
