#include "bridge.h"

#include <algorithm>
#include <cctype>

namespace tarumesa::platform {

HttpReply reply_for(const Response& response) {
  switch (response.kind) {
    case Response::Kind::Json:
      return {200, "application/json", response.text};
    case Response::Kind::Bytes:
      return {200, "application/octet-stream",
              std::string(response.bytes.begin(), response.bytes.end())};
    case Response::Kind::Error:
      break;
  }
  return text_reply(400, response.text);
}

HttpReply text_reply(int status, std::string message) {
  return {status, "text/plain; charset=utf-8", std::move(message)};
}

std::string inject_into_head(std::string html, std::string_view tag) {
  std::string lower(html.size(), '\0');
  std::transform(html.begin(), html.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::size_t pos = 0;
  for (auto at = lower.find("<head"); at != std::string::npos; at = lower.find("<head", at + 1)) {
    const char next = at + 5 < lower.size() ? lower[at + 5] : '\0';
    if (next == '>' || std::isspace(static_cast<unsigned char>(next))) {
      const auto close = lower.find('>', at);
      if (close != std::string::npos) pos = close + 1;
      break;
    }
  }
  if (pos == 0) {
    // No head: put it after a leading doctype so the page stays in standards mode.
    const auto doctype = lower.find("<!doctype");
    if (doctype != std::string::npos) {
      const auto close = lower.find('>', doctype);
      if (close != std::string::npos) pos = close + 1;
    }
  }
  html.insert(pos, tag);
  return html;
}

HttpReply asset_reply(const AssetArchive& assets, std::string_view url_path, bool inject_page_api) {
  const auto path = asset_path_for_url(url_path);
  std::optional<std::string> data;
  if (path) data = assets.read(*path);
  if (!data) return text_reply(404, "Tidak ditemukan.");
  const std::string type = content_type_for(*path);
  if (inject_page_api && type.rfind("text/html", 0) == 0)
    data = inject_into_head(std::move(*data),
                            "<script src=\"/" + std::string(kPageApiPath) + "\"></script>");
  return {200, type, std::move(*data)};
}

void dispatch(CommandHandler& core, PlatformCommands& platform, const std::string& name,
              const Bytes& body, const Headers& headers, const ReplyFn& reply) {
  if (!CommandHandler::knows(name) && platform.start(name, body, reply)) return;
  reply(core.handle(name, body, headers));
}

}  // namespace tarumesa::platform
