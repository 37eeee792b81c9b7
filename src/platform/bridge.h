// From a request to a reply, independent of the transport (custom scheme or loopback HTTP).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "assets.h"
#include "command_handler.h"

namespace tarumesa::platform {

struct HttpReply {
  int status = 200;
  std::string content_type;
  std::string body;
  std::string content_encoding = {};  // "br" when the body is the packed Brotli stream
  Bytes raw = {};  // the body of a raw command result instead of `body`, moved on without a copy
};

// 200 with JSON or raw bytes; 400 with the command's Indonesian message as UTF-8 text. A raw
// result's bytes move into the reply's `raw` (a file read may be hundreds of megabytes).
HttpReply reply_for(Response response);
HttpReply text_reply(int status, std::string message);

// A front-end file, or 404. With `inject_page_api`, every HTML page gets the page API's script
// tag as the first thing in its head (serve mode: no user scripts in an ordinary browser).
// With `brotli`, files that need no change go out as their packed Brotli stream, undecoded.
// `page_api_query` ("name=value") is added to the page API script's address for it to read.
HttpReply asset_reply(const AssetArchive& assets, std::string_view url_path, bool inject_page_api,
                      bool brotli = false, std::string_view page_api_query = {});

// Whether an Accept-Encoding header value admits Brotli ("br" listed without q=0).
bool accepts_brotli(std::string_view accept_encoding);

// Inserts `tag` right after the opening <head> tag, or at the start when there is none.
std::string inject_into_head(std::string html, std::string_view tag);

using ReplyFn = std::function<void(Response)>;

// The commands the platform layer answers itself: dialogs, opener, window, folder listing.
class PlatformCommands {
 public:
  virtual ~PlatformCommands() = default;
  // Returns false when `name` is not a platform command. Otherwise calls `reply` exactly once,
  // at once or later on the main thread.
  virtual bool start(const std::string& name, const Bytes& body, ReplyFn reply) = 0;
};

// Core commands go to the handler; the platform's own names to `platform`; anything else to the
// handler again, which answers with its unknown-command text.
void dispatch(CommandHandler& core, PlatformCommands& platform, const std::string& name,
              const Bytes& body, const Headers& headers, const ReplyFn& reply);

}  // namespace tarumesa::platform
