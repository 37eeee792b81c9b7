#include "print_gtk.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace tarumesa::platform {

namespace {

constexpr const char* kBadRequest = "Permintaan cetak tidak valid.";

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

struct PrintJob {
  std::function<void(std::optional<std::string>)> done;
  bool answered = false;
  void answer(std::optional<std::string> error) {
    if (answered) return;
    answered = true;
    done(std::move(error));
  }
};

GtkPaperSize* paper_for(const PrintRequest& r) {
  const std::string name = standard_paper_name(r);
  if (!name.empty()) return gtk_paper_size_new(name.c_str());
  const std::string id = "tarumesa_" + (r.paper.empty() ? std::string("kertas") : r.paper);
  return gtk_paper_size_new_custom(id.c_str(), r.paper.empty() ? "Kertas" : r.paper.c_str(), r.width_mm,
                                   r.height_mm, GTK_UNIT_MM);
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

void print_view(WebKitWebView* view, GtkWindow* parent, const PrintRequest& request,
                const std::string& to_file, std::function<void(std::optional<std::string>)> done) {
  GtkPaperSize* paper = paper_for(request);
  const GtkPageOrientation orientation =
      request.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT;

  // The page draws its own margins and footer on every page box: no margin from the printer.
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

  WebKitPrintOperation* op = webkit_print_operation_new(view);
  webkit_print_operation_set_page_setup(op, setup);
  webkit_print_operation_set_print_settings(op, settings);
  g_object_unref(setup);
  g_object_unref(settings);
  gtk_paper_size_free(paper);

  // The job lives as long as the operation; the operation is released once printing is over.
  auto* job = new PrintJob{std::move(done)};
  g_object_set_data_full(G_OBJECT(op), "tarumesa-job", job, +[](gpointer p) { delete static_cast<PrintJob*>(p); });
  g_signal_connect(op, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer data) {
                     static_cast<PrintJob*>(data)->answer("Cetak gagal: " + std::string(error ? error->message : ""));
                   }),
                   job);
  g_signal_connect(op, "finished", G_CALLBACK(+[](WebKitPrintOperation* o, gpointer data) {
                     static_cast<PrintJob*>(data)->answer(std::nullopt);
                     g_object_unref(o);
                   }),
                   job);

  if (to_file.empty()) {
    // Modal; the page keeps waiting for the command's answer meanwhile.
    if (webkit_print_operation_run_dialog(op, parent) == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
      job->answer(std::nullopt);
      g_object_unref(op);
    }
  } else {
    webkit_print_operation_print(op);
  }
}

}  // namespace tarumesa::platform
