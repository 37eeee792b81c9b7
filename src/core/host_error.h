// Failures the host expects and reports to the pages as one Indonesian text.
#pragma once

#include <stdexcept>
#include <string>

namespace tarumesa {

// A failure that ends a command with the given text and nothing else. Anything thrown
// that is not a HostError counts as a fatal fault of the program (see AppState).
class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& text) : std::runtime_error(text) {}
};

// The error kinds of project-file work.
class ProjectError : public HostError {
 public:
  enum class Kind { NotFound, NotAProject, TooNew, DestinationInUse, FileAccess, Database };

  ProjectError(Kind kind, const std::string& text) : HostError(text), kind_(kind) {}
  Kind kind() const { return kind_; }

  static ProjectError not_found(const std::string& path) {
    return {Kind::NotFound, "File tidak ditemukan: " + path};
  }
  static ProjectError not_a_project() {
    return {Kind::NotAProject, "File ini bukan file proyek Tarumesa (.tarumesa)."};
  }
  static ProjectError too_new(long long version) {
    return {Kind::TooNew, "File proyek dibuat dengan versi aplikasi yang lebih baru (format " +
                              std::to_string(version) + "). Perbarui aplikasi Tarumesa."};
  }
  static ProjectError destination_in_use() {
    return {Kind::DestinationInUse, "Lokasi tujuan sudah berisi data lain."};
  }
  static ProjectError file_access(const std::string& system_text) {
    return {Kind::FileAccess, "Gagal mengakses file: " + system_text};
  }
  static ProjectError database(const std::string& library_text) {
    return {Kind::Database, "Gagal membaca/menulis file proyek: " + library_text};
  }

 private:
  Kind kind_;
};

}  // namespace tarumesa
