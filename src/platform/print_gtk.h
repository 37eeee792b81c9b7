// Printing the page in the window. WebKitGTK ignores the paper size and orientation that a page
// asks for in its print rules, so the page tells the host (command window_print) and the host
// sets them natively before the print dialog opens. The page lays out its own margins.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "command_handler.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace tarumesa::platform {

// window_print: {paper?: string, width: mm, height: mm (portrait), landscape?: bool}
struct PrintRequest {
  std::string paper;  // "A4", "F4", "Letter", "Legal", "A3" or another name for a custom size
  double width_mm = 210;
  double height_mm = 297;
  bool landscape = false;
};

std::optional<PrintRequest> parse_print_request(const Bytes& body, std::string& error);

// The name of the standard paper of that key and size ("iso_a4", …), or "" for a custom size.
std::string standard_paper_name(const PrintRequest& request);

// Prints the view's page on the requested paper. With `to_file` empty the print dialog opens
// (it also saves PDF files); otherwise the page is written as PDF to that path without a dialog
// (used by the tests). `done` gets no error, or the Indonesian message; "cancelled" is no error.
void print_view(WebKitWebView* view, GtkWindow* parent, const PrintRequest& request,
                const std::string& to_file, std::function<void(std::optional<std::string>)> done);

}  // namespace tarumesa::platform
