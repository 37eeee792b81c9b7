#include "print_gtk.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <string>
#include <nlohmann/json.hpp>

namespace tarumesa::platform {

namespace {

constexpr const char* kBadRequest = "Permintaan cetak tidak valid.";
// A page that announced a print but never called it is not waited for longer than this.
constexpr unsigned kNoPrintMs = 10000;
// A print is over when the web view says so, or when the user cancels its dialog; should
// neither ever come, the page is released after this.
constexpr unsigned kLongestPrintMs = 180000;

struct Standard {
  const char* key;
  const char* name;
  double w, h;
};
constexpr Standard kStandard[] = {
    {"A4", GTK_PAPER_NAME_A4, 210, 297},
    {"A3", GTK_PAPER_NAME_A3, 297, 420},
    {"Letter", GTK_PAPER_NAME_LETTER, 216, 279},
    {"Legal", GTK_PAPER_NAME_LEGAL, 216, 356},
};

// A landscape sheet is given as a portrait sheet of the turned size: the web view's print of a
// landscape page setup through the dialog turns the page once more and draws beside the sheet
// (blank pages). The page lays itself out on the turned size, so nothing needs turning.
GtkPaperSize* paper_for(const PrintRequest& r) {
  const std::string name = r.landscape ? "" : standard_paper_name(r);
  if (!name.empty()) return gtk_paper_size_new(name.c_str());
  const std::string key = r.paper.empty() ? std::string("Kertas") : r.paper;
  const std::string id = "tarumesa_" + key + (r.landscape ? "_lanskap" : "");
  const std::string label = key + (r.landscape ? " (lanskap)" : "");
  return gtk_paper_size_new_custom(id.c_str(), label.c_str(), r.landscape ? r.height_mm : r.width_mm,
                                   r.landscape ? r.width_mm : r.height_mm, GTK_UNIT_MM);
}

// Paper, orientation, no printer margins (the page draws its own), scale 100 %, and for the
// tests the PDF file.
void configure(WebKitPrintOperation* op, const PrintRequest& request, const std::string& to_file) {
  GtkPaperSize* paper = paper_for(request);
  const GtkPageOrientation orientation = GTK_PAGE_ORIENTATION_PORTRAIT;
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_paper_size(setup, paper);
  gtk_page_setup_set_orientation(setup, orientation);
  gtk_page_setup_set_top_margin(setup, 0, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(setup, 0, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(setup, 0, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(setup, 0, GTK_UNIT_MM);

  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_paper_size(settings, paper);
  gtk_print_settings_set_orientation(settings, orientation);
  gtk_print_settings_set_scale(settings, 100);
  if (!to_file.empty()) {
    gchar* uri = g_filename_to_uri(to_file.c_str(), nullptr, nullptr);
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri ? uri : "");
    g_free(uri);
  }
  webkit_print_operation_set_page_setup(op, setup);
  webkit_print_operation_set_print_settings(op, settings);
  g_object_unref(setup);
  g_object_unref(settings);
  gtk_paper_size_free(paper);
}

}  // namespace

std::optional<PrintRequest> parse_print_request(const Bytes& body, std::string& error) {
  const auto j = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = kBadRequest;
    return std::nullopt;
  }
  PrintRequest r;
  const auto number = [&](const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out) && out >= 50 && out <= 2000;  // millimetres a printer can take
  };
  if (!number("width", r.width_mm) || !number("height", r.height_mm)) {
    error = kBadRequest;
    return std::nullopt;
  }
  if (auto it = j.find("paper"); it != j.end()) {
    if (!it->is_string() || it->get_ref<const std::string&>().size() > 40) {
      error = kBadRequest;
      return std::nullopt;
    }
    r.paper = it->get<std::string>();
  }
  if (auto it = j.find("landscape"); it != j.end()) {
    if (!it->is_boolean()) {
      error = kBadRequest;
      return std::nullopt;
    }
    r.landscape = it->get<bool>();
  }
  return r;
}

std::string standard_paper_name(const PrintRequest& r) {
  for (const auto& s : kStandard) {
    if (r.paper == s.key && std::fabs(r.width_mm - s.w) < 0.5 && std::fabs(r.height_mm - s.h) < 0.5) return s.name;
  }
  return "";
}

PagePrinting::PagePrinting(std::string to_file) : to_file_(std::move(to_file)) {}

PagePrinting::~PagePrinting() {
  if (hook_) g_signal_remove_emission_hook(g_signal_lookup("response", GTK_TYPE_DIALOG), hook_);
  if (timer_) g_source_remove(timer_);
  if (running_) {
    g_signal_handlers_disconnect_by_data(running_, this);
    g_object_unref(running_);
  }
}

void PagePrinting::attach(WebKitWebView* view) {
  g_signal_connect(view, "print", G_CALLBACK(on_print), this);
  // The web view runs its print dialog itself; a cancelled dialog is seen only here. The dialog
  // class makes its signals when first used, so it is made ready before its signal is looked up.
  static const gpointer dialog_class = g_type_class_ref(GTK_TYPE_DIALOG);
  (void)dialog_class;
  hook_ = g_signal_add_emission_hook(g_signal_lookup("response", GTK_TYPE_DIALOG), 0, on_dialog_response, this, nullptr);
}

int PagePrinting::on_dialog_response(GSignalInvocationHint*, unsigned n, const GValue* values, void* self) {
  auto* p = static_cast<PagePrinting*>(self);
  if (n < 2 || !p->running_) return TRUE;
  GObject* dialog = G_OBJECT(g_value_get_object(&values[0]));
  if (!dialog || std::string(G_OBJECT_TYPE_NAME(dialog)) != "GtkPrintUnixDialog") return TRUE;
  const int response = g_value_get_int(&values[1]);
  if (response != GTK_RESPONSE_OK && response != GTK_RESPONSE_APPLY) p->finish(std::nullopt);
  return TRUE;  // keep watching
}

void PagePrinting::expect(const PrintRequest& request) {
  next_ = request;
  error_.reset();
}

void PagePrinting::when_done(Done done) {
  if (!next_ && !running_) {
    auto error = std::move(error_);
    error_.reset();
    done(std::move(error));
    return;
  }
  waiting_.push_back(std::move(done));
  if (timer_) g_source_remove(timer_);
  timer_ = g_timeout_add(next_ ? kNoPrintMs : kLongestPrintMs, on_no_print, this);
}

int PagePrinting::on_no_print(void* self) {
  auto* p = static_cast<PagePrinting*>(self);
  p->timer_ = 0;
  p->next_.reset();
  p->finish(std::nullopt);
  return G_SOURCE_REMOVE;
}

// The web view's print request (window.print() of any frame, or the print shortcut). One that
// the page announced gets its paper; the web view then opens its print dialog for the frame that
// asked, and prints that frame while the page's print call waits.
int PagePrinting::on_print(WebKitWebView*, WebKitPrintOperation* op, void* self) {
  auto* p = static_cast<PagePrinting*>(self);
  if (!p->next_ || p->running_) return FALSE;
  configure(op, *p->next_, p->to_file_);
  p->next_.reset();
  if (p->timer_) g_source_remove(p->timer_);
  p->timer_ = 0;
  p->running_ = WEBKIT_PRINT_OPERATION(g_object_ref(op));
  g_signal_connect(op, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer data) {
                     static_cast<PagePrinting*>(data)->error_ =
                         "Cetak gagal: " + std::string(error ? error->message : "");
                   }),
                   p);
  g_signal_connect(op, "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer data) {
                     auto* pp = static_cast<PagePrinting*>(data);
                     pp->finish(pp->error_);
                   }),
                   p);
  return FALSE;
}

void PagePrinting::finish(std::optional<std::string> error) {
  if (running_) {
    g_signal_handlers_disconnect_by_data(running_, this);
    g_object_unref(running_);
    running_ = nullptr;
  }
  error_.reset();
  if (timer_) g_source_remove(timer_);
  timer_ = 0;
  auto waiting = std::move(waiting_);
  waiting_.clear();
  if (waiting.empty()) error_ = std::move(error);  // for a wait that comes later
  for (auto& done : waiting) done(error);
}

}  // namespace tarumesa::platform
