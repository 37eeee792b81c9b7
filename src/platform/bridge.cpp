/*
 * Turns command results and packed files into HTTP replies for the transports. asset_reply looks a
 * URL up in the archive and either sends its Brotli bytes as packed or decodes the file, adding
 * the page API script tag to HTML when asked; accepts_brotli reads Accept-Encoding to choose
 * between the two. dispatch sends a command to the platform or to the core and hands the result to
 * the reply callback.
 */
#include "bridge.h"

#include <algorithm>
#include <cctype>

namespace tarumesa::platform {

HttpReply reply_for(Response response) {
  switch (response.kind) {
    case Response::Kind::Json:
      return {200, "application/json", std::move(response.text)};
    case Response::Kind::Bytes: {
      HttpReply reply{200, "application/octet-stream", {}};
      reply.raw = std::move(response.bytes);
      return reply;
    }
    case Response::Kind::Error:
      break;
  }
  // Error responses, and any kind not listed, become a 400 with the message as plain text.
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
  // "<header" is passed over because the character after "<head" must be '>' or whitespace; "<head
  // lang=x>" matches and the tag goes after its '>'.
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
  // With neither a usable head nor a doctype, pos is still 0 and the tag goes at the very start.
  html.insert(pos, tag);
  return html;
}

HttpReply asset_reply(const AssetArchive& assets, std::string_view url_path, bool inject_page_api,
                      bool brotli, std::string_view page_api_query) {
  const auto path = asset_path_for_url(url_path);
  if (!path || !assets.contains(*path)) return text_reply(404, "Tidak ditemukan.");
  const std::string type = content_type_for(*path);
  const bool inject = inject_page_api && type.rfind("text/html", 0) == 0;
  // HTML that gets the script tag must be decoded first; anything else can go out compressed, with
  // "br" named as its encoding, and packed cannot be empty here because contains was checked.
  if (brotli && !inject) return {200, type, std::string(*assets.packed(*path)), "br"};
  std::optional<std::string> data = assets.read(*path);
  if (inject)
    data = inject_into_head(std::move(*data),
                            "<script src=\"/" + std::string(kPageApiPath) +
                                (page_api_query.empty() ? "" : "?" + std::string(page_api_query)) +
                                "\"></script>");
  return {200, type, std::move(*data)};
}

bool accepts_brotli(std::string_view accept_encoding) {
  const auto trim = [](std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
  };
  const auto lower = [](std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
  };
  while (!accept_encoding.empty()) {
    const auto comma = accept_encoding.find(',');
    std::string_view item = accept_encoding.substr(0, comma);
    accept_encoding = comma == std::string_view::npos ? "" : accept_encoding.substr(comma + 1);
    const auto semi = item.find(';');
    // Only a literal "br" item counts, and the first one found decides.
    if (lower(trim(item.substr(0, semi))) != "br") continue;
    if (semi == std::string_view::npos) return true;
    // Parameters: only "q" matters, and only a weight of zero refuses.
    const std::string params = lower(item.substr(semi + 1));
    const auto q = params.find("q=");
    if (q == std::string::npos) return true;
    const std::string weight(trim(std::string_view(params).substr(q + 2)));
    // Weights made only of zeros and dots refuse: "q=0" and "q=0.000" give false, "q=0.5" and
    // "q=1" give true.
    return weight.find_first_not_of("0.") != std::string::npos;
  }
  return false;
}

void dispatch(CommandHandler& core, PlatformCommands& platform, const std::string& name,
              const Bytes& body, const Headers& headers, const ReplyFn& reply) {
  // Names the core knows always go to it; any other goes to the platform first, and only when
  // start does not take it does the core produce the reply.
  if (!CommandHandler::knows(name) && platform.start(name, body, reply)) return;
  reply(core.handle(name, body, headers));
}

}  // namespace tarumesa::platform
