// Start to first paint: the program's window on its start page against a bare WebKitGTK window on
// an empty page, measured in the same run under the same display. Prints both medians and the
// ratio (goal: at most 1.2).
//
//   startup_paint          runs the comparison (under xvfb-run when there is no display)
//   startup_paint --bare   one bare window; prints "painted <ns>" and exits
//   startup_paint --app    one program window; prints "painted <ns>" and exits
//   startup_paint --host   the program's window on an empty page of its origin: the cost of the
//                          host alone (scheme, packed files, page API), without the start page
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_window.h"
#include "assets.h"
#include "command_handler.h"
#include "instance_lock.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 7;

long long now_ns() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Once the view reports the load finished, asks the page when its first picture is on screen (the
// window's own test, two frames after the page's load event). Both windows are measured the same
// way.
void report_first_paint(WebKitWebView* view) {
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent e, gpointer) {
    if (e != WEBKIT_LOAD_FINISHED) return;
    webkit_web_view_call_async_javascript_function(
        v, tarumesa::platform::kAwaitFirstPicture, -1, nullptr, nullptr, nullptr, nullptr,
        +[](GObject*, GAsyncResult*, gpointer) {
          std::printf("painted %lld\n", now_ns());
          std::fflush(stdout);
          gtk_main_quit();
        },
        nullptr);
  }), nullptr);
}

constexpr const char* kEmptyPage =
    "<!doctype html><html><head><title>kosong</title></head><body></body></html>";

int run_bare() {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  report_first_paint(view);
  webkit_web_view_load_html(view, kEmptyPage, nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}

int run_app(bool empty_page) {
  char tmpl[] = "/tmp/tarumesa-bench-XXXXXX";
  const fs::path root = mkdtemp(tmpl);
  {
    tarumesa::CommandHandler core(tarumesa::HostConfig{(root / "data").string(), {"tarumesa"}});
    const tarumesa::platform::WebDataFolder web((root / "data").string(), true);
    tarumesa::platform::WindowOptions options;
    options.web_data_dir = web.data_dir();
    options.web_cache_dir = web.cache_dir();
    if (empty_page) {
      options.start_path = "__test/kosong.html";
      options.test_files = [](const std::string&) { return std::optional<std::string>(kEmptyPage); };
    }
    tarumesa::platform::AppWindow window(core, tarumesa::platform::AssetArchive::embedded(), options);
    report_first_paint(window.view());
    window.show();
    gtk_main();
  }
  fs::remove_all(root);
  return 0;
}

// Spawns this program in `mode`; returns the time from spawn to its first paint, in ms.
double measure(const char* self, const char* mode) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const long long start = now_ns();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(self, self, mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buf[256];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto at = text.find("painted ");
  if (at == std::string::npos) return -1;
  return (std::atoll(text.c_str() + at + 8) - start) / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int run_comparison(const char* self) {
  std::vector<double> bare, host, app;
  // One unmeasured round of each warms the file cache.
  for (const char* mode : {"--bare", "--host", "--app"}) measure(self, mode);
  // Interleaved, so that a change in the machine's load touches all three alike.
  for (int i = 0; i < kRounds; ++i) {
    bare.push_back(measure(self, "--bare"));
    host.push_back(measure(self, "--host"));
    app.push_back(measure(self, "--app"));
  }
  for (const auto* v : {&bare, &host, &app}) {
    if (std::any_of(v->begin(), v->end(), [](double d) { return d < 0; })) {
      std::fprintf(stderr, "startup_paint: a window did not report its first paint\n");
      return 1;
    }
  }
  const double b = median(bare), h = median(host), a = median(app);
  std::printf("start to first paint, median of %d (ms): bare WebKitGTK window %.0f, "
              "program window on an empty page %.0f, program on its start page %.0f\n",
              kRounds, b, h, a);
  // On a busy machine the fastest round shows the cost itself best.
  const double bm = *std::min_element(bare.begin(), bare.end());
  const double hm = *std::min_element(host.begin(), host.end());
  const double am = *std::min_element(app.begin(), app.end());
  std::printf("fastest rounds (ms): bare %.0f, empty page %.0f, start page %.0f\n", bm, hm, am);
  std::printf("ratio host alone / bare: %.2fx (fastest: %.2fx)\n", h / b, hm / bm);
  std::printf("ratio Tarumesa / bare: %.2fx (fastest: %.2fx; goal <= 1.20x)\n", a / b, am / bm);
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) == 3) std::printf("load average (1/5/15 min): %.2f %.2f %.2f\n", load[0], load[1], load[2]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--bare" || mode == "--app" || mode == "--host") {
    if (!gtk_init_check(&argc, &argv)) return 1;
    return mode == "--bare" ? run_bare() : run_app(mode == "--host");
  }
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && !std::getenv("WAYLAND_DISPLAY")) {
    // No display: run the whole comparison under one virtual X server.
    execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", argv[0], static_cast<char*>(nullptr));
    std::perror("xvfb-run");
    return 1;
  }
  char self[4096];
  const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  if (len <= 0) return 1;
  self[len] = '\0';
  return run_comparison(self);
}
