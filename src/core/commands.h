// The commands of the command interface, one function each.
#pragma once

#include "request.h"

namespace tarumesa {

using Command = Response (*)(CommandContext&, const Request&);

// Current project.
Response project_new(CommandContext&, const Request&);
Response project_open(CommandContext&, const Request&);
Response project_save_as(CommandContext&, const Request&);
Response project_close(CommandContext&, const Request&);
Response project_info(CommandContext&, const Request&);
Response project_entries(CommandContext&, const Request&);
Response project_put(CommandContext&, const Request&);
Response project_replace_ns(CommandContext&, const Request&);
Response project_set_title(CommandContext&, const Request&);
Response project_put_blob(CommandContext&, const Request&);
Response project_get_blob(CommandContext&, const Request&);

// Start-up, recovery files, recent list and file transfer.
Response app_startup(CommandContext&, const Request&);
Response recovery_discard(CommandContext&, const Request&);
Response recent_remove(CommandContext&, const Request&);
Response export_write(CommandContext&, const Request&);
Response read_file_bytes(CommandContext&, const Request&);

}  // namespace tarumesa
