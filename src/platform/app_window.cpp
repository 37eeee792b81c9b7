/*
 * Builds and runs the single top-level window: Impl::build gives it a web context with its own
 * data and cache folders, registers the app scheme over the command handler and archive, injects
 * the page API into every frame and loads the start page. Closing is negotiated: a delete event is
 * held back while the page is asked through its API, and its answer, a silence longer than
 * close_answer_ms, or the death of the web process ends it through close_now. Navigation stays on
 * the app origin, new windows are refused, and hardware acceleration stays off until the first
 * picture is drawn.
 */
#include "app_window.h"

#include <webkit2/webkit2.h>

#include <stdexcept>

#include "access_checks.h"
#include "scheme_handler.h"
#include "window_commands.h"

namespace tarumesa::platform {

const char* const kAwaitFirstPicture =
    "if (document.readyState !== 'complete')"
    "  await new Promise((r) => addEventListener('load', r, { once: true }));"
    "await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));";

namespace {

constexpr const char* kTitle = "Tarumesa Cipta Karya";
constexpr int kInitialWidth = 1440, kInitialHeight = 900;
constexpr int kMinimumWidth = 1024, kMinimumHeight = 640;

// Navigation stays on the app origin; frames may also be blank or same-origin blobs.
bool navigation_allowed(const std::string& uri) {
  const std::string origin(kAppOrigin);
  return uri == origin || uri.rfind(origin + "/", 0) == 0 || uri == "about:blank" ||
         uri == "about:srcdoc" || uri.rfind("blob:" + origin + "/", 0) == 0;
}

GdkPixbuf* pixbuf_from(const std::string& png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GdkPixbuf* pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader owns the pixbuf it hands out, so a reference is taken before the loader is
    // released; the caller owns the result, or gets null when the bytes are not a picture.
    if (pixbuf) g_object_ref(pixbuf);
  }
  g_object_unref(loader);
  return pixbuf;
}

}  // namespace

struct AppWindow::Impl {
  Impl(CommandHandler& c, const AssetArchive& a, WindowOptions o)
      : core(c), assets(a), options(std::move(o)) {}

  CommandHandler& core;
  const AssetArchive& assets;
  WindowOptions options;
  // Window and view are set to null by on_destroy, which lets close_now and the destructor tell
  // whether the widgets still exist.
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitWebContext* context = nullptr;
  std::unique_ptr<WindowCommands> commands;
  // Handed to the scheme handler by address, so it must stay in place as long as the web context
  // can route requests to it.
  SchemeContext scheme{};
  // Cancelled on close and on destroy, so pending script calls finish as cancelled and their
  // callbacks return without touching this Impl.
  GCancellable* cancellable = g_cancellable_new();

  // Close request state: the page is asked once; its answer, a time-out or the death of its web
  // process decides.
  bool may_close = false;
  // True from the first delete event until the page answers or close_now runs; delete events in
  // between are held without asking again.
  bool asking = false;
  // Cleared when the web process dies; a page that is gone cannot answer, so the next delete event
  // closes at once.
  bool page_alive = true;
  // Id of the pending answer time-out, or 0 for none; every removal resets it to 0 so a source is
  // never removed twice.
  guint answer_timer = 0;

  void build();
  void ask_page_to_close();
  void page_at_work();
  void close_now();

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static void on_answer(GObject* view, GAsyncResult* result, gpointer self);
  static gboolean on_answer_timeout(gpointer self);
  static void on_web_process_gone(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                   gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer self);
  static void on_first_picture(GObject* view, GAsyncResult* result, gpointer);

  // Handler id of the load-changed connection, kept so it can be disconnected after the first
  // finished load.
  gulong first_load = 0;
};

void AppWindow::Impl::build() {
  // These folders decide where this window's storage and cache live; the context keeps its own
  // reference, so the local one is dropped right after.
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", options.web_data_dir.c_str(), "base-cache-directory",
      options.web_cache_dir.c_str(), nullptr);
  context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);

  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), kTitle);
  gtk_window_set_default_size(GTK_WINDOW(window), kInitialWidth, kInitialHeight);
  GdkGeometry hints{};
  hints.min_width = kMinimumWidth;
  hints.min_height = kMinimumHeight;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  GList* icons = nullptr;
  for (const char* name : {"icons/tarumesa-32.png", "icons/tarumesa-128.png", "icons/tarumesa-256.png"}) {
    if (const auto png = assets.read(name))
      if (GdkPixbuf* p = pixbuf_from(*png)) icons = g_list_append(icons, p);
  }
  gtk_window_set_icon_list(GTK_WINDOW(window), icons);
  // After set_icon_list the window holds its own references, so the list and the references taken
  // by pixbuf_from are released here.
  g_list_free_full(icons, g_object_unref);

  commands = std::make_unique<WindowCommands>(GTK_WINDOW(window));
  // The scheme handler is given page_at_work to call, which restarts the close-answer timer while
  // a close request is pending.
  scheme = SchemeContext{&core, &assets, commands.get(), options.test_files, [this] { page_at_work(); }};
  register_app_scheme(context, &scheme);

  const auto page_api = assets.read(kPageApiPath);
  // Without the page API a page could not answer close requests, so its absence makes the
  // constructor throw.
  if (!page_api) throw std::runtime_error("the page API is missing from the packed files");
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* script = webkit_user_script_new(
      page_api->c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  // The first picture is drawn without compositing: setting up the compositor (a GL context and
  // its shaders, compiled on the processor where the GL is software) would cost more than the
  // start page itself. Compositing comes on once that picture is on screen.
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                      "user-content-manager", content, "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_unref(content);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  commands->attach_view(view, options.print_to_file);

  // Signals are connected after the view is in the window and before the load starts, so the first
  // load-changed and every navigation decision are seen.
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_gone), this);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view, "create", G_CALLBACK(on_create), this);
  first_load = g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);

  webkit_web_view_load_uri(view, (std::string(kAppOrigin) + "/" + options.start_path).c_str());
}

void AppWindow::Impl::ask_page_to_close() {
  asking = true;
  // The timer is armed before the script call, so a page that never answers still closes after
  // close_answer_ms.
  answer_timer = g_timeout_add(static_cast<guint>(options.close_answer_ms), on_answer_timeout, this);
  webkit_web_view_call_async_javascript_function(
      view,
      "const api = window.__TARUMESA__;"
      "return api ? await api.__answerCloseRequest() : true;",
      -1, nullptr, nullptr, nullptr, cancellable, on_answer, this);
}

// A page that still sends commands while answering (writing its last changes) is not hanging:
// its time to answer starts again, so that a flush in progress is never cut off.
void AppWindow::Impl::page_at_work() {
  // Outside a close request, or once the timer has fired, a command changes nothing.
  if (!asking || !answer_timer) return;
  g_source_remove(answer_timer);
  // The old source is removed first so only one time-out is ever pending per request.
  answer_timer = g_timeout_add(static_cast<guint>(options.close_answer_ms), on_answer_timeout, this);
}

void AppWindow::Impl::close_now() {
  // may_close lets the delete event raised by gtk_window_close below pass through on_delete.
  may_close = true;
  asking = false;
  if (answer_timer) g_source_remove(answer_timer);
  answer_timer = 0;
  // A late answer then arrives as cancelled, so on_answer returns before using this Impl.
  g_cancellable_cancel(cancellable);
  if (window) gtk_window_close(GTK_WINDOW(window));
}

gboolean AppWindow::Impl::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  // Returning FALSE lets GTK destroy the window; TRUE keeps it open while the page is asked.
  if (impl->may_close || !impl->page_alive) return FALSE;
  if (!impl->asking) impl->ask_page_to_close();
  return TRUE;
}

void AppWindow::Impl::on_destroy(GtkWidget*, gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  // The widgets are being destroyed; clearing the pointers keeps close_now and the destructor from
  // touching or closing them again.
  impl->window = nullptr;
  impl->view = nullptr;
  if (impl->answer_timer) g_source_remove(impl->answer_timer);
  impl->answer_timer = 0;
  g_cancellable_cancel(impl->cancellable);
  // run_window sets this to quit the main loop; the destructor clears it first.
  if (impl->options.on_closed) impl->options.on_closed();
}

void AppWindow::Impl::on_answer(GObject* view, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    g_error_free(error);  // the window is gone or closing already; `self` may be too
    return;
  }
  auto* impl = static_cast<Impl*>(self);
  // A page that fails while answering cannot keep the window open.
  const bool close = error || !jsc_value_is_boolean(value) || jsc_value_to_boolean(value);
  if (error) g_error_free(error);
  if (value) g_object_unref(value);
  // An answer that arrives while no close request is pending changes nothing.
  if (!impl->asking) return;
  if (impl->answer_timer) g_source_remove(impl->answer_timer);
  impl->answer_timer = 0;
  impl->asking = false;
  // Only an explicit false keeps the window open; asking is already cleared, so the next delete
  // event asks again.
  if (close) impl->close_now();
}

gboolean AppWindow::Impl::on_answer_timeout(gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  impl->answer_timer = 0;
  // The page stayed silent for close_answer_ms, so the window closes without its answer;
  // answer_timer is zeroed first because returning G_SOURCE_REMOVE removes the source itself.
  impl->close_now();
  return G_SOURCE_REMOVE;
}

void AppWindow::Impl::on_web_process_gone(WebKitWebView*, WebKitWebProcessTerminationReason,
                                          gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  impl->page_alive = false;
  // A pending request can no longer be answered, so the window closes now; without one, the next
  // delete event passes because page_alive is false.
  if (impl->asking) impl->close_now();
}

gboolean AppWindow::Impl::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer) {
  // Returning FALSE leaves the decision to WebKit's default handling, so responses are not
  // filtered here.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // Together with on_create returning null, this keeps the program at one window.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A request without a URI is refused like any off-origin one.
  if (uri && navigation_allowed(uri)) return FALSE;
  g_message("navigasi diblokir: %s", uri ? uri : "(kosong)");
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

GtkWidget* AppWindow::Impl::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  return nullptr;  // no second window, ever
}

// Once the first page's first picture is on screen, compositing (smooth scrolling, WebGL,
// animations) is turned on from then on.
void AppWindow::Impl::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  auto* impl = static_cast<Impl*>(self);
  // Disconnecting after the first finished load makes the switch happen once, not on every later
  // navigation.
  g_signal_handler_disconnect(view, impl->first_load);
  impl->first_load = 0;
  webkit_web_view_call_async_javascript_function(
      view, kAwaitFirstPicture, -1, nullptr, nullptr, nullptr, impl->cancellable, on_first_picture, nullptr);
}

void AppWindow::Impl::on_first_picture(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value) g_object_unref(value);
  const bool gone = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (error) g_error_free(error);
  if (gone) return;  // the window is closing
  // A page that failed to answer still gets compositing.
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
}

AppWindow::AppWindow(CommandHandler& core, const AssetArchive& assets, WindowOptions options)
    : impl_(std::make_unique<Impl>(core, assets, std::move(options))) {
  impl_->build();
}

AppWindow::~AppWindow() {
  // Cleared first so destroying the widget below does not call the owner's callback while this
  // object is going away.
  impl_->options.on_closed = nullptr;
  if (impl_->window) gtk_widget_destroy(impl_->window);
  g_cancellable_cancel(impl_->cancellable);
  g_object_unref(impl_->cancellable);
  g_object_unref(impl_->context);  // after the view: no request reaches `scheme` any more
}

void AppWindow::show() { gtk_widget_show_all(impl_->window); }
// Null once the window has been destroyed.
GtkWindow* AppWindow::window() const { return impl_->window ? GTK_WINDOW(impl_->window) : nullptr; }
WebKitWebView* AppWindow::view() const { return impl_->view; }

int run_window(CommandHandler& core, const AssetArchive& assets, WindowOptions options) {
  // Closing the window ends gtk_main below, and run_window then returns.
  options.on_closed = [] { gtk_main_quit(); };
  // Copied before options is moved into the window.
  const std::string notice = options.start_notice;
  AppWindow window(core, assets, std::move(options));
  window.show();
  if (!notice.empty()) {
    GtkWidget* box = gtk_message_dialog_new(window.window(), GTK_DIALOG_DESTROY_WITH_PARENT,
                                            GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", notice.c_str());
    gtk_window_set_title(GTK_WINDOW(box), "Tarumesa");
    // The warning dialog has no modal flag and destroys itself on any response, leaving the window
    // usable behind it.
    g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(box);
  }
  gtk_main();
  // The status is always 0; a window that cannot be built throws instead.
  return 0;
}

}  // namespace tarumesa::platform
