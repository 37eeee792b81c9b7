/*
 * Answers header questions for one command call. raw checks the content type, and header looks up
 * a name. decoded_header combines lookup, text screening and percent decoding, throwing HostError
 * with the caller's text or with the invalid-name text.
 */
#include "request.h"

#include <algorithm>
#include <cctype>

#include "percent_decode.h"

namespace tarumesa {

bool Request::raw() const {
  const std::string* type = header("content-type");
  if (!type) return false;
  // Example: "Application/Octet-Stream ; charset=x" loses everything from ';' on, then its spaces,
  // then becomes lower case, giving "application/octet-stream".
  std::string media = type->substr(0, type->find(';'));
  media.erase(std::remove_if(media.begin(), media.end(), [](unsigned char c) { return std::isspace(c); }),
              media.end());
  std::transform(media.begin(), media.end(), media.begin(), [](unsigned char c) { return std::tolower(c); });
  return media == "application/octet-stream";
}

const std::string* Request::header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? nullptr : &it->second;
}

std::string Request::decoded_header(const std::string& name, const std::string& missing_text) const {
  const std::string* value = header(name);
  // A value with a control or non-ASCII character fails with the same text as a missing header.
  if (!value || !is_header_text(*value)) throw HostError(missing_text);
  auto decoded = percent_decode(*value);
  if (!decoded) throw HostError("Nama file tidak valid.");
  return *decoded;
}

void fail_with_system_text(const std::error_code& ec) { throw HostError(ec.message()); }

}  // namespace tarumesa
