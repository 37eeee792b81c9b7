/*
 * Runs the pages and the command bridge as a loopback HTTP server for an ordinary browser. run
 * accepts connections and gives each its own detached thread; serve_connection reads requests in a
 * keep-alive loop and passes them to reply_to. reply_to checks the Host, routes POST /ipc/<name>
 * to command_reply and GET to the assets. command_reply checks Origin and the token, then
 * dispatches under command_lock and waits for the answer, so commands from all connections run one
 * at a time. address reports port -1 until bind succeeds.
 */
#include "serve.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cctype>
#include <future>
#include <iostream>
#include <mutex>
#include <thread>

#include "access_checks.h"
#include "folder_listing.h"
#include "platform_args.h"

namespace tarumesa::platform {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

// Bodies up to the largest file the pages hand over (models, exports), with room for headers.
constexpr std::uint64_t kBodyLimit = 512ull * 1024 * 1024;

// In a browser there are no native dialogs: the page API shows its own path dialog.
class BrowserPlatform : public PlatformCommands {
 public:
  // answer_folder_list returns false for any name but folder_list, so that is the only platform
  // command this class takes.
  bool start(const std::string& name, const Bytes& body, ReplyFn reply) override {
    return answer_folder_list(name, body, reply);
  }
};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "/ipc/<name>" with a name of letters, digits and underscores; nothing otherwise.
std::optional<std::string> command_name(std::string_view target) {
  // Example: "/ipc/save_file" gives "save_file"; "/ipc/", "/ipc/a-b" and "/ipc/x/y" give nothing.
  constexpr std::string_view prefix = "/ipc/";
  if (target.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view name = target.substr(prefix.size());
  if (name.empty()) return std::nullopt;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
  return std::string(name);
}

}  // namespace

bool answer_folder_list(const std::string& name, const Bytes& body, const ReplyFn& reply) {
  if (name != "folder_list") return false;
  std::string error;
  std::vector<std::string> extensions;
  // On a failed parse or listing, error holds the message sent back; the command still counts as
  // answered.
  const auto path = parse_folder_request(body, extensions, error);
  FolderListing listing;
  if (!path || !list_folder(*path, extensions, listing, error)) {
    reply(Response::error(error));
  } else {
    reply(Response::json(folder_listing_json(listing)));
  }
  return true;
}

struct ServeServer::Impl {
  CommandHandler& core;
  const AssetArchive& assets;
  PlatformCommands& platform;
  std::string page_api_query;
  std::string token = random_token();
  asio::io_context io;
  tcp::acceptor acceptor{io};
  // Stays -1 until try_bind succeeds; the Host and Origin checks compare against it.
  int bound = -1;
  // Held while a command runs and by between_commands, so outside changes to the handler never
  // overlap a command.
  std::mutex command_lock;

  Impl(CommandHandler& c, const AssetArchive& a, PlatformCommands& p, std::string q)
      : core(c), assets(a), platform(p), page_api_query(std::move(q)) {}

  // Each failure closes the acceptor again, so bind can try another port on the same object.
  bool try_bind(int port) {
    boost::system::error_code ec;
    acceptor.open(tcp::v4(), ec);
    if (ec) return false;
#ifndef _WIN32
    // On Windows this option would let a second server take a port in use.
    acceptor.set_option(asio::socket_base::reuse_address(true), ec);
#endif
    acceptor.bind(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(port)), ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
      acceptor.close(ec);
      return false;
    }
    bound = acceptor.local_endpoint().port();
    return true;
  }

  HttpReply command_reply(const http::request<http::vector_body<std::uint8_t>>& req, const std::string& name) {
    const auto origin = req.find(http::field::origin);
    // A request without an Origin header skips this check and relies on the token alone.
    if (origin != req.end() && !serve_origin_allowed(origin->value(), bound))
      return text_reply(403, "Asal permintaan tidak diizinkan.");
    const auto token_header = req.find("X-Tarumesa-Token");
    if (token_header == req.end() || !tokens_equal(token_header->value(), token))
      return text_reply(403, "Token akses tidak valid.");
    Headers headers;
    // Names are lowered, as in the window's scheme handler; a repeated field keeps the last value.
    for (const auto& field : req) headers[lower(std::string(field.name_string()))] = std::string(field.value());
    std::promise<Response> answer;
    auto result = answer.get_future();
    {
      std::lock_guard<std::mutex> hold(command_lock);
      // The callback refers to the local promise; result.get() blocks until it is set, so the
      // promise is still alive when the answer comes.
      dispatch(core, platform, name, req.body(), headers, [&answer](Response r) { answer.set_value(std::move(r)); });
      // A platform command may answer later (a dialog): the next command waits for it.
      return reply_for(result.get());
    }
  }

  HttpReply reply_to(const http::request<http::vector_body<std::uint8_t>>& req) {
    const auto host = req.find(http::field::host);
    // Checked before anything else, for GET and POST alike; a missing Host is refused.
    if (host == req.end() || !serve_host_allowed(host->value(), bound)) return text_reply(403, "Host tidak diizinkan.");
    const std::string_view target = req.target();
    if (req.method() == http::verb::post) {
      if (const auto name = command_name(target)) return command_reply(req, *name);
      return text_reply(404, "Tidak ditemukan.");
    }
    if (req.method() != http::verb::get) return text_reply(405, "Metode tidak diizinkan.");
    const auto accept = req.find(http::field::accept_encoding);
    // Packed Brotli files are offered only when accepts_brotli approves the Accept-Encoding
    // header.
    const bool brotli = accept != req.end() && accepts_brotli(accept->value());
    return asset_reply(assets, target, true, brotli, page_api_query);
  }

  // Sends a response whose body is already in place. Bodies go out as they are: nothing here
  // compresses, so a packed Brotli file is never compressed a second time.
  template <class Message>
  void send_on(tcp::socket& socket, Message& res, const HttpReply& reply, bool keep_alive,
               boost::system::error_code& ec) {
    res.set(http::field::content_type, reply.content_type);
    res.set("Content-Security-Policy", kContentSecurityPolicy);
    res.set("X-Content-Type-Options", "nosniff");
    // The address carries the token: never pass it on to another site.
    res.set("Referrer-Policy", "no-referrer");
    res.set(http::field::cache_control, "no-store");
    // Vary tells caches that the body depends on Accept-Encoding, since asset replies may be
    // Brotli-packed.
    res.set(http::field::vary, "Accept-Encoding");
    if (!reply.content_encoding.empty()) res.set(http::field::content_encoding, reply.content_encoding);
    res.keep_alive(keep_alive);
    res.prepare_payload();
    http::write(socket, res, ec);
  }

  void serve_connection(tcp::socket socket) {
    boost::beast::flat_buffer buffer;
    boost::system::error_code ec;
    for (;;) {
      // A new parser for each request, since a parser holds one message; the buffer is kept
      // because it may already hold the start of the next request.
      http::request_parser<http::vector_body<std::uint8_t>> parser;
      // A body over kBodyLimit makes the read fail, which ends the connection.
      parser.body_limit(kBodyLimit);
      http::read(socket, buffer, parser, ec);
      if (ec) break;
      const auto& req = parser.get();
      HttpReply reply = reply_to(req);
      // A raw result (a file read may be hundreds of megabytes) moves into the response as it is.
      if (!reply.raw.empty()) {
        http::response<http::vector_body<std::uint8_t>> res{static_cast<http::status>(reply.status), req.version()};
        res.body() = std::move(reply.raw);
        send_on(socket, res, reply, req.keep_alive(), ec);
      } else {
        http::response<http::string_body> res{static_cast<http::status>(reply.status), req.version()};
        res.body() = std::move(reply.body);
        send_on(socket, res, reply, req.keep_alive(), ec);
      }
      // The connection ends on any read or write error, or when the request does not ask to be
      // kept alive.
      if (ec || !req.keep_alive()) break;
    }
    socket.shutdown(tcp::socket::shutdown_send, ec);
  }
};

ServeServer::ServeServer(CommandHandler& core, const AssetArchive& assets, PlatformCommands& platform,
                         std::string page_api_query)
    : impl_(std::make_unique<Impl>(core, assets, platform, std::move(page_api_query))) {}

ServeServer::~ServeServer() = default;

bool ServeServer::bind(std::optional<int> port) {
  // Examples: 8080 tries only 8080; 0 or a negative number asks for any free port; nothing tries
  // kDefaultServePort, then any free port.
  if (port && *port > 0) return impl_->try_bind(*port);
  if (!port && impl_->try_bind(kDefaultServePort)) return true;
  return impl_->try_bind(0);
}

int ServeServer::port() const { return impl_->bound; }

void ServeServer::between_commands(const std::function<void()>& work) {
  std::lock_guard<std::mutex> hold(impl_->command_lock);
  work();
}

std::string ServeServer::address() const {
  return "http://127.0.0.1:" + std::to_string(impl_->bound) + "/?token=" + impl_->token;
}

void ServeServer::run() {
  for (;;) {
    boost::system::error_code ec;
    tcp::socket socket(impl_->io);
    impl_->acceptor.accept(socket, ec);
    if (ec) {
      // A closed acceptor ends the loop; any other accept error is skipped and the next connection
      // awaited.
      if (!impl_->acceptor.is_open()) return;
      continue;
    }
    // One thread per connection: a browser keeps a few open; commands still take turns.
    std::thread([impl = impl_.get(), s = std::move(socket)]() mutable { impl->serve_connection(std::move(s)); })
        .detach();
  }
}

int run_serve(CommandHandler& core, const AssetArchive& assets, std::optional<int> port) {
  BrowserPlatform platform;
  ServeServer server(core, assets, platform);
  if (!server.bind(port)) {
    std::cerr << "gagal membuka port untuk mode peramban" << std::endl;
    return 1;
  }
  std::cout << server.address() << std::endl;
  server.run();
  return 0;
}

}  // namespace tarumesa::platform
