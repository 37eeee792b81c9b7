// Printing the page in the window. WebKitGTK ignores the paper size and orientation that a page
// asks for in its print rules, so the page first tells the host (command window_print), then
// calls its own print; the host applies the paper and orientation natively to that print (of
// whichever frame asked) before the print dialog opens. The page lays out its own margins and
// waits (command window_print_wait) until printing is over before it tidies up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command_handler.h"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitPrintOperation WebKitPrintOperation;
typedef struct _GSignalInvocationHint GSignalInvocationHint;
typedef struct _GValue GValue;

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

// The printing of one web view.
class PagePrinting {
 public:
  using Done = std::function<void(std::optional<std::string> error)>;

  // `to_file` (tests only): the print dialog starts on printing to that PDF file.
  explicit PagePrinting(std::string to_file);
  ~PagePrinting();
  PagePrinting(const PagePrinting&) = delete;
  PagePrinting& operator=(const PagePrinting&) = delete;

  void attach(WebKitWebView* view);
  // The paper and orientation of the page's next print call.
  void expect(const PrintRequest& request);
  // `done` once the print that was asked for is over (at once when none is waiting or running).
  void when_done(Done done);

 private:
  static int on_print(WebKitWebView*, WebKitPrintOperation*, void* self);
  static int on_no_print(void* self);
  static int on_dialog_response(GSignalInvocationHint*, unsigned n, const GValue* values, void* self);
  void finish(std::optional<std::string> error);

  std::string to_file_;
  std::optional<PrintRequest> next_;
  WebKitPrintOperation* running_ = nullptr;
  std::optional<std::string> error_;
  std::vector<Done> waiting_;
  unsigned timer_ = 0;
  unsigned long hook_ = 0;
};

}  // namespace tarumesa::platform
