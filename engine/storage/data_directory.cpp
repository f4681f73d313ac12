#include "engine/storage/data_directory.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace fc {

namespace {

constexpr std::string_view kGameFolder = "firecrew";

// An unset and an empty variable mean the same to the user's environment.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// Creates the folder and any missing parents, owner-only as user data folders should be. Returns the reason
// on failure.
std::string EnsureDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return {};
  if (std::filesystem::exists(path, ec)) return path.string() + " exists and is not a directory";
  const std::filesystem::path parent = path.parent_path();
  if (!parent.empty() && parent != path) {
    std::string error = EnsureDirectory(parent);
    if (!error.empty()) return error;
  }
  if (::mkdir(path.c_str(), 0700) != 0 && !(errno == EEXIST && std::filesystem::is_directory(path, ec))) {
    return "cannot create " + path.string() + ": " + std::strerror(errno);
  }
  return {};
}

}  // namespace

DataDirectoryResult DataDirectory::Resolve(const std::filesystem::path& explicitPath) {
  std::filesystem::path base;
  if (!explicitPath.empty()) {
    std::error_code ec;
    base = std::filesystem::absolute(explicitPath, ec);
    if (ec)
      return {{}, "storage: cannot resolve data directory " + explicitPath.string() + ": " + ec.message()};
  } else {
    // Relative values of XDG_DATA_HOME are invalid by the XDG rules and are ignored.
    const std::filesystem::path xdg(Environment("XDG_DATA_HOME"));
    const std::string_view home = Environment("HOME");
    if (!xdg.empty() && xdg.is_absolute()) {
      base = xdg / kGameFolder;
    } else if (!home.empty()) {
      base = std::filesystem::path(home) / ".local" / "share" / kGameFolder;
    } else {
      return {{}, "storage: no data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir"};
    }
  }
  // "dir/" and "dir" are the same folder; keep one spelling so paths compare equal.
  base = base.lexically_normal();
  if (base.filename().empty() && base.has_parent_path()) base = base.parent_path();
  std::string error = EnsureDirectory(base);
  if (!error.empty()) return {{}, "storage: data directory unusable: " + error};
  return {DataDirectory(base, false), {}};
}

DataDirectoryResult DataDirectory::CreateTemporary() {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return {{}, "storage: no system temp directory: " + ec.message()};
  std::string pattern = (temp / "firecrew-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) {
    return {{},
            "storage: cannot create a temporary data directory in " + temp.string() + ": " +
                std::strerror(errno)};
  }
  return {DataDirectory(std::filesystem::path(buffer.data()), true), {}};
}

bool DataDirectory::Remove() {
  if (!temporary_ || path_.empty()) return false;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  return !ec && !std::filesystem::exists(path_, ec);
}

}  // namespace fc
