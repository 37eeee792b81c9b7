#include "serve.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <mutex>

#include "access_checks.h"
#include "bridge.h"
#include "folder_listing.h"
#include "platform_args.h"

namespace tarumesa::platform {
namespace {

// In a browser there are no native dialogs: the page API shows its own path dialog and browses
// folders through this command.
class ServePlatform : public PlatformCommands {
 public:
  bool start(const std::string& name, const Bytes& body, ReplyFn reply) override {
    if (name != "folder_list") return false;
    std::string error;
    std::vector<std::string> extensions;
    const auto path = parse_folder_request(body, extensions, error);
    FolderListing listing;
    if (!path || !list_folder(*path, extensions, listing, error)) {
      reply(Response::error(error));
    } else {
      reply(Response::json(folder_listing_json(listing)));
    }
    return true;
  }
};

void send(httplib::Response& res, HttpReply reply) {
  res.status = reply.status;
  res.set_header("Content-Security-Policy", kContentSecurityPolicy);
  res.set_header("X-Content-Type-Options", "nosniff");
  // The address carries the token: never pass it on to another site.
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("Cache-Control", "no-store");
  res.set_header("Vary", "Accept-Encoding");
  if (!reply.content_encoding.empty()) res.set_header("Content-Encoding", reply.content_encoding);
  if (!reply.raw.empty()) {
    auto raw = std::make_shared<Bytes>(std::move(reply.raw));
    res.set_content_provider(
        raw->size(), reply.content_type,
        [raw](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          return sink.write(reinterpret_cast<const char*>(raw->data()) + offset, length);
        });
    return;
  }
  if (reply.body.empty()) {
    res.set_content("", reply.content_type);
    return;
  }
  // The library compresses a plain body on its own (Brotli at its top quality, on every request),
  // but passes a body of known length from a provider through as it is.
  auto body = std::make_shared<std::string>(std::move(reply.body));
  res.set_content_provider(
      body->size(), reply.content_type,
      [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(body->data() + offset, length);
      });
}

Headers lower_case_headers(const httplib::Request& req) {
  Headers out;
  for (const auto& [name, value] : req.headers) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    out[key] = value;
  }
  return out;
}

}  // namespace

int run_serve(CommandHandler& core, const AssetArchive& assets, std::optional<int> port) {
  httplib::Server server;
  const std::string token = random_token();
  ServePlatform platform;
  std::mutex command_lock;  // commands run one at a time, as in the window
  int bound = -1;

  server.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
    if (!serve_host_allowed(req.get_header_value("Host"), bound)) {
      send(res, text_reply(403, "Host tidak diizinkan."));
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  server.Post(R"(/ipc/([A-Za-z0-9_]+))", [&](const httplib::Request& req, httplib::Response& res) {
    if (req.has_header("Origin") && !serve_origin_allowed(req.get_header_value("Origin"), bound)) {
      send(res, text_reply(403, "Asal permintaan tidak diizinkan."));
      return;
    }
    if (!tokens_equal(req.get_header_value("X-Tarumesa-Token"), token)) {
      send(res, text_reply(403, "Token akses tidak valid."));
      return;
    }
    const Bytes body(req.body.begin(), req.body.end());
    std::lock_guard<std::mutex> hold(command_lock);
    dispatch(core, platform, req.matches[1], body, lower_case_headers(req),
             [&](Response r) { send(res, reply_for(std::move(r))); });
  });

  server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    send(res, asset_reply(assets, req.target, true,
                          accepts_brotli(req.get_header_value("Accept-Encoding"))));
  });

  if (port && *port > 0) {
    if (server.bind_to_port("127.0.0.1", *port)) bound = *port;
  } else if (!port && server.bind_to_port("127.0.0.1", kDefaultServePort)) {
    bound = kDefaultServePort;
  } else {
    bound = server.bind_to_any_port("127.0.0.1");
  }
  if (bound <= 0) {
    std::cerr << "gagal membuka port untuk mode peramban" << std::endl;
    return 1;
  }
  std::cout << "http://127.0.0.1:" << bound << "/?token=" << token << std::endl;
  return server.listen_after_bind() ? 0 : 1;
}

}  // namespace tarumesa::platform
